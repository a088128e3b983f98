/// A rectangle that can keep itself written into a dictionary.
#pragma once

#include <cmath>
#include <string>

namespace pdf {

class PdfIndirectObj;

class PdfRect
{
public:
    float get_Left() const { return m_fLeft; }
    float get_Bottom() const { return m_fBottom; }
    float get_Right() const { return m_fRight; }
    float get_Top() const { return m_fTop; }
    float get_Width() const { return std::abs(m_fRight - m_fLeft); }
    float get_Height() const { return std::abs(m_fTop - m_fBottom); }
    const std::string& get_Text() const { return m_bstrName; }

    // Every change is written to the host, if there is one.
    void Set(float left, float bottom, float right, float top);
    void SetRect(const PdfRect* other);
    void set_Left(float value) { Set(value, m_fBottom, m_fRight, m_fTop); }
    void set_Bottom(float value) { Set(m_fLeft, value, m_fRight, m_fTop); }
    void set_Right(float value) { Set(m_fLeft, m_fBottom, value, m_fTop); }
    void set_Top(float value) { Set(m_fLeft, m_fBottom, m_fRight, value); }
    void set_Width(float value) { set_Right(m_fLeft + value); }
    void set_Height(float value) { set_Top(m_fBottom + value); }
    void Update() const;

    /// Makes `host` the host, which is not written to before the next change.
    PdfRect& Bind(const std::string& name, PdfIndirectObj* host);
    /// Writes the rectangle into that dictionary once, without binding it.
    void AddArray(const std::string& name, PdfIndirectObj& host) const;

    float m_fLeft = 0;
    float m_fBottom = 0;
    float m_fRight = 0;
    float m_fTop = 0;

private:
    PdfIndirectObj* m_pHostObj = nullptr;
    std::string m_bstrName;
};

} // namespace pdf
