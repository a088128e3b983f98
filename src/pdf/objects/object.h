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

/// The name under which a value stands in a dictionary. Array items and lone values have none. A key read from a file
/// may keep the file's text of it, as a name does (see ReadName), and loses it when it is replaced.
class Key
{
public:
    Key() = default;
    // Not explicit, as kNoKey stands for every missing key, and a key is written as the text of its name.
    Key(std::nullopt_t) {}
    Key(std::string name) : m_texts(std::move(name)), m_nameSize(static_cast<uint32_t>(m_texts.size())), m_present(true)
    {}
    Key(std::string_view name) : Key(std::string(name)) {}
    Key(const char* name) : Key(std::string(name)) {}
    /// `fileText` is how the file wrote the name, without the "/".
    Key(std::string_view name, std::string_view fileText);

    explicit operator bool() const { return m_present; }
    /// The name; only for a key that is present.
    std::string_view operator*() const { return std::string_view(m_texts).substr(0, m_nameSize); }
    /// The file's text, where the name form would write what other readers take for another name.
    std::optional<std::string_view> FileForm() const;
    /// What the key holds besides its own size.
    size_t Memory() const;
    /// What a key made of a name and a file's text of `textSize` bytes together holds.
    static size_t MemoryFor(size_t textSize);

    bool operator==(const Key& other) const { return m_present == other.m_present && **this == *other; }
    bool operator==(std::string_view name) const { return m_present && **this == name; }
    auto operator<=>(const Key& other) const
    {
        return m_present != other.m_present ? m_present <=> other.m_present : **this <=> *other;
    }

private:
    std::string m_texts; ///< The name, followed by the file's text if it has one: one string, so a key is no larger.
    uint32_t m_nameSize = 0; ///< Enough for any name of a file, which has 32-bit offsets.
    bool m_present = false;
};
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
/// The room that ReadName takes for the name at most.
size_t NameSizeAtMost(std::string_view bytes);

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
