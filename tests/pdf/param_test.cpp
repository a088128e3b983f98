// Parameter strings and the colours read from them.
#include "pdf/drawing/color.h"
#include "pdf/helpers.h"

namespace pdf {
namespace {

using namespace std::literals;

// Parses texts of name=value pairs into sets of named numbers, then checks the errors, the reads
// and writes on a set, and the colours taken from it. AuxColor reads its colour space and
// components from a PdfParam and writes them as PDF operators; AuxRGB splits a packed number into
// fractions. Error numbers and messages are compared too, so a changed wording fails here. The
// tests share no state.
TEST(ParameterStrings, GiveDecimalHexadecimalAndNamedValues)
{
    // Names match in either case and the last of two equal names wins, so "x=1; X=-3;" gives -3.
    // Spaces inside a number are dropped. The last text needs its s suffix: without it the string
    // would end at the zero character and the case would test nothing.
    const std::vector<std::pair<std::string, float>> cases{
        {"x=40", 40},
        {"X = 1 000 , y=2 ;  ", 1000},
        {"x=1; X=-3;", -3},
        {"x=+.5", 0.5F},
        {"x=2.05", 2.05F},
        {"x=0.0001", 0.0001F},
        {"x=0.99999999", 1},
        {"x=0000000000001", 1},
        {"x=429496729", 429496729.0F},
        {"x=&h1F", 31},
        {"x=& H 1f", 31},
        {"x=#FFFFFF", 0xFFFFFF},
        {"x=#FFFFFFF", 268435456.0F},
        {"x=AliceBlue", 0xF0F8FF},
        {"x=yellowgreen", 0x9ACD32},
        {"x=green", 0x008000},
        {"x=navy blue", 0x80},
        {"x=center", 2},
        {"x=true", 1},
        {"x=widget", 0},
        {"x=1\0;x=2"s, 1},
    };
    // value() throws when x is missing, so a lost entry fails instead of being compared.
    for (const auto& [text, value] : cases)
        EXPECT_FLOAT_EQ(PdfParam(text).Find("x").value(), value) << text;
    EXPECT_EQ(PdfParam("   ").get_Count(), 0);
}

TEST(ParameterStrings, SayWhatIsWrongWithThem)
{
    // These limits sit next to accepted values above: 429496729 passes and 429496730 does not. One
    // closing ';' is allowed, but an empty entry between two is not.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
        {"Invalid character, letter expected.", {";x=1", "x=1;;y=2", "1=1", "\tx=1", "é=1"}},
        {"'=' expected.", {"x", "x_y=1"}},
        {"Invalid character.", {"x=red2", "x=1\n", "x=1e3", "x=1.2.3"}},
        {"'H' expected after '&'.", {"x=&G1"}},
        {"Invalid character, hex digit expected.", {"x=#", "x=&hx"}},
        {"Invalid character, digit expected.", {"x=", "x=7.", "x=.", "x=-red", "x=-+1"}},
        {"Too many digits.", {"x=429496730", "x=0.1234567890"}},
        {"Too many hex digits.", {"x=#1A000000"}},
        {"Constant too long.", {"x=" + std::string(41, 'a')}},
    };
    for (const auto& [reason, texts] : cases)
        for (const std::string& text : texts)
            EXPECT_THAT([&] { PdfManager::CreateParam(text); }, Raises(39, "Parameter string parsing error: " + reason))
                << text;

    PdfParam param;
    // Forty letters pass the length check that 41 fail, so this one fails later, at the lookup,
    // with another message.
    EXPECT_THAT([&] { param.Add("a=1; x=" + std::string(40, 'z')); }, Raises(39, "Parse error: Constant not found."));
    // Add does not roll back: a=1, read before the bad entry, stays.
    EXPECT_EQ(param.get_Count(), 1);
}

TEST(ParameterSet, GrowsOnlyByTheReadsThatAdd)
{
    PdfParam param("Dash1=3; n=-2.9");
    double dash = -1;
    EXPECT_FALSE(param.GetNumberIfSet("Dash%d", 2, dash));
    EXPECT_EQ(dash, -1);
    EXPECT_TRUE(param.GetNumberIfSet("dash%d", 1, dash));
    EXPECT_EQ(dash, 3);
    EXPECT_EQ(param.Long("N"), -2);
    EXPECT_FALSE(param.IsTrue("w"));
    EXPECT_EQ(param.get_Count(), 2);
    // Bool adds the missing name, as IsSet then shows, whereas IsTrue above left the count at 2.
    EXPECT_FALSE(param.Bool("w"));
    EXPECT_TRUE(param.IsSet("W"));

    param.AddItem("W", 5);
    param.set_Item("w", 1e20F);
    param.Remove("w");
    // 1e20 does not fit in 32 bits, so Long must limit it; a plain cast would be undefined
    // behaviour.
    EXPECT_EQ(param.Long("w"), INT32_MAX);
    param.Set("a=1");
    EXPECT_EQ(param.get_Count(), 1);
}

TEST(ParameterSet, KnowsWhichConstantsAreColours)
{
    EXPECT_TRUE(PdfParam::TestOrder());
    EXPECT_EQ(PdfParam::ColorNameToValue("Red"), 0xFF0000);
    // No value, rather than 0, marks a constant that is no colour, as 0 is itself a colour.
    EXPECT_EQ(PdfParam::ColorNameToValue("Center"), std::nullopt);
    EXPECT_EQ(PdfParam::ColorNameToValue("underline"), 0);
}

TEST(ParameterSet, IsMadeFromNothingOrATextOrUsedInPlace)
{
    PdfParam own;
    EXPECT_EQ(PdfManager::VariantToParam({})->get_Count(), 0);
    EXPECT_EQ(PdfManager::VariantToParam("x=2")->Number("x"), 2);
    EXPECT_EQ(PdfManager::VariantToParam("x=3"s)->Number("x"), 3);
    // The caller's object is used itself, not copied, so the result must not delete it.
    EXPECT_EQ(&*PdfManager::VariantToParam(&own), &own);
    EXPECT_THAT([] { PdfManager::VariantToParam(5); },
                Raises(49, "Invalid argument. Must be either a valid parameter string or PdfParam object."));
}

TEST(Colours, GiveTheOperatorsOfTheirColourSpace)
{
    // Without a colour space, or without components in space 4, nothing is written. Components are
    // limited to 0 to 1, so -1 becomes 0 and 1.5 becomes 1, and a missing one counts as 0.
    const std::vector<std::array<const char*, 3>> cases{
        {"c1=1", "", ""},
        {"Colorspace=4", "", ""},
        {"Colorspace=-1; c1=1; c3=1", "1 0 0 rg", "1 0 0 RG"},
        {"Colorspace=1; c1=-1; c2=1.5; c3=0.2; c4=0.9", "0 1 0.2 0.9 k", "0 1 0.2 0.9 K"},
        {"Colorspace=2; c1=0.5; c2=0.7", "0.5 g", "0.5 G"},
        {"Colorspace=4; c1=0.25; c2=0.75", "/Cs1 cs\n0.25 0.75 scn", "/Cs1 CS\n0.25 0.75 SCN"},
    };
    for (const auto& [text, fill, stroke] : cases)
    {
        AuxColor color;
        color.Set(PdfParam(text));
        EXPECT_EQ(color.GetScript(true), fill) << text;
        EXPECT_EQ(color.GetScript(false), stroke) << text;
    }
}

TEST(Colours, UnpackAndPackRedGreenAndBlue)
{
    AuxColor color;
    // Every level of the lowest byte goes to a fraction and back, so a rounding loss at any of
    // them shows.
    for (uint64_t level = 0; level <= 255; ++level)
    {
        color.Set(0xFF8000 + level);
        EXPECT_EQ(color.GetRGB(), 0xFF8000 + level);
    }
    PdfParam("color=#FF8000").Color("Color", color);
    EXPECT_EQ(color.GetScript(true), "1 0.501961 0 rg");

    AuxRGB rgb;
    rgb.Set(0x0080FF);
    EXPECT_EQ(std::tuple(rgb.r, rgb.g, rgb.b), std::tuple(0, 128 / 255.0F, 1));
    // GetRValue takes the lowest byte, as in a Windows COLORREF, while Set above takes red from
    // the highest of the three.
    EXPECT_EQ(AuxRGB::GetRValue(0x0080FF), 0xFF);
    EXPECT_EQ(AuxRGB::GetBValue(0x0080FF), 0);
}

} // namespace
} // namespace pdf
