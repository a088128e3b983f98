/// The base of every value in a PDF file.
#pragma once

#include <algorithm>
#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pdf {

class PdfOutput;

enum class enumType : int32_t
{
    pdfNull = 0,
    pdfName = 1,
    pdfNumber = 2,
    pdfDate = 3,
    pdfArray = 4,
    pdfDictionary = 5,
    pdfStream = 6,
    pdfReference = 7,
    pdfBool = 8,
    pdfOther = 9,
    pdfRef = 10,
    pdfString = 11,
    pdfProps = 12,
    pdfSCN = 13,
    pdfDictWithStream = 14,
};
using enum enumType;

/// The name under which a value stands in a dictionary. Array items and lone values have none.
using Key = std::optional<std::string>;
constexpr std::nullopt_t kNoKey = std::nullopt;

/// The two numbers by which a file knows an indirect object.
struct ObjectId
{
    int32_t number = 0;
    int32_t generation = 0;

    // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 takes the implied comparisons with 0 for null pointers.
    auto operator<=>(const ObjectId&) const = default;
};

/// "/" and the name, escaped. A character up to U+00FF stands for one byte, any other for its UTF-8 bytes.
std::string FormatName(std::string_view name);

struct NameReading
{
    std::string name; ///< Each byte as the character of that code.
    /// Readers differ on what the bytes say, so FormatName would write what some of them read as another name.
    bool ambiguous = false;
};

/// The name that the bytes after a "/" stand for. '#' and two hexadecimal digits are that byte, even 0; a '#' without
/// them is itself, as before escapes were part of PDF. A brace, which other readers take as the end of the name, is
/// kept as part of it.
NameReading ReadName(std::string_view bytes);

/// The memory that the allocator takes for a block of `bytes`: with a word of its own, in steps of 16, at least 32.
constexpr size_t AllocatedMemory(size_t bytes)
{
    constexpr size_t kOwnWord = 8;
    constexpr size_t kStep = 16;
    constexpr size_t kSmallest = 32;
    return std::max((bytes + kOwnWord + kStep - 1) / kStep * kStep, kSmallest);
}

class PdfObject
{
public:
    virtual ~PdfObject() = default;

    /// Writes the key, if there is one, and the value.
    virtual void WriteOut(PdfOutput& output) const = 0;
    virtual std::unique_ptr<PdfObject> Copy() const = 0;

    /// Takes over the other's kind, key and origin.
    void CopyType(const PdfObject& other);
    /// Writes the key and a blank, or nothing for a value without a key.
    void WriteOutName(PdfOutput& output) const;

    enumType m_nType;
    Key m_bstrType;
    ObjectId m_ref; ///< Where in a file the value came from; zero for a value made in memory.

protected:
    PdfObject(enumType type, Key key) : m_nType(type), m_bstrType(std::move(key)) {}
    PdfObject(const PdfObject&) = default;
    PdfObject(PdfObject&&) = default;
    PdfObject& operator=(const PdfObject&) = default;
    PdfObject& operator=(PdfObject&&) = default;
};

} // namespace pdf
