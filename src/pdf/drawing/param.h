/// Drawing options: named numbers written as "x=40; y=1550; size=40; color=black".
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pdf {

class AuxColor;
class AuxRGB;

struct PdfParamItem
{
    const std::string& get_Name() const { return m_bstrName; }
    void set_Name(std::string name) { m_bstrName = std::move(name); }
    float get_Value() const { return m_fValue; }
    void set_Value(float value) { m_fValue = value; }

    std::string m_bstrName;
    float m_fValue = 0;
};

/// Names are compared without regard to case.
class PdfParam
{
public:
    static constexpr int32_t PARAM_LEFT = 0;
    static constexpr int32_t PARAM_RIGHT = 1;
    static constexpr int32_t PARAM_CENTER = 2;
    static constexpr int32_t PARAM_TOP = 0;
    static constexpr int32_t PARAM_BOTTOM = 1;
    static constexpr int32_t PARAM_MIDDLE = 2;

    PdfParam() = default;
    explicit PdfParam(std::string_view paramString) { Parse(paramString); }

    /// Stores the items of the text beside those already there. After an error the items before it stay.
    void Parse(std::string_view paramString);
    void Add(std::string_view paramString) { Parse(paramString); }
    /// Replaces all items by those of the text.
    void Set(std::string_view paramString);

    std::optional<float> Find(std::string_view name) const;
    bool IsSet(std::string_view name) const { return Find(name).has_value(); }
    bool IsTrue(std::string_view name) const { return Find(name).value_or(0) != 0; }
    /// Looks for `pattern` with `index` in place of each "%d". Leaves `out` alone if that is not set.
    bool GetNumberIfSet(std::string_view pattern, int32_t index, std::floating_point auto& out) const
    {
        const std::optional<float> value = Find(IndexedName(pattern, index));
        if (value)
            out = *value;
        return value.has_value();
    }
    int32_t get_Count() const { return static_cast<int32_t>(m_arrItems.size()); }

    // Reading an absent name through one of these adds it with the value 0.
    float get_Item(std::string_view name);
    float Number(std::string_view name) { return get_Item(name); }
    bool Bool(std::string_view name) { return get_Item(name) != 0; }
    int32_t Long(std::string_view name);
    void Color(std::string_view name, float& r, float& g, float& b);
    void Color(std::string_view name, AuxRGB& rgb);
    void Color(std::string_view name, AuxColor& color);

    /// Changes the items of that name, or adds one if there is none.
    void set_Item(std::string_view name, float value);
    void AssignValue(std::string_view name, float value) { set_Item(name, value); }
    /// Appends an item even if the name is there already.
    void AddItem(std::string_view name, float value) { m_arrItems.push_back({std::string(name), value}); }
    /// Removes the first item of that name.
    void Remove(std::string_view name);
    void Clear() { m_arrItems.clear(); }
    void Copy(const PdfParam& other) { *this = other; }

    /// The value of a named constant such as "red" or "center".
    static std::optional<float> NameToValue(std::string_view name);
    /// The same, but nothing for most constants that are not colours.
    static std::optional<float> ColorNameToValue(std::string_view name);
    /// Whether the table of constants is sorted, as NameToValue needs it to be.
    static bool TestOrder();

    static bool IsLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool IsNumber(char32_t c) { return c >= '0' && c <= '9'; }
    static bool IsHex(char32_t c);

private:
    static std::string IndexedName(std::string_view pattern, int32_t index);
    std::vector<PdfParamItem>::const_iterator FindItem(std::string_view name) const;

    std::vector<PdfParamItem> m_arrItems;
};

/// What the drawing operations take as their options: nothing, a parameter string, or the caller's own PdfParam,
/// which is then used in place and not copied.
class ParamArgument
{
public:
    ParamArgument() = default;
    ParamArgument(const char* paramString) : m_parsed(paramString ? paramString : "") {}
    ParamArgument(const std::string& paramString) : m_parsed(paramString) {}
    ParamArgument(std::string_view paramString) : m_parsed(paramString) {}
    ParamArgument(PdfParam& param) : m_borrowed(&param) {}

    PdfParam& operator*() { return m_borrowed ? *m_borrowed : m_parsed; }
    PdfParam* operator->() { return &**this; }

private:
    PdfParam m_parsed;
    PdfParam* m_borrowed = nullptr;
};

} // namespace pdf
