/*
 * Looks up, changes and converts named option values that stand in one list in the order they were
 * added. Single lookups go through FindItem, which gives the first match, so an earlier duplicate
 * hides a later one. The integer and colour readers use get_Item and thus add an absent name,
 * while Find and the checks built on it leave the list alone. Set clears before it parses, so a
 * parse error does not bring the old items back.
 */
#include "pdf/drawing/param.h"

#include "pdf/drawing/color.h"
#include "pdf/objects/numbers.h"
#include "pdf/objects/rgb.h"
#include "pdf/objects/text.h"

#include <algorithm>
#include <cmath>

namespace pdf {

void PdfParam::Set(std::string_view paramString)
{
    Clear();
    Parse(paramString);
}

std::vector<PdfParamItem>::const_iterator PdfParam::FindItem(std::string_view name) const
{
    return std::ranges::find_if(m_arrItems,
                                [name](const auto& item) { return EqualsIgnoreCase(item.m_bstrName, name); });
}

std::optional<float> PdfParam::Find(std::string_view name) const
{
    const auto item = FindItem(name);
    return item == m_arrItems.end() ? std::nullopt : std::optional(item->m_fValue);
}

std::string PdfParam::IndexedName(std::string_view pattern, int32_t index)
{
    constexpr std::string_view kPlaceholder = "%d";
    std::string name(pattern);
    // The search resumes where the digits were put in, and digits hold no placeholder, so the loop
    // ends. "x%d" with index 3 gives "x3".
    for (size_t at = name.find(kPlaceholder); at != std::string::npos; at = name.find(kPlaceholder, at))
        name.replace(at, kPlaceholder.size(), std::to_string(index));
    return name;
}

float PdfParam::get_Item(std::string_view name)
{
    if (const std::optional<float> value = Find(name))
        return *value;
    AddItem(name, 0);
    return 0;
}

int32_t PdfParam::Long(std::string_view name)
{
    return Truncate(get_Item(name));
}

void PdfParam::Color(std::string_view name, AuxRGB& rgb)
{
    // The remainder keeps the value within 24 bits: 16777218 becomes 2.
    constexpr double kColorCount = 0x1000000;
    rgb.Set(static_cast<uint32_t>(Truncate(std::fmod(get_Item(name), kColorCount))));
}

void PdfParam::Color(std::string_view name, float& r, float& g, float& b)
{
    AuxRGB rgb;
    Color(name, rgb);
    r = rgb.r;
    g = rgb.g;
    b = rgb.b;
}

void PdfParam::Color(std::string_view name, AuxColor& color)
{
    AuxRGB rgb;
    Color(name, rgb);
    color.m_nCCNum = 0;
    for (const float component : {rgb.r, rgb.g, rgb.b})
        color.m_cc[color.m_nCCNum++] = component;
    color.m_bIsSet = true;
}

void PdfParam::set_Item(std::string_view name, float value)
{
    if (!IsSet(name))
        AddItem(name, value);
    // AddItem can leave duplicates, and all of them get the value.
    for (PdfParamItem& item : m_arrItems)
        if (EqualsIgnoreCase(item.m_bstrName, name))
            item.m_fValue = value;
}

void PdfParam::Remove(std::string_view name)
{
    // An empty name removes nothing, even if an item has one.
    if (const auto item = FindItem(name); !name.empty() && item != m_arrItems.end())
        m_arrItems.erase(item);
}

bool PdfParam::IsHex(char32_t c)
{
    return HexDigitValue(c).has_value();
}

} // namespace pdf
