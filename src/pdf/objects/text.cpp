/*
 * Converts between the engine's UTF-8 and the encodings found in PDF strings. Apart from
 * TextFromCodePage, which leaves the work to iconv, the decoders first collect code points in a
 * UTF-32 string and then pass them to EncodeUtf8. That function is the last guard: whatever is not
 * a valid character, such as a lone surrogate, becomes kReplacementCharacter there. Malformed
 * input therefore never fails a conversion; only an unknown code page does.
 */
#include "pdf/objects/text.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <memory>

namespace pdf {
namespace {

constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;
constexpr char32_t kSurrogateCount = 0x400;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastCharacter = 0x10FFFF;

constexpr int kContinuationBits = 6;
constexpr uint8_t kContinuationMark = 0x80;
constexpr uint8_t kContinuationMask = 0x3F;

bool IsSurrogate(char32_t code, char32_t first)
{
    return code >= first && code < first + kSurrogateCount;
}

// Surrogates are excluded because they are halves of UTF-16 pairs and stand for no character by
// themselves.
bool IsCharacter(char32_t code)
{
    return code <= kLastCharacter && !IsSurrogate(code, kHighSurrogates) && !IsSurrogate(code, kLowSurrogates);
}

size_t Utf8Length(char32_t character)
{
    return character < 0x80 ? 1 : character < 0x800 ? 2 : character < kFirstSupplementary ? 3 : 4;
}

/// The character whose shortest form begins `bytes`.
std::optional<char32_t> FirstCharacter(ByteView bytes)
{
    // The number of leading one bits in the first byte is the length of the sequence, with 0
    // meaning ASCII. `bytes` must not be empty.
    const size_t length = std::countl_one(bytes[0]);
    if (length == 0)
        return bytes[0];
    // A single leading one marks a continuation byte, which cannot begin a character. The second
    // test keeps a sequence cut off by the end of the text from being read past it.
    if (length == 1 || length > bytes.size())
        return std::nullopt;

    // For C3 A9 the length is 2, the first byte leaves 3, and 3 << 6 | 0x29 gives U+00E9.
    char32_t code = bytes[0] & (0xFF >> length);
    for (const uint8_t byte : bytes.subspan(1, length - 1))
    {
        if ((byte & ~kContinuationMask) != kContinuationMark)
            return std::nullopt;
        code = code << kContinuationBits | (byte & kContinuationMask);
    }
    // Comparing the lengths rejects overlong forms: C0 80 decodes to 0, which needs only one byte.
    // It also rejects lengths above 4, which Utf8Length never returns.
    return IsCharacter(code) && Utf8Length(code) == length ? std::optional(code) : std::nullopt;
}

std::string CodePageName(int32_t codePage)
{
    // 28591 becomes ISO-8859-1 and 28605 becomes ISO-8859-15; the base number itself is not in the
    // range.
    constexpr int32_t kIso8859Base = 28590;
    constexpr int32_t kIso8859Count = 15;
    if (codePage > kIso8859Base && codePage <= kIso8859Base + kIso8859Count)
        return "ISO-8859-" + std::to_string(codePage - kIso8859Base);

    constexpr std::array<std::pair<int32_t, const char*>, 5> kNamed{
        {{1200, "UTF-16LE"}, {1201, "UTF-16BE"}, {10000, "MACINTOSH"}, {20127, "ASCII"}, {65001, "UTF-8"}}};
    for (const auto& [number, name] : kNamed)
        if (number == codePage)
            return name;
    // Other numbers take the usual iconv form, so 1252 becomes CP1252. Whether it exists is left
    // to iconv_open.
    return "CP" + std::to_string(codePage);
}

char LowerCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

ByteView AsBytes(std::string_view text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::string_view AsChars(ByteView bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::u32string DecodeUtf8(std::string_view text)
{
    std::u32string characters;
    for (ByteView rest = AsBytes(text); !rest.empty();)
    {
        const std::optional<char32_t> character = FirstCharacter(rest);
        characters += character.value_or(kReplacementCharacter);
        // After a bad byte only that byte is skipped, so a good character right behind it is still
        // found: E2 82 41 gives two replacements and "A". Utf8Length equals the bytes read because
        // FirstCharacter accepts shortest forms only.
        rest = rest.subspan(character ? Utf8Length(*character) : 1);
    }
    return characters;
}

std::string EncodeUtf8(char32_t character)
{
    if (!IsCharacter(character))
        character = kReplacementCharacter;

    const size_t length = Utf8Length(character);
    std::string text(length, '\0');
    // Filled from the back, six bits at a time, so that what is left in `character` belongs in the
    // first byte.
    for (size_t i = length - 1; i > 0; --i, character >>= kContinuationBits)
        text[i] = static_cast<char>(kContinuationMark | (character & kContinuationMask));
    // Only the low byte survives the cast: for length 2 it is C0, so U+00E9 becomes C3 A9. One
    // byte needs its own case, since the shift would set its top bit.
    const uint32_t lengthMark = length == 1 ? 0 : 0xFF00 >> length;
    text[0] = static_cast<char>(lengthMark | character);
    return text;
}

std::string EncodeUtf8(std::u32string_view characters)
{
    std::string text;
    for (const char32_t character : characters)
        text += EncodeUtf8(character);
    return text;
}

Bytes EncodeUtf16LittleEndian(std::u32string_view characters)
{
    Bytes bytes;
    const auto append = [&bytes](char32_t unit) {
        bytes.push_back(static_cast<uint8_t>(unit));
        bytes.push_back(static_cast<uint8_t>(unit >> 8));
    };
    for (const char32_t character : characters)
    {
        if (character < kFirstSupplementary)
        {
            append(character);
            continue;
        }
        // U+1F600 leaves F600 after the subtraction, which gives the pair D83D DE00. Surrogates in
        // the input are not checked and would pass through as they are.
        append(kHighSurrogates + (character - kFirstSupplementary) / kSurrogateCount);
        append(kLowSurrogates + (character - kFirstSupplementary) % kSurrogateCount);
    }
    return bytes;
}

std::string TextFromUtf8(ByteView bytes)
{
    return EncodeUtf8(DecodeUtf8(AsChars(bytes)));
}

std::string TextFromLatin1(ByteView bytes)
{
    // Latin-1 bytes have the same numbers as their code points, so widening them is the whole
    // decoding.
    return EncodeUtf8(std::u32string(bytes.begin(), bytes.end()));
}

std::string TextFromUtf16(ByteView bytes, std::endian order)
{
    const size_t high = order == std::endian::big ? 0 : 1;
    std::u32string codes;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    {
        const char32_t unit = bytes[i + high] << 8 | bytes[i + 1 - high];
        // A low surrogate merges into the high one before it. The merged code is no longer a
        // surrogate, so a second low one cannot join it and is later replaced, like other unpaired
        // halves.
        if (IsSurrogate(unit, kLowSurrogates) && !codes.empty() && IsSurrogate(codes.back(), kHighSurrogates))
            codes.back() =
                kFirstSupplementary + (codes.back() - kHighSurrogates) * kSurrogateCount + (unit - kLowSurrogates);
        else
            codes += unit;
    }
    // An odd last byte is half a unit, so it shows up as one replacement character.
    if (bytes.size() % 2 != 0)
        codes += kReplacementCharacter;
    return EncodeUtf8(codes);
}

std::optional<std::string> TextFromCodePage(ByteView bytes, int32_t codePage)
{
    const iconv_t converter = iconv_open("UTF-8", CodePageName(codePage).c_str());
    if (reinterpret_cast<intptr_t>(converter) == -1)
        return std::nullopt;
    const std::unique_ptr<void, int (*)(iconv_t)> closer(converter, iconv_close);

    std::string input(AsChars(bytes));
    char* in = input.data();
    size_t inLeft = input.size();

    constexpr size_t kMostBytesPerInputByte = 12;
    std::string text(inLeft * kMostBytesPerInputByte, '\0');
    char* out = text.data();
    size_t outLeft = text.size();

    const std::string replacement = EncodeUtf8(kReplacementCharacter);
    // Iconv stops at a byte that it cannot convert, with the pointers moved past what it has done.
    // That byte is replaced and the conversion goes on behind it. The replacement takes 3 bytes,
    // well within the 12 set aside for the skipped one.
    while (iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1) && inLeft > 0)
    {
        out = std::ranges::copy(replacement, out).out;
        outLeft -= replacement.size();
        ++in;
        --inLeft;
    }
    // Some converters hold the last letter back in case an accent follows.
    iconv(converter, nullptr, nullptr, &out, &outLeft);
    // `outLeft` is the part of the buffer that was never filled.
    text.resize(text.size() - outLeft);
    return text;
}

std::string ToLower(std::string_view text)
{
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), LowerCase);
    return lower;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, {}, LowerCase, LowerCase);
}

} // namespace pdf
