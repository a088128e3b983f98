/// PDF strings: texts between parentheses, and binary data in hexadecimal.
#pragma once

#include "pdf/objects/date_time.h"
#include "pdf/objects/stream.h"
#include "pdf/objects/values.h"

namespace pdf {

class PdfString : public PdfStream
{
public:
    /// An empty binary string.
    explicit PdfString(Key key = kNoKey);
    /// A text: one byte for each character if all are at most U+00FF, else little-endian UTF-16.
    PdfString(Key key, std::optional<std::string_view> text);
    /// A text that is already one byte for each character.
    PdfString(Key key, ByteView bytes);
    /// A binary string.
    PdfString(Key key, const PdfStream& bytes);

    /// Sets m_bAnsi unless the bytes begin with a byte-order mark.
    void TestForAnsi() override;
    /// The text, read as Latin-1 or UTF-16 as m_bAnsi says.
    std::string ToString() const override;
    /// Like ToString, but a single-byte text is read in this code page unless it is 0. Nothing for an unknown one.
    std::optional<std::string> ToUnicode(int32_t codePage) const;
    DateTime ToDate() const { return ParseDate(ToString()); }
    /// The first four bytes, or fewer, as a big-endian number.
    int32_t ToLong() const;

    /// Becomes a document identifier made from the present time.
    void SetRandomID();
    /// Becomes the digest of the padded text, hashed `iterations` more times.
    void MD5FromPaddedString(std::string_view password, int32_t iterations);

    /// The file's text while the bytes are still those read from it.
    void WriteOut(PdfOutput& output) const override;
    std::unique_ptr<PdfObject> Copy() const override;

    bool m_bAnsi = false; ///< One byte for each character.
    bool m_bText = false; ///< Written between parentheses rather than in hexadecimal.

protected:
    virtual const FileText* Text() const { return nullptr; }
};

/// A string read from a file that readers take in different ways: with a line end of a carriage return, or with
/// characters that are not hexadecimal digits. A kind of its own, so that other strings keep the size that they had
/// without a text.
class PdfStringWithText final : public PdfString
{
public:
    /// `fileText` has the bytes that the text read as.
    PdfStringWithText(PdfString string, FileText fileText)
        : PdfString(std::move(string)), m_fileText(std::move(fileText))
    {}
    std::unique_ptr<PdfObject> Copy() const override;

    FileText m_fileText;

private:
    const FileText* Text() const override { return &m_fileText; }
};

} // namespace pdf
