#include "raster/color_ptr.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace raster {
namespace {

[[noreturn]] void throwOutside()
{
    throw std::out_of_range("The cursor is outside its bytes.");
}

uint8_t upperCase(uint8_t c)
{
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

template <typename Fold>
int compareText(std::span<const uint8_t> bytes, std::string_view text, Fold fold)
{
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (const int difference = fold(bytes[i]) - fold(static_cast<uint8_t>(text[i])))
            return difference;
    }
    return 0;
}

} // namespace

void RavenColorPtr::Set(std::span<uint8_t> bytes, int64_t offset)
{
    m_pData = bytes;
    m_nPtr = static_cast<int32_t>(offset);
}

RavenColorPtr& RavenColorPtr::operator++()
{
    Inc(1);
    return *this;
}

uint8_t RavenColorPtr::plusplus()
{
    const uint8_t byte = ptr();
    Inc(1);
    return byte;
}

uint8_t& RavenColorPtr::operator[](int i) const
{
    const int64_t index = int64_t{m_nPtr} + i;
    if (index < 0 || index >= std::ssize(m_pData))
        throwOutside();
    return m_pData[index];
}

std::vector<uint8_t> RavenColorPtr::ToBytes() const
{
    const auto bytes = rest();
    return {bytes.begin(), bytes.end()};
}

int RavenColorPtr::MemCmp(std::span<const uint8_t> other, int count) const
{
    if (count <= 0)
        return 0;
    if (!hasLeft(count) || std::ssize(other) < count)
        return -1;
    return std::ranges::equal(rest().first(count), other.first(count)) ? 0 : -1;
}

int RavenColorPtr::Compare(std::string_view text) const
{
    return hasLeft(text.size()) ? compareText(rest(), text, std::identity{}) : -1;
}

int RavenColorPtr::CompareNoCase(std::string_view text) const
{
    return hasLeft(text.size()) ? compareText(rest(), text, upperCase) : -1;
}

bool RavenColorPtr::hasLeft(size_t count) const
{
    return m_nPtr + static_cast<int64_t>(count) <= std::ssize(m_pData);
}

std::span<uint8_t> RavenColorPtr::rest() const
{
    if (m_nPtr < 0 || m_nPtr > std::ssize(m_pData))
        throwOutside();
    return m_pData.subspan(m_nPtr);
}

} // namespace raster
