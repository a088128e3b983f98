/*
 * Holds a colour as components from 0 to 1 plus the index of its space, and turns it into PDF
 * operators. Either a packed RGB number or a set of parameters fills the same members, and
 * GetScript reads them back to choose between a device operator and a named space.
 */
#include "pdf/drawing/color.h"

#include "pdf/drawing/param.h"
#include "pdf/objects/numbers.h"
#include "pdf/objects/rgb.h"

#include <algorithm>

namespace pdf {
namespace {

struct DeviceSpace
{
    size_t componentCount;
    const char* fillOperator;
    const char* strokeOperator;
};

// A row's position is its m_nCSIndex, so reordering the rows would change what a Colorspace value
// selects.
constexpr std::array<DeviceSpace, 3> kDeviceSpaces{{{3, "rg", "RG"}, {4, "k", "K"}, {1, "g", "G"}}};
constexpr int32_t kRgbSpace = 0;
constexpr int32_t kFirstNamedSpace = kDeviceSpaces.size();

constexpr std::array kRgbShifts{16, 8, 0};

} // namespace

void AuxColor::Set(uint64_t rgb)
{
    // The cast keeps only the low byte after the shift: 0xFF8000 shifted by 8 is 0xFF80, of which
    // 0x80 becomes the green component. Bits above the lowest 24 are ignored.
    for (size_t i = 0; i < kRgbShifts.size(); ++i)
        m_cc[i] = static_cast<double>(static_cast<uint8_t>(rgb >> kRgbShifts[i])) / AuxRGB::kFullByte;
    m_nCCNum = kRgbShifts.size();
    m_nCSIndex = kRgbSpace;
    m_bIsSet = true;
}

void AuxColor::Set(const PdfParam& param)
{
    // Components are read only if Colorspace is given; c1 on its own changes nothing.
    if (const std::optional<float> space = param.Find("Colorspace"))
    {
        m_nCSIndex = std::max(0, Truncate(*space));
        ReadComponents(param);
    }
    // A device space needs its full number of operands, so the count comes from the table and not
    // from how many were given. A named space keeps the count that was read.
    if (m_nCSIndex < kFirstNamedSpace)
        m_nCCNum = kDeviceSpaces.at(m_nCSIndex).componentCount;
}

void AuxColor::ReadComponents(const PdfParam& param)
{
    m_nCCNum = 0;
    double value = 0;
    // Reading stops at the first gap: with c1, c2 and c4 present, the count is 2.
    while (m_nCCNum < m_cc.size() && param.GetNumberIfSet("c%d", static_cast<int32_t>(m_nCCNum) + 1, value))
    {
        m_cc[m_nCCNum++] = std::clamp(value, 0.0, 1.0);
        m_bIsSet = true;
    }
}

uint64_t AuxColor::GetRGB() const
{
    uint64_t rgb = 0;
    for (size_t i = 0; i < kRgbShifts.size(); ++i)
        rgb |= uint64_t{static_cast<uint8_t>(Truncate(m_cc[i] * AuxRGB::kFullByte))} << kRgbShifts[i];
    return rgb;
}

std::string AuxColor::GetScript(bool fill) const
{
    if (!m_bIsSet)
        return {};

    std::string components;
    for (size_t i = 0; i < m_nCCNum; ++i)
        components += FormatNumber(m_cc.at(i)) + " ";

    if (m_nCSIndex < kFirstNamedSpace)
    {
        const DeviceSpace& space = kDeviceSpaces.at(m_nCSIndex);
        return components + (fill ? space.fillOperator : space.strokeOperator);
    }
    // A named space has to be selected before its components are set, so index 3 gives "/Cs0 cs"
    // on one line and the components with scn on the next.
    const std::string space = "/Cs" + std::to_string(m_nCSIndex - kFirstNamedSpace);
    return fill ? space + " cs\n" + components + "scn" : space + " CS\n" + components + "SCN";
}

} // namespace pdf
