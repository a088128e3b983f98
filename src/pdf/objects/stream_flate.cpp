// The Flate filter of PdfStream: our own zlib framing around the library's raw deflate and inflate.
#include "pdf/objects/errors.h"
#include "pdf/objects/stream.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>

namespace pdf {
namespace {

constexpr std::array<uint8_t, 2> kHeader{0x58, 0x85};
constexpr int kRawWindowBits = -15;
constexpr int kMemoryLevel = 8;
constexpr size_t kChunkSize = 4096;

using StreamCloser = std::unique_ptr<z_stream, int (*)(z_streamp)>;

enum class Pumped
{
    kWhole,
    kDamaged,
    kTooLarge,
};

/// Runs `step` over all of `input` and appends what it produces to `output`, or only counts it in `produced` where
/// there is no `output`, as long as that fits in `maxSize`.
Pumped Pump(z_stream& stream, int (*step)(z_streamp, int), int flush, ByteView input, Bytes* output, size_t maxSize,
            size_t& produced)
{
    if (input.size() > UINT_MAX)
        return Pumped::kTooLarge;
    stream.next_in = input.data();
    stream.avail_in = static_cast<uInt>(input.size());

    std::array<uint8_t, kChunkSize> chunk;
    int status = Z_OK;
    while (status == Z_OK)
    {
        stream.next_out = chunk.data();
        stream.avail_out = kChunkSize;
        status = step(&stream, flush);
        const size_t count = kChunkSize - stream.avail_out;
        if (count > maxSize - produced)
            return Pumped::kTooLarge;
        produced += count;
        if (output)
            output->insert(output->end(), chunk.data(), stream.next_out);
    }
    return status == Z_STREAM_END ? Pumped::kWhole : Pumped::kDamaged;
}

bool Deflate(ByteView input, Bytes& output)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kRawWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        return false;
    const StreamCloser closer(&stream, deflateEnd);
    size_t produced = output.size();
    return Pump(stream, deflate, Z_FINISH, input, &output, SIZE_MAX, produced) == Pumped::kWhole;
}

Pumped InflateInto(ByteView input, Bytes* output, size_t maxSize, size_t& produced)
{
    z_stream stream{};
    if (inflateInit2(&stream, kRawWindowBits) != Z_OK)
        return Pumped::kDamaged;
    const StreamCloser closer(&stream, inflateEnd);
    return Pump(stream, inflate, Z_NO_FLUSH, input, output, maxSize, produced);
}

/// Inflates twice: first only to count, so that `output` gets exactly the room that it needs. Grown as it fills, it
/// would have up to twice that, and three times while it grows, so a bomb would take far more than it may hold.
Pumped Inflate(ByteView input, Bytes& output, size_t maxSize)
{
    size_t size = 0;
    if (const Pumped counted = InflateInto(input, nullptr, maxSize, size); counted != Pumped::kWhole)
        return counted;
    output.reserve(size);
    size_t produced = 0;
    return InflateInto(input, &output, maxSize, produced);
}

} // namespace

void PdfStream::EncodeFlate()
{
    Bytes encoded(kHeader.begin(), kHeader.end());
    if (!Deflate(m_objMemStream, encoded))
        throw std::runtime_error("The deflate library failed.");

    const uint32_t checksum = Adler32(m_objMemStream);
    for (const int shift : {24, 16, 8, 0})
        encoded.push_back(static_cast<uint8_t>(checksum >> shift));
    m_objMemStream = std::move(encoded);
}

void PdfStream::DecodeFlate(size_t maxSize)
{
    if (!DecodeFlateWithin(maxSize))
        AuxException::Throw("Decoder failed.", PdfErrors::_ERROR_INPUT);
}

bool PdfStream::DecodeFlateWithin(size_t maxSize)
{
    Bytes decoded;
    const Pumped result = m_objMemStream.size() < kHeader.size()
                              ? Pumped::kDamaged
                              : Inflate(View().subspan(kHeader.size()), decoded, maxSize);
    if (result == Pumped::kDamaged)
        AuxException::Throw("Decoder failed.", PdfErrors::_ERROR_INPUT);
    if (result == Pumped::kTooLarge)
        return false;
    m_objMemStream = std::move(decoded);
    return true;
}

uint32_t PdfStream::Adler32(ByteView bytes)
{
    constexpr uint32_t kModulus = 65521;
    constexpr size_t kBytesBeforeOverflow = 5552;

    uint32_t sum = 1;
    uint32_t sumOfSums = 0;
    while (!bytes.empty())
    {
        const size_t count = std::min(bytes.size(), kBytesBeforeOverflow);
        for (const uint8_t byte : bytes.first(count))
        {
            sum += byte;
            sumOfSums += sum;
        }
        sum %= kModulus;
        sumOfSums %= kModulus;
        bytes = bytes.subspan(count);
    }
    return sumOfSums << 16 | sum;
}

} // namespace pdf
