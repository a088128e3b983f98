#include "pdf/objects/predictor.h"

#include "pdf/objects/containers.h"
#include "pdf/objects/errors.h"
#include "pdf/objects/numbers.h"
#include "pdf/objects/values.h"

#include <cstdlib>

namespace pdf {
namespace {

using PngFilter = PdfStreamPredictor::PngFilter;

constexpr size_t kBitsPerByte = 8;
constexpr int32_t kMostBitsPerSample = 32;
constexpr int64_t kMostSamplesPerRow = 1 << 24;

size_t WholeBytes(size_t bits)
{
    return (bits + kBitsPerByte - 1) / kBitsPerByte;
}

int Paeth(int left, int up, int upperLeft)
{
    const int estimate = left + up - upperLeft;
    const int fromLeft = std::abs(estimate - left);
    const int fromUp = std::abs(estimate - up);
    const int fromUpperLeft = std::abs(estimate - upperLeft);
    if (fromLeft <= fromUp && fromLeft <= fromUpperLeft)
        return left;
    return fromUp <= fromUpperLeft ? up : upperLeft;
}

int Prediction(PngFilter filter, int left, int up, int upperLeft)
{
    switch (filter)
    {
    case PngFilter::Sub:
        return left;
    case PngFilter::Up:
        return up;
    case PngFilter::Average:
        return (left + up) / 2;
    case PngFilter::Paeth:
        return Paeth(left, up, upperLeft);
    default:
        return 0;
    }
}

/// The bytes that a sample lies in, taken as one big-endian number, and the sample's place in that number.
struct SampleWindow
{
    SampleWindow(Bytes& row, size_t index, size_t bits)
    {
        const size_t first = index * bits / kBitsPerByte;
        const size_t end = WholeBytes((index + 1) * bits);
        bytes = std::span(row).subspan(first, end - first);
        shift = end * kBitsPerByte - (index + 1) * bits;
        mask = ((uint64_t{1} << bits) - 1) << shift;
        for (const uint8_t byte : bytes)
            number = number << kBitsPerByte | byte;
    }

    uint64_t Sample() const { return (number & mask) >> shift; }

    void Add(uint64_t value)
    {
        uint64_t sum = (number & ~mask) | ((Sample() + value) << shift & mask);
        for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte, sum >>= kBitsPerByte)
            *byte = static_cast<uint8_t>(sum);
    }

    std::span<uint8_t> bytes;
    size_t shift;
    uint64_t mask;
    uint64_t number = 0;
};

const PdfDict* ParametersOfFilter(const PdfDict& streamDict, size_t index)
{
    const PdfObject* parameters = streamDict.GetObjectByName("DecodeParms");
    if (!parameters)
        parameters = streamDict.GetObjectByName("DP");
    if (const auto* array = dynamic_cast<const PdfArray*>(parameters))
        parameters = array->GetObject(static_cast<int64_t>(index));
    return dynamic_cast<const PdfDict*>(parameters);
}

int32_t Parameter(const PdfDict& parameters, std::string_view name, int32_t fallback)
{
    const auto* number = parameters.Find<PdfNumber>(name);
    return number ? Truncate(number->m_fValue) : fallback;
}

/// The parameters of the predictor in force for the filter at `index`, if any.
struct PredictorParameters
{
    int32_t kind;
    int32_t width;
    int32_t components;
    int32_t bits;
};

std::optional<PredictorParameters> PredictorParametersOf(const PdfDict* dict, size_t index)
{
    const PdfDict* parameters = dict ? ParametersOfFilter(*dict, index) : nullptr;
    const int32_t kind = parameters ? Parameter(*parameters, "Predictor", PdfStreamPredictor::kNone) : 0;
    if (!PdfStreamPredictor::IsInForce(kind))
        return std::nullopt;
    return PredictorParameters{kind, Parameter(*parameters, "Columns", 1), Parameter(*parameters, "Colors", 1),
                               Parameter(*parameters, "BitsPerComponent", kBitsPerByte)};
}

} // namespace

PdfStreamPredictor::PdfStreamPredictor(PdfStream& strA, int32_t predictorA, int32_t widthA, int32_t nCompsA,
                                       int32_t nBitsA)
    : str(strA), predictor(predictorA)
{
    if (widthA < 1 || nCompsA < 1 || nBitsA < 1 || nBitsA > kMostBitsPerSample ||
        int64_t{widthA} * nCompsA > kMostSamplesPerRow)
        AuxException::Throw("Invalid predictor parameters.", PdfErrors::_ERROR_INPUT);
    nComps = static_cast<size_t>(nCompsA);
    nBits = static_cast<size_t>(nBitsA);
    nVals = static_cast<size_t>(widthA) * nComps;
}

bool PdfStreamPredictor::getNextLine()
{
    const auto filter = predictor >= kFirstPng ? static_cast<PngFilter>(str.getChar()) : PngFilter::None;
    const size_t rowBytes = WholeBytes(nVals * nBits);
    if (str.lookChar(IsInForce(predictor) ? rowBytes - 1 : 0) == PdfStream::kEnd)
        return false;

    predLine.swap(m_lineAbove);
    predLine.clear();
    // Exactly, so that a row holds no more than UnpredictingMemory says.
    predLine.reserve(rowBytes);
    while (predLine.size() < rowBytes && str.lookChar() != PdfStream::kEnd)
        predLine.push_back(static_cast<uint8_t>(str.getChar()));

    if (predictor == kTiff)
        UndoTiff();
    else
        UndoPng(filter);
    predIdx = 0;
    return true;
}

int32_t PdfStreamPredictor::getChar()
{
    return predIdx < predLine.size() || getNextLine() ? predLine[predIdx++] : PdfStream::kEnd;
}

void PdfStreamPredictor::UndoPng(PngFilter filter)
{
    // Zeros lie above the first row and left of the first pixel.
    m_lineAbove.resize(predLine.size());
    const size_t pixBytes = WholeBytes(nComps * nBits);
    for (size_t i = 0; i < predLine.size(); ++i)
    {
        const int left = i < pixBytes ? 0 : predLine[i - pixBytes];
        const int upperLeft = i < pixBytes ? 0 : m_lineAbove[i - pixBytes];
        predLine[i] = static_cast<uint8_t>(predLine[i] + Prediction(filter, left, m_lineAbove[i], upperLeft));
    }
}

void PdfStreamPredictor::UndoTiff()
{
    for (size_t i = nComps; i < nVals; ++i)
    {
        const uint64_t left = SampleWindow(predLine, i - nComps, nBits).Sample();
        SampleWindow(predLine, i, nBits).Add(left);
    }
}

void PdfStream::DecodeFlate(const PdfDict* dict, size_t index)
{
    DecodeFlate();
    Unpredict(index, dict);
}

void PdfStream::Unpredict(size_t index, const PdfDict* dict)
{
    const std::optional<PredictorParameters> prediction = PredictorParametersOf(dict, index);
    if (!prediction)
        return;

    PdfStreamPredictor predictor(*this, prediction->kind, prediction->width, prediction->components, prediction->bits);
    reset();
    // A row is read whole before its first byte is handed out, so each byte is written where the data has been read.
    size_t written = 0;
    for (int32_t byte = predictor.getChar(); byte != kEnd; byte = predictor.getChar())
        m_objMemStream[written++] = static_cast<uint8_t>(byte);
    m_objMemStream.resize(written);
    reset();
}

size_t PdfStream::UnpredictingMemory(size_t index, const PdfDict* dict) const
{
    const std::optional<PredictorParameters> prediction = PredictorParametersOf(dict, index);
    if (!prediction || prediction->width < 1 || prediction->components < 1 || prediction->bits < 1)
        return 0;
    // The predictor refuses rows that are larger still.
    const int64_t samples = std::min(int64_t{prediction->width} * prediction->components, kMostSamplesPerRow);
    const int64_t bits = std::min(prediction->bits, kMostBitsPerSample);
    const size_t rowBytes = std::min(WholeBytes(static_cast<size_t>(samples * bits)), get_Length());
    return rowBytes == 0 ? 0 : 2 * AllocatedMemory(rowBytes);
}

} // namespace pdf
