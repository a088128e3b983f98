/// The simple values of a PDF file: null, names, numbers, dates, booleans and references.
#pragma once

#include "pdf/objects/date_time.h"
#include "pdf/objects/object.h"

namespace pdf {

class PdfIndirectObj;

/// Gives a simple value its Copy: the same key and value, but no origin in a file.
template <class Value, enumType Kind>
class PdfScalar : public PdfObject
{
public:
    std::unique_ptr<PdfObject> Copy() const override
    {
        auto copy = std::make_unique<Value>(static_cast<const Value&>(*this));
        copy->m_ref = {};
        return copy;
    }

protected:
    explicit PdfScalar(Key key) : PdfObject(Kind, std::move(key)) {}
};

/// A value's text as a file had it, for the few values whose written form would read differently. Only a pointer
/// where there is none, which is nearly always.
class FileText
{
public:
    FileText() = default;
    /// `reading` is what the text stood for when it was read.
    FileText(std::string_view text, std::string_view reading)
        : m_texts(std::make_unique<const Texts>(Texts{std::string(text), std::string(reading)}))
    {}
    FileText(const FileText& other) : m_texts(other.m_texts ? std::make_unique<const Texts>(*other.m_texts) : nullptr)
    {}
    FileText(FileText&&) = default;
    FileText& operator=(const FileText& other) { return *this = FileText(other); }
    FileText& operator=(FileText&&) = default;
    ~FileText() = default;

    /// The text, if there is one and the value still stands for what it stood for then.
    const std::string* For(std::string_view value) const
    {
        return m_texts && m_texts->reading == value ? &m_texts->text : nullptr;
    }
    /// What this adds to a value's memory.
    size_t Memory() const;

private:
    struct Texts
    {
        std::string text;
        std::string reading;
    };
    std::unique_ptr<const Texts> m_texts;
};

class PdfNull final : public PdfScalar<PdfNull, pdfNull>
{
public:
    explicit PdfNull(Key key = kNoKey) : PdfScalar(std::move(key)) {}
    void WriteOut(PdfOutput& output) const override;
};

class PdfName final : public PdfScalar<PdfName, pdfName>
{
public:
    PdfName(Key key, std::string name, FileText fileText = {})
        : PdfScalar(std::move(key)), m_bstrName(std::move(name)), m_fileText(std::move(fileText))
    {}
    /// The file's text while the name is still the one read from it.
    void WriteOut(PdfOutput& output) const override;

    std::string m_bstrName;
    FileText m_fileText; ///< Of an ambiguous name read from a file (see ReadName), without the "/".
};

class PdfNumber : public PdfScalar<PdfNumber, pdfNumber>
{
public:
    explicit PdfNumber(Key key = kNoKey, double value = 0) : PdfScalar(std::move(key)), m_fValue(value) {}
    /// No text gives 0; a text that is not a decimal number throws std::invalid_argument.
    PdfNumber(Key key, std::optional<std::string_view> text);
    void WriteOut(PdfOutput& output) const override;

    /// The number form, or the file's text while the value is still the one read from it.
    std::string ToString() const;
    float ToFloat() const { return static_cast<float>(m_fValue); }

    double m_fValue;

protected:
    virtual const FileText* Text() const { return nullptr; }
};

/// A number read from a file that the number form would change, as 0.0000001 or 9007199254740993. A kind of its own,
/// so that other numbers keep the size that they had without a text.
class PdfNumberWithText final : public PdfNumber
{
public:
    /// `fileText` has the number form of what the text read as.
    PdfNumberWithText(Key key, double value, FileText fileText)
        : PdfNumber(std::move(key), value), m_fileText(std::move(fileText))
    {}
    std::unique_ptr<PdfObject> Copy() const override
    {
        auto copy = std::make_unique<PdfNumberWithText>(*this);
        copy->m_ref = {};
        return copy;
    }

    FileText m_fileText;

private:
    const FileText* Text() const override { return &m_fileText; }
};

class PdfDate final : public PdfScalar<PdfDate, pdfDate>
{
public:
    PdfDate(Key key, DateTime value) : PdfScalar(std::move(key)), m_dtValue(value) {}
    /// Writes the date with the offset that the local time zone has now.
    void WriteOut(PdfOutput& output) const override;

    DateTime m_dtValue;
};

class PdfBool final : public PdfScalar<PdfBool, pdfBool>
{
public:
    explicit PdfBool(Key key = kNoKey, bool value = false) : PdfScalar(std::move(key)), m_bValue(value) {}
    void WriteOut(PdfOutput& output) const override;

    bool m_bValue;
};

/// Refers to an object of the document, whatever number that gets when the document is saved.
class PdfReference final : public PdfScalar<PdfReference, pdfReference>
{
public:
    explicit PdfReference(Key key = kNoKey, const PdfIndirectObj* target = nullptr)
        : PdfScalar(std::move(key)), m_pPtr(target)
    {}
    /// Without a target this writes nothing, not even the key.
    void WriteOut(PdfOutput& output) const override;

    const PdfIndirectObj* m_pPtr;
};

/// Refers to an object by the numbers read from a file.
class PdfRef final : public PdfScalar<PdfRef, pdfRef>
{
public:
    explicit PdfRef(Key key = kNoKey, int32_t objNum = 0, int32_t genNum = 0)
        : PdfScalar(std::move(key)), m_nObjNum(objNum), m_nGenNum(genNum)
    {}
    void WriteOut(PdfOutput& output) const override;

    ObjectId Id() const { return {m_nObjNum, m_nGenNum}; }

    int32_t m_nObjNum;
    int32_t m_nGenNum;
};

/// A bare keyword read from a file. It has no written form.
class PdfOther final : public PdfScalar<PdfOther, pdfOther>
{
public:
    PdfOther(Key key, std::string value, std::string originalValue)
        : PdfScalar(std::move(key)), m_bstrValue(std::move(value)), m_bstrOriginalValue(std::move(originalValue))
    {}
    /// As it was written, so that a value that the reader does not know is kept.
    void WriteOut(PdfOutput& output) const override;

    std::string m_bstrValue; ///< In lower case.
    std::string m_bstrOriginalValue;
};

} // namespace pdf
