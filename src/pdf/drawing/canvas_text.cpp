// What PdfCanvas::DrawText makes of its options. The lines themselves are laid out by TextBlock.
#include "pdf/drawing/canvas.h"
#include "pdf/drawing/text_block.h"
#include "pdf/writer/document.h"

#include <cmath>

namespace pdf {
namespace {

constexpr int32_t kLastRenderingMode = 7;
constexpr float kDefaultTabBlanks = 10;
// A Height of exactly -1 counts as no Height at all: ReadLayout turns both into an empty limit.
constexpr float kNoHeightLimit = -1;

// The optional tells a missing option from a zero one, so X = 0 is accepted and only an absent X
// raises the error.
float RequiredOption(const PdfParam& options, const std::string& name)
{
    const std::optional<float> value = options.Find(name);
    if (!value)
        AuxException::Throw(name + " parameter expected.", PdfErrors::_ERROR_PARAMNOTSPECIFIED);
    return *value;
}

void PlaceBlock(PdfCanvas& canvas, float x, float y, std::optional<float> degrees)
{
    if (!degrees)
    {
        canvas.TextTo(x, y);
        return;
    }
    constexpr float kRoughRadiansPerDegree = 0.0174528F;
    const float cosine = std::cos(*degrees * kRoughRadiansPerDegree);
    const float sine = std::sin(*degrees * kRoughRadiansPerDegree);
    canvas.SetTM(cosine, sine, -sine, cosine, x, y);
}

// An option that is not set writes no operator here, so the text takes the colour or rendering
// mode already in force.
void SetInk(PdfCanvas& canvas, PdfParam& options)
{
    if (options.IsSet("Color"))
    {
        AuxRGB color;
        options.Color("Color", color);
        canvas.SetFillColor(color.r, color.g, color.b);
    }
    if (options.IsSet("Rendering"))
    {
        const int32_t mode = options.Long("Rendering");
        if (mode < 0 || mode > kLastRenderingMode)
            AuxException::Throw("The Rendering value must be between 0 and 7.", PdfErrors::_ERROR_INVALIDFONTARG);
        canvas.AppendFormatted("Tr", {static_cast<float>(mode)});
    }
}

int32_t ReadAlignment(const PdfParam& options)
{
    const int32_t alignment = Truncate(options.Find("Alignment").value_or(PdfParam::PARAM_LEFT));
    if (alignment < PdfParam::PARAM_LEFT || alignment > PdfParam::PARAM_CENTER)
        AuxException::Throw("Valid Alignment values are 0 (left), 1 (right) or 2 (center).",
                            PdfErrors::_ERROR_INVALIDFONTARG);
    // Right and center need a width to align against; left-aligned text can do without one.
    if (alignment != PdfParam::PARAM_LEFT && !options.IsSet("Width"))
        AuxException::Throw("If Alignment is set to 1 (right) or 2 (center), Width must also be specified.",
                            PdfErrors::_ERROR_PARAMNOTSPECIFIED);
    return alignment;
}

TextLayout ReadLayout(PdfParam& options, float size)
{
    const std::optional<float> height = options.Find("Height");
    // The line offset is negative because y grows upward in PDF: Size 12 with Spacing 1.5 gives
    // -18.
    return {
        .m_fSize = size,
        .m_nAlignment = ReadAlignment(options),
        .width = options.Find("Width"),
        .height = height == kNoHeightLimit ? std::nullopt : height,
        .m_fNextLineOffset = -size * options.Find("Spacing").value_or(1),
        .tabBlanks = Truncate(options.Find("Tab").value_or(kDefaultTabBlanks)),
        .m_bReverseHebrewArabic = options.Bool("ReverseHebrewArabic"),
    };
}

} // namespace

int32_t PdfCanvas::DrawText(std::string_view text, ParamArgument options, PdfFont* font)
{
    if (!font)
        AuxException::Throw("The Font object is empty.", PdfErrors::_ERROR_PARAMNOTSPECIFIED);
    // Empty text returns before X and Y are looked up, so it needs neither.
    if (text.empty())
        return 0;

    const float x = RequiredOption(*options, "X");
    const float y = RequiredOption(*options, "Y");
    const float size = options->Find("Size").value_or(m_pPage->m_pDoc->m_fDefaultFontSize);
    // SelectFont refers to the font by its resource name, so the font must be entered in the
    // resources under that name.
    font->CreateIndirectObject(&ResourceHolder(), m_pPage->m_pFontDictObj);

    BeginText();
    SelectFont(font->m_szID, size);
    PlaceBlock(*this, x, y, options->Find("Angle"));
    SetInk(*this, *options);
    const size_t drawn = TextBlock(*this, *font, ReadLayout(*options, size), text).Draw();
    EndText();
    return static_cast<int32_t>(drawn);
}

void PdfCanvas::SelectFont(std::string_view resourceName, float size)
{
    // No line feed follows the name, so that the whole operator stays on one line, as in /F1 12
    // Tf.
    AppendNoLF(FormatName(resourceName) + " ");
    AppendFormatted("Tf", {size});
}

} // namespace pdf
