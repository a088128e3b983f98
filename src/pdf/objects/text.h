/// The engine's text encoding, UTF-8, and the other encodings that PDF strings come in.
#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pdf {

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

constexpr char32_t kLastLatin1 = 0xFF;
constexpr char32_t kReplacementCharacter = 0xFFFD;

ByteView AsBytes(std::string_view text);
std::string_view AsChars(ByteView bytes);

/// Each byte that is not part of a well-formed sequence becomes kReplacementCharacter.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view characters);
std::string EncodeUtf8(char32_t character);

Bytes EncodeUtf16LittleEndian(std::u32string_view characters);

// The decoders give well-formed UTF-8, with kReplacementCharacter for what they cannot read.
std::string TextFromUtf8(ByteView bytes);
std::string TextFromLatin1(ByteView bytes);
std::string TextFromUtf16(ByteView bytes, std::endian order);
/// Nothing if the system does not know the code page.
std::optional<std::string> TextFromCodePage(ByteView bytes, int32_t codePage);

// Only the letters of ASCII have a case here, whatever the locale.
std::string ToLower(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

} // namespace pdf
