/// A position in the bytes of a file, and the numbers and words that can be read there.
#pragma once

#include "pdf/objects/errors.h"
#include "pdf/objects/text.h"
#include "pdf/objects/values.h"
#include "pdf/reader/read_budget.h"

namespace pdf {

/// Each Parse operation starts at the current character and stops on the first one after what it has read, mostly
/// after skipping whitespace.
class Tokenizer
{
public:
    static constexpr int32_t kEnd = -1; ///< The current character after the last byte.
    static constexpr int32_t kNoInteger = -999;
    static constexpr int32_t kNoReferences = 1; ///< A level for ParseNumberEtc.

    /// Starts at the first byte. The bytes are not copied.
    explicit Tokenizer(ByteView bytes);

    int32_t Current() const { return m_dwPtr < m_szBuffer.size() ? m_szBuffer[m_dwPtr] : kEnd; }
    /// Raises an error at the end of the data, which ends every loop that waits for a closing character.
    void Next();
    void SetPointer(int64_t distance);
    /// Also skips comments, but stops on the F of "%%EOF".
    void SkipWhite();

    /// A number, a boolean, null or a keyword; at level 0 also a reference.
    std::unique_ptr<PdfObject> ParseNumberEtc(const Key& key, int32_t level = 0);
    /// A keyword in lower case, which must be `expected` if that is given. A token of another kind raises an error, or
    /// with `mustBeWord` off gives an empty text.
    std::string ParseNextWord(std::optional<std::string_view> expected, bool mustBeWord = true);
    void ParseNextWordNoWhiteSpace(std::string_view expected);
    /// For a token of another kind this raises `error`, or with `actualWord` stores its text and gives kNoInteger.
    int32_t ParseNextInt(const std::string& error = "An integer expected.", std::string* actualWord = nullptr);
    /// Reads "12 0 obj".
    ObjectId ParseObjectHeader();

    static bool IsWhitespace(int32_t character);
    static bool IsDelimiter(int32_t character);
    /// 0 for a character that is not a hexadecimal digit.
    static uint8_t FromHex(int32_t character);
    /// Where `pattern` last occurs within the first `size` bytes, or -1.
    static int64_t StrStrLast(ByteView buffer, size_t size, ByteView pattern);
    static int64_t StrStrLast(ByteView buffer, size_t size, std::string_view pattern);

    [[noreturn]] static void Throw(const std::string& error);
    [[noreturn]] static void Throw(const std::string& error, PdfErrors code);

protected:
    /// Gives the current character and moves on.
    uint8_t Take();
    /// Moves on if the current character is this one.
    bool Accept(char character);
    /// Whether the number that starts at the current character is followed by the end of its token.
    bool NumberEndsToken() const;
    bool AtTokenEnd() const { return Current() == kEnd || IsWhitespace(Current()) || IsDelimiter(Current()); }
    /// Adds to the token's text; a zero byte is dropped.
    void Append(uint8_t byte);

    ByteView m_szBuffer;
    size_t m_dwPtr = 0;      ///< The index of the current character.
    std::string m_bstrValue; ///< The text of the token read last, or of a short one.
    ReadBudget m_budget;
    size_t m_tokenHeld = 0; ///< What the text of the token holds, if it is long.

private:
    /// While it lives a token may be read; then the text of a long one, of which what was read holds a copy, is freed.
    class TokenRead
    {
    public:
        explicit TokenRead(Tokenizer& tokenizer) : m_tokenizer(tokenizer) {}
        ~TokenRead() { m_tokenizer.ForgetLongToken(); }
        TokenRead(const TokenRead&) = delete;
        TokenRead& operator=(const TokenRead&) = delete;

    private:
        Tokenizer& m_tokenizer;
    };

    void ForgetLongToken();
    std::unique_ptr<PdfObject> ReadNumberEtc(const Key& key, int32_t level);
    bool AtNumber() const;
    double ReadNumber();
    std::unique_ptr<PdfObject> ReadKeyword(const Key& key);
    std::optional<int32_t> ReadAsWholeNumber(double value) const;
    std::optional<int32_t> ReadRestOfReference();
};

} // namespace pdf
