#include "pdf/reader/read_budget.h"

#include "pdf/objects/errors.h"
#include "pdf/objects/stream.h"

#include <algorithm>

namespace pdf {
namespace {

constexpr size_t kMaxDepth = 256;

constexpr uint64_t kBasicWork = 1 << 20;
constexpr uint64_t kWorkPerFileByte = 32;

constexpr uint64_t kBasicDecodedBytes = 16 << 20;
constexpr uint64_t kBestFlateRatio = 1032;

size_t AtMost(uint64_t value, size_t limit)
{
    return static_cast<size_t>(std::min<uint64_t>(value, limit));
}

} // namespace

ReadBudget::Operation::Operation(ReadBudget& budget) : m_budget(budget)
{
    if (budget.m_openOperations++ > 0)
        return;
    budget.m_work = AtMost(kBasicWork + kWorkPerFileByte * budget.m_fileSize, SIZE_MAX);
    budget.m_decodableBytes =
        AtMost(kBasicDecodedBytes + kBestFlateRatio * budget.m_fileSize, PdfStream::kMaxDecodedSize);
}

void ReadBudget::Spend(size_t work)
{
    if (m_openOperations == 0)
        return;
    if (work > m_work)
        AuxException::Throw("The file is too complex to be read.", PdfErrors::_ERROR_INPUT);
    m_work -= work;
}

void ReadBudget::CheckDepth(size_t depth)
{
    if (depth > kMaxDepth)
        AuxException::Throw("Objects are nested too deeply.", PdfErrors::_ERROR_INPUT);
}

} // namespace pdf
