/// The growable byte string behind content streams, images, strings and digests.
#pragma once

#include "pdf/objects/object.h"
#include "pdf/objects/text.h"

#include <array>
#include <filesystem>

namespace pdf {

class PdfDict;

enum class enumEncoding : int32_t
{
    PdfEncAsciiHex = 1,
    PdfEncFlate = 2,
};

/// `count` bytes from `start` on; throws std::out_of_range if they are not all there.
ByteView Slice(ByteView bytes, size_t start, size_t count);

class PdfStream : public PdfObject
{
public:
    static constexpr int32_t kEnd = -1;      ///< What the cursor reads past the last byte.
    static constexpr int64_t kNotFound = -1; ///< What a search without a match gives.
    static constexpr size_t kMaxDecodedSize = size_t{256} << 20;

    /// What the PDF standard pads a password with.
    static constexpr std::array<uint8_t, 32> Padding{0x28, 0xBF, 0x4E, 0x5E, 0x4E, 0x75, 0x8A, 0x41, 0x64, 0x00, 0x4E,
                                                     0x56, 0xFF, 0xFA, 0x01, 0x08, 0x2E, 0x2E, 0x00, 0xB6, 0xD0, 0x68,
                                                     0x3E, 0x80, 0x2F, 0x0C, 0xA9, 0xFE, 0x64, 0x53, 0x69, 0x7A};

    PdfStream() : PdfObject(pdfNull, kNoKey) {}
    explicit PdfStream(size_t capacity) : PdfStream() { Alloc(capacity); }

    /// Empties the string and makes room for `capacity` bytes.
    void Alloc(size_t capacity);
    void Set(ByteView bytes) { m_objMemStream = Bytes(bytes.begin(), bytes.end()); }
    void Set(ByteView bytes, size_t length) { Set(Slice(bytes, 0, length)); }
    void Set(const PdfStream& other) { m_objMemStream = other.m_objMemStream; }
    /// Sets the bytes that pairs of hexadecimal digits spell. A last digit alone is followed by an implied 0.
    void Set(std::string_view hexDigits);
    void LoadFromFile(const std::filesystem::path& path);
    /// Sets the 32 bytes that are the start of `password` filled up with Padding.
    void PadString(std::string_view password);

    // These return the new length, or 0 when there was nothing to append.
    size_t Append(ByteView bytes);
    size_t Append(ByteView bytes, size_t start, size_t count) { return Append(Slice(bytes, start, count)); }
    size_t Append(const PdfStream& other) { return Append(other.ToBytes()); }
    size_t Append(std::string_view text) { return Append(AsBytes(text)); }
    size_t AppendChar(uint8_t byte);
    size_t AppendSpace() { return AppendChar(' '); }

    size_t get_Length() const { return m_objMemStream.size(); }
    /// The bytes that the string has room for, at least its length.
    size_t Capacity() const { return m_objMemStream.capacity(); }
    /// The bytes in place, valid until the string changes.
    ByteView View() const { return m_objMemStream; }
    Bytes ToBytes() const { return m_objMemStream; }
    /// Two upper-case hexadecimal digits for each byte.
    virtual std::string ToString() const;
    /// Appends the bytes as text, after the delimiter if `text` is not empty.
    void AppendToString(std::string& text, std::string_view delimiter = {}) const;

    /// 255 at or past the end.
    uint8_t get_Item(int64_t index) const;
    /// Past the end this extends the string, filling the gap with zeros.
    void set_Item(int64_t index, uint8_t value);

    /// Compares at most `length` bytes of what both have; -1 compares the whole strings.
    bool Equals(const PdfStream& other, int64_t length = -1) const;
    /// Whether `count` bytes agree, or as many as there are before either string ends.
    bool Compare(size_t index, const PdfStream& other, size_t otherIndex, size_t count) const;
    bool ContainsEOL() const;
    /// The wrapping sum of the bytes taken as little-endian 32-bit words.
    int32_t Checksum() const;

    static int64_t FindString(std::string_view buffer, size_t from, std::string_view pattern);
    static int64_t FindString(ByteView buffer, size_t from, ByteView pattern);
    static int64_t FindStringIgnoreCase(ByteView buffer, size_t from, ByteView pattern);

    int32_t lookChar(size_t ahead = 0) const;
    int32_t getChar();
    void reset() { m_nPtr = 0; }

    /// Makes the bytes fit between the parentheses of a literal string.
    void EscapeSymbols();
    void EncodeHex();
    void EncodeFlate();
    void Encode(enumEncoding encoding);
    /// Raises "Decoder failed." for data that is damaged, cut short or would grow beyond `maxSize`.
    void DecodeFlate(size_t maxSize = kMaxDecodedSize);
    /// The same, but false, and the data unchanged, where it would grow beyond `maxSize`.
    bool DecodeFlateWithin(size_t maxSize);
    /// Then also undoes the predictor; see Unpredict.
    void DecodeFlate(const PdfDict* dict, size_t index);
    /// Undoes the predictor, if any, that the stream's dictionary names for its filter at `index`. The data is
    /// decoded in place, as a row gives at most its own bytes.
    void Unpredict(size_t index, const PdfDict* dict);
    /// What Unpredict holds besides the data: two rows, each at most the data.
    size_t UnpredictingMemory(size_t index, const PdfDict* dict) const;
    static uint32_t Adler32(ByteView bytes);

    /// Writes the data part of a stream object.
    void WriteOut(PdfOutput& output) const override;
    std::unique_ptr<PdfObject> Copy() const override;
    virtual void TestForAnsi() {}

private:
    Bytes m_objMemStream;
    size_t m_nPtr = 0; ///< The cursor of lookChar and getChar.
};

} // namespace pdf
