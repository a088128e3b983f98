/// The MD5 message digest of RFC 1321.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace pdf {

/// Call MD5Init, then MD5Update any number of times, then MD5Final.
class MD5Context
{
public:
    static constexpr size_t kDigestSize = 16;
    static constexpr size_t kBlockSize = 64;
    using Digest = std::array<uint8_t, kDigestSize>;

    void MD5Init();
    void MD5Update(std::span<const uint8_t> input);
    void MD5Update(std::span<const uint8_t> input, size_t inputLen);
    /// Writes the first kDigestSize bytes of `digest`.
    void MD5Final(std::span<uint8_t> digest);

private:
    /// How many bytes of `buffer` wait for the rest of their block.
    size_t Buffered() const { return count / 8 % kBlockSize; }

    std::array<uint32_t, 4> state{};
    uint64_t count = 0; ///< The bits hashed so far.
    std::array<uint8_t, kBlockSize> buffer{};
};

} // namespace pdf
