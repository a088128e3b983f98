// The colours and the line style of PdfCanvas.
#include "pdf/drawing/canvas.h"
#include "pdf/objects/errors.h"
#include "pdf/objects/numbers.h"
#include "pdf/objects/rgb.h"

namespace pdf {
namespace {

constexpr int32_t kLastLineCap = 2;
constexpr int32_t kLastLineJoin = 2;
constexpr int32_t kMostDashes = 10;

// The setters call this before they store or append anything, so a refused value changes neither
// the canvas nor the stream.
void Require(bool valid, const char* message)
{
    if (!valid)
        AuxException::Throw(message, PdfErrors::_ERROR_INVALIDARG);
}

/// The colours that the options give as one packed number and as three components, in that order.
std::vector<AuxRGB> GivenColors(PdfParam& options, std::string_view packedName, const std::string& componentPrefix)
{
    std::vector<AuxRGB> colors;
    if (options.IsSet(packedName))
        options.Color(packedName, colors.emplace_back());

    // Components count only when all three are there; r and g without b are ignored. The prefix
    // "f" makes the names fr, fg and fb, and an empty one leaves r, g and b.
    const std::optional<float> r = options.Find(componentPrefix + "r");
    const std::optional<float> g = options.Find(componentPrefix + "g");
    const std::optional<float> b = options.Find(componentPrefix + "b");
    if (r && g && b)
        colors.emplace_back(*r, *g, *b);
    return colors;
}

std::string DashOperator(PdfParam& options)
{
    std::string dashes;
    float length = 0;
    // Stops at the first dash that is missing or zero, so Dash1 = 3, Dash2 = 2 and Dash4 = 5 give
    // an array of 3 and 2 only. A Dash1 of zero gives an empty array, which PDF takes as a solid
    // line.
    for (int32_t i = 1; i <= kMostDashes && options.GetNumberIfSet("Dash%d", i, length) && length != 0; ++i)
        dashes += (i > 1 ? " " : "") + FormatNumber(length);
    return "[" + dashes + "]" + FormatNumber(options.get_Item("DashPhase")) + " d";
}

} // namespace

void PdfCanvas::AppendColor(std::string_view command, float r, float g, float b)
{
    for (const float component : {r, g, b})
        if (!(component >= 0 && component <= 1))
            AuxException::Throw("The R, G, B values must be in the range 0.0 to 1.0", PdfErrors::_ERROR_OUTOFRANGE);
    AppendFormatted(command, {r, g, b});
}

void PdfCanvas::set_LineWidth(float width)
{
    Require(width >= 0, "LineWidth must be a non-negative number.");
    m_fLineWidth = width;
    AppendFormatted("w", {width});
}

void PdfCanvas::set_LineCap(int32_t cap)
{
    Require(cap >= 0 && cap <= kLastLineCap, "LineCap must be set to 0 (Butt), 1 (Round), or 2 (Projecting square).");
    m_nLineCap = cap;
    AppendFormatted("J", {static_cast<float>(cap)});
}

void PdfCanvas::set_LineJoin(int32_t join)
{
    Require(join >= 0 && join <= kLastLineJoin, "LineJoin must be set to 0 (Miter), 1 (Round), or 2 (Bevel).");
    m_nLineJoin = join;
    AppendFormatted("j", {static_cast<float>(join)});
}

void PdfCanvas::set_MiterLimit(float limit)
{
    // NaN fails this comparison as well, so it cannot reach the stream. The initial -1 lies
    // outside the accepted range and so cannot be mistaken for a limit that was set.
    Require(limit >= 1, "Miter limit must be greater or equal to 1.");
    m_fMiter = limit;
    AppendFormatted("M", {limit});
}

void PdfCanvas::SetParams(ParamArgument options)
{
    // Where both a packed colour and components are given, both operators are written and the
    // components, coming last, take effect.
    for (const AuxRGB& color : GivenColors(*options, "Color", ""))
        SetColor(color.r, color.g, color.b);
    for (const AuxRGB& color : GivenColors(*options, "FillColor", "f"))
        SetFillColor(color.r, color.g, color.b);

    if (const std::optional<float> width = options->Find("LineWidth"))
        set_LineWidth(*width);
    // Options come as floats, while the setter checks and keeps an integer, so the conversion
    // comes before the range check.
    if (const std::optional<float> cap = options->Find("LineCap"))
        set_LineCap(Truncate(*cap));
    if (const std::optional<float> join = options->Find("LineJoin"))
        set_LineJoin(Truncate(*join));
    if (const std::optional<float> limit = options->Find("MiterLimit"))
        set_MiterLimit(*limit);
    // Dash1 switches the pattern on: Dash2 or DashPhase without it writes nothing, and the dash
    // pattern in force stays.
    if (options->IsSet("Dash1"))
        Append(DashOperator(*options));
}

} // namespace pdf
