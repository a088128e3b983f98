/*
 * Computes an MD5 digest from bytes that may arrive in pieces. They gather in a buffer of one
 * block, and each full block is mixed into the four words of the state. Finishing sends the
 * padding and the message length down the same path, then writes out the state. The bit count
 * serves both as the message length and as the position in the buffer.
 */
#include "pdf/objects/md5.h"

#include "pdf/objects/stream.h"

#include <bit>
#include <stdexcept>

namespace pdf {
namespace {

using State = std::array<uint32_t, 4>;

constexpr size_t kWordsPerBlock = 16;
// One byte 0x80 and then zeros. A whole block is enough, as the padding is 1 to 64 bytes long.
constexpr std::array<uint8_t, MD5Context::kBlockSize> PADDING{0x80};

/// The whole part of 2^32 * |sin(step + 1)|.
constexpr std::array<uint32_t, 64> kSines{
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

constexpr uint32_t F(uint32_t x, uint32_t y, uint32_t z)
{
    return (x & y) | (~x & z);
}

constexpr uint32_t G(uint32_t x, uint32_t y, uint32_t z)
{
    return (x & z) | (y & ~z);
}

constexpr uint32_t H(uint32_t x, uint32_t y, uint32_t z)
{
    return x ^ y ^ z;
}

constexpr uint32_t I(uint32_t x, uint32_t y, uint32_t z)
{
    return y ^ (x | ~z);
}

/// Sixteen steps that take the block's words in the order firstWord, firstWord + wordStride, ...
struct Round
{
    uint32_t (*mix)(uint32_t, uint32_t, uint32_t);
    size_t firstWord;
    size_t wordStride;
    std::array<int, 4> rotations;
};

// The word index uses the step number of the whole block, which works because 16 strides are a
// multiple of 16. Step 16, the first of the second row, takes word (1 + 16 * 5) % 16 = 1, and step
// 17 takes word 6.
constexpr std::array<Round, 4> kRounds{{
    {F, 0, 1, {7, 12, 17, 22}},
    {G, 1, 5, {5, 9, 14, 20}},
    {H, 5, 3, {4, 11, 16, 23}},
    {I, 0, 7, {6, 10, 15, 21}},
}};

/// Words to bytes, least significant first.
void Encode(std::span<uint8_t> output, std::span<const uint32_t> words)
{
    // `output` must have room for four bytes per word. Shifts make the order independent of the
    // machine's own.
    for (size_t i = 0; i < words.size_bytes(); ++i)
        output[i] = static_cast<uint8_t>(words[i / 4] >> (i % 4 * 8));
}

std::array<uint32_t, kWordsPerBlock> Decode(ByteView block)
{
    std::array<uint32_t, kWordsPerBlock> words{};
    for (size_t i = 0; i < block.size(); ++i)
        words[i / 4] |= uint32_t{block[i]} << (i % 4 * 8);
    return words;
}

void MD5Transform(State& state, ByteView block)
{
    const auto words = Decode(block);
    State next = state;
    for (size_t step = 0; step < kSines.size(); ++step)
    {
        const Round& round = kRounds[step / kWordsPerBlock];
        // Copies the four words, so assigning to `next` below does not disturb them.
        const auto [a, b, c, d] = next;
        const uint32_t word = words[(round.firstWord + step * round.wordStride) % kWordsPerBlock];
        const uint32_t sum = a + round.mix(b, c, d) + word + kSines[step];
        next = {d, b + std::rotl(sum, round.rotations[step % round.rotations.size()]), b, c};
    }
    // The state from before the block is added to the result, which links each block to the ones
    // before it.
    for (size_t i = 0; i < state.size(); ++i)
        state[i] += next[i];
}

} // namespace

void MD5Context::MD5Init()
{
    state = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    count = 0;
}

void MD5Context::MD5Update(std::span<const uint8_t> input)
{
    for (const uint8_t byte : input)
    {
        buffer[Buffered()] = byte;
        // Counted before the test, so that Buffered() falls back to 0 exactly when the 64th byte
        // is in and the block is complete.
        count += 8;
        if (Buffered() == 0)
            MD5Transform(state, buffer);
    }
}

void MD5Context::MD5Update(std::span<const uint8_t> input, size_t inputLen)
{
    MD5Update(Slice(input, 0, inputLen));
}

// Three bytes of input get 64 - (3 + 8) % 64 = 53 bytes of padding, and 3 + 53 + 8 = 64. With 56
// bytes waiting the padding is 64, and a second block follows.
void MD5Context::MD5Final(std::span<uint8_t> digest)
{
    if (digest.size() < kDigestSize)
        throw std::out_of_range("An MD5 digest takes 16 bytes.");

    // Taken before the padding, because MD5Update counts those bytes too.
    std::array<uint8_t, sizeof count> length;
    Encode(length, std::array{static_cast<uint32_t>(count), static_cast<uint32_t>(count >> 32)});

    // At least one byte of padding, and as many as make the length end a block.
    MD5Update(PADDING, kBlockSize - (Buffered() + length.size()) % kBlockSize);
    // Completes the last block, so the state is final when it is encoded. MD5Init must come before
    // another message.
    MD5Update(length);
    Encode(digest, state);
}

} // namespace pdf
