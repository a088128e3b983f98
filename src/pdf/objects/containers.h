/// Arrays and dictionaries.
#pragma once

#include "pdf/objects/object_list.h"
#include "pdf/objects/rgb.h"
#include "pdf/objects/stream.h"

namespace pdf {

class PdfArray : public PdfObjectList
{
public:
    explicit PdfArray(Key key = kNoKey) : PdfObjectList(pdfArray, std::move(key)) {}
    PdfArray(Key key, std::span<const PdfIndirectObj* const> targets);
    PdfArray(Key key, std::span<const int32_t> numbers);

    void AddNumbers(std::initializer_list<double> numbers);

    void WriteOut(PdfOutput& output) const override;
    std::unique_ptr<PdfObject> Copy() const override;

    size_t m_nItemsPerLine = 0; ///< 0 puts all on one line.
};

class PdfDict : public PdfObjectList
{
public:
    explicit PdfDict(Key key = kNoKey) : PdfObjectList(pdfDictionary, std::move(key)) {}
    /// A template so that a key in quotes is not taken for `true`.
    explicit PdfDict(std::same_as<bool> auto terminate) : PdfDict() { m_bTerminate = terminate; }

    void AddRGBArray(const std::string& name, const AuxRGB& color);

    void WriteOut(PdfOutput& output) const override;
    std::unique_ptr<PdfObject> Copy() const override;
};

/// A stream object read from a file. Only its dictionary is written, and copies share the one byte string.
class PdfDictWithStream : public PdfDict
{
public:
    explicit PdfDictWithStream(Key key = kNoKey) : PdfDict(std::move(key)) { m_nType = pdfDictWithStream; }

    PdfStream& GetStream() const { return *m_objStream; }
    int32_t lookChar() const { return m_objStream->lookChar(); }
    int32_t getChar() { return m_objStream->getChar(); }
    void reset() { m_objStream->reset(); }

    std::unique_ptr<PdfObject> Copy() const override;
    /// The entries without the stream.
    std::unique_ptr<PdfDict> CopyDict() const;

private:
    std::shared_ptr<PdfStream> m_objStream = std::make_shared<PdfStream>();
};

} // namespace pdf
