#include "pdf/reader/read_budget.h"

#include "pdf/objects/errors.h"
#include "pdf/objects/stream.h"

#include <algorithm>

namespace pdf {
namespace {

constexpr size_t kMaxDepth = 256;

constexpr uint64_t kBasicWork = 2 << 20;
constexpr uint64_t kWorkPerFileByte = 32;

constexpr uint64_t kBasicDecodedBytes = 16 << 20;
constexpr uint64_t kBestFlateRatio = 1032;

size_t AtMost(uint64_t value, size_t limit)
{
    return static_cast<size_t>(std::min<uint64_t>(value, limit));
}

size_t MostDecodedBytes(size_t fileSize)
{
    return AtMost(kBasicDecodedBytes + kBestFlateRatio * fileSize, PdfStream::kMaxDecodedSize);
}

[[noreturn]] void ThrowTooComplex()
{
    AuxException::Throw("The file is too complex to be read.", PdfErrors::_ERROR_INPUT);
}

} // namespace

ReadBudget::Operation::Operation(ReadBudget& budget) : m_budget(budget)
{
    if (budget.m_openOperations++ > 0)
        return;
    budget.m_work = AtMost(kBasicWork + kWorkPerFileByte * budget.m_fileSize, SIZE_MAX);
    budget.m_decodableBytes = MostDecodedBytes(budget.m_fileSize);
}

void ReadBudget::Spend(size_t work)
{
    if (m_openOperations == 0)
        return;
    if (work > m_work)
        ThrowTooComplex();
    m_work -= work;
}

void ReadBudget::CheckResultSize(size_t size) const
{
    if (size > MostDecodedBytes(m_fileSize))
        ThrowTooComplex();
}

void ReadBudget::CheckDepth(size_t depth)
{
    if (depth > kMaxDepth)
        AuxException::Throw("Objects are nested too deeply.", PdfErrors::_ERROR_INPUT);
}

} // namespace pdf
