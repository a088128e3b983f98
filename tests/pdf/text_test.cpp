// The standard fonts and the layout of text.
#include "pdf/helpers.h"

namespace pdf {
namespace {

using testing::HasSubstr;

TEST(Fonts, AreMadeOnceInAnyCaseOfLettersAndCountedFromOne)
{
    OnePage sheet;
    PdfFonts fonts = sheet.document->get_Fonts();
    // The sheet has already made Helvetica as F1, so a lookup in capitals must return that same
    // object and make no second font.
    EXPECT_EQ(fonts.get_Item("HELVETICA", pdfAnsi), sheet.helvetica);
    const PdfFont* bold = fonts.get_Item("helvetica-bold");
    EXPECT_EQ(bold->get_Face(), "Helvetica-Bold");
    EXPECT_EQ(bold->m_szID, "F2");
    EXPECT_EQ(fonts.get_Item("Arial"), nullptr);
    EXPECT_EQ(fonts.get_Item("Helvetica", pdfSymbol), nullptr);

    EXPECT_EQ(&fonts.get_Item(2), bold);
    // Two fonts exist at this point, which makes 1 and 2 the valid numbers. The failed lookups of
    // Arial and of Helvetica as a symbol font added nothing, or 3 would be valid too.
    for (const int index : {0, 3})
        EXPECT_THAT([&] { fonts.get_Item(index); }, Raises(4, "Index out of range."));
}

TEST(Fonts, AreFoundByFamilyAndStyle)
{
    // The style is taken from the two flags, so a name that already says Roman still gives the
    // bold italic face. A face without the wanted style, such as a bold ZapfDingbats, is not
    // replaced by a plain one.
    const std::vector<std::tuple<const char*, bool, bool, const char*>> cases{
        {"times roman", false, false, "Times-Roman"},
        {"Times-Roman", true, true, "Times-BoldItalic"},
        {"Helvetica", false, true, "Helvetica-Oblique"},
        {"Courier", true, false, "Courier-Bold"},
        {"Symbol", false, false, "Symbol"},
        {"ZapfDingbats", true, false, "none"},
        {"", false, false, "none"},
    };
    OnePage sheet;
    for (const auto& [family, bold, italic, face] : cases)
    {
        const PdfFont* font = sheet.document->get_Fonts().LoadStandardFont(family, bold, italic);
        EXPECT_EQ(font ? font->get_Face() : "none", face);
    }
}

// Widths are in thousandths of the font size, so a Helvetica A of 667 takes 6.67 points at size
// 10.
TEST(Fonts, MeasureCharactersUpToU00FF)
{
    const std::vector<std::tuple<const char*, char32_t, int>> cases{
        {"Helvetica", 'A', 667},   {"Helvetica-Oblique", 0x80, 350}, {"Helvetica-BoldOblique", 'A', 722},
        {"Times-Roman", '`', 333}, {"Times-Italic", 'A', 611},       {"Courier-Bold", 0xFF, 600},
        {"Symbol", 0xAD, 603},     {"ZapfDingbats", 0xAD, 788},
    };
    OnePage sheet;
    for (const auto& [face, character, width] : cases)
        EXPECT_EQ(sheet.document->get_Fonts().get_Item(face)->GetCharInfo(character).m_nWidth, width) << face;

    PdfStream operand;
    // The width comes back for a font of size 1, 0.722 + 0.556, and the string operand is appended
    // to the stream, with é as the single byte E9.
    EXPECT_FLOAT_EQ(sheet.helvetica->UnicodeToGlyph("Hé", operand), 0.722F + 0.556F);
    EXPECT_EQ(Chars(operand), "(H\xE9)");
    EXPECT_THAT([&] { sheet.helvetica->GetCharInfo(0x100); },
                Raises(37, "Character Ā out of range (font \"Helvetica\")."));
}

TEST(Fonts, AppearOnceInTheFileAndOnceOnThePage)
{
    OnePage sheet;
    for (const char* face : {"Helvetica", "Symbol", "Helvetica"})
        sheet.canvas.DrawText("a", "x=0; y=0", sheet.document->get_Fonts().get_Item(face));

    const std::string file(AsChars(sheet.document->SaveToMemory()));
    // The page lists the font used last first, while object numbers follow the order in which the
    // fonts were made.
    EXPECT_THAT(file, HasSubstr("/Resources <</Font <</F2 7 0 R\n/F1 6 0 R\n>>\n>>"));
    // Symbol gets no /Encoding entry, since its codes have a meaning built into the font.
    EXPECT_THAT(file,
                HasSubstr("6 0 obj\n<</Type /Font\n/Subtype /Type1\n/BaseFont /Helvetica\n/Name /F1\n"
                          "/Encoding /WinAnsiEncoding\n>>\nendobj\n\n"
                          "7 0 obj\n<</Type /Font\n/Subtype /Type1\n/BaseFont /Symbol\n/Name /F2\n>>\nendobj\n\nxref"));
}

TEST(Text, BeginsWithItsFontPlaceAndInk)
{
    OnePage sheet;
    // The count includes the two characters of the line end: 4 + 2 + 3 = 9.
    EXPECT_EQ(sheet.canvas.DrawText("Log:\r\nabc", "x=450; y=200; size=25; color=gray", sheet.helvetica), 9);
    // Each line moves down before it is shown, the first one too, so the first baseline lies one
    // font size below y, at 175. Gray is 128 / 255 = 0.501961.
    EXPECT_EQ(sheet.Operators(), "BT|/F1 25 Tf|450 200 Td|0.501961 0.501961 0.501961 rg|"
                                 "0 -25 Td|(Log:) Tj|0 -25 Td|(abc) Tj|ET|");

    sheet.canvas.Clear();
    PdfParam options("x=1; y=2; angle=90; rendering=7");
    EXPECT_EQ(sheet.canvas.DrawText("é)", options, sheet.helvetica), 2);
    // With an angle the place moves into the last two numbers of a Tm matrix, and the parenthesis
    // in the text is escaped.
    EXPECT_EQ(sheet.Operators(), "BT|/F1 10 Tf|0.000044 1 -1 0.000044 1 2 Tm|7 Tr|0 -10 Td|(\xE9\\)) Tj|ET|");
    // Drawing writes a default into the caller's options, so an object that is passed again
    // carries it along.
    EXPECT_TRUE(options.IsSet("ReverseHebrewArabic"));
}

/// In Courier of size 10 every character is 6 points wide.
struct Layout
{
    const char* text;
    const char* options;
    const char* lines;
    int drawn;
};

// Draws each text on a fresh sheet and compares the operators after the beginning they share.
// Courier is F2 there because the sheet makes Helvetica first.
void Check(std::initializer_list<Layout> layouts)
{
    for (const auto& [text, options, lines, drawn] : layouts)
    {
        SCOPED_TRACE(testing::PrintToString(text) + " with " + options);
        OnePage sheet;
        PdfFont* courier = sheet.document->get_Fonts().get_Item("Courier");
        EXPECT_EQ(sheet.canvas.DrawText(text, std::string("x=0; y=0;") + options, courier), drawn);
        EXPECT_EQ(sheet.Operators(), std::string("BT|/F2 10 Tf|0 0 Td|") + lines + "ET|");
    }
}

TEST(Text, BreaksAtLineEndsThenAtBlanksThenAnywhere)
{
    // Carriage return and line feed are one line end, but the reverse order is two. Five
    // characters of 6 points fill a width of 30 exactly and fit, while 29 forces a break. Blanks
    // at a break are not shown but are counted, so "aa    b" gives 7. A word without blanks is cut
    // wherever the width ends.
    Check({
        {"\r\n", "", "0 -10 Td|", 2},
        {"a \n\rb\n", "spacing=2", "0 -10 Td|(a) Tj|0 -20 Td|0 -20 Td|(b) Tj|", 6},
        {"aa bb", "width=30", "0 -10 Td|(aa bb) Tj|", 5},
        {"aa bb", "width=29", "0 -10 Td|(aa) Tj|0 -10 Td|(bb) Tj|", 5},
        {"aa    b", "width=18", "0 -10 Td|(aa) Tj|0 -10 Td|(b) Tj|", 7},
        {"aa  \r\nb", "width=12", "0 -10 Td|(aa) Tj|0 -10 Td|(b) Tj|", 7},
        {"aa  ", "width=12", "0 -10 Td|(aa) Tj|0 -10 Td|", 4},
        {"abcde", "width=12", "0 -10 Td|(ab) Tj|0 -10 Td|(cd) Tj|0 -10 Td|(e) Tj|", 5},
    });
}

TEST(Text, IsAlignedWithoutItsTrailingBlanks)
{
    // Without its blanks "aa" is 12 wide, so it moves right by 30 - 12 = 18, or by half of that
    // when centered. The move is undone afterwards, since the next Td counts from the start of the
    // line. A line that fills the width needs no move.
    Check({
        {"aa  \nbbbbb", "width=30; alignment=right", "18 -10 Td|(aa) Tj|-18 0 Td|0 -10 Td|(bbbbb) Tj|", 10},
        {"aa bbb", "width=30; alignment=center", "9 -10 Td|(aa) Tj|-9 0 Td|6 -10 Td|(bbb) Tj|-6 0 Td|", 6},
    });
}

TEST(Text, OpensAGapForEachTab)
{
    // A gap is a fixed number of character widths, not a stop: 10 by default, so 60 points. The
    // last move takes back the sum, 6 + 60 + 6 = 72. A gap wider than the line is still accepted,
    // and the text after it goes to the next line. With ReverseHebrewArabic set the tab stays in
    // the string.
    Check({
        {"a\tb", "", "0 -10 Td|(a) Tj|6 0 Td|60 0 Td|(b) Tj|6 0 Td|0 0 Td|-72 0 Td|", 3},
        {"\t\nb", "tab=2", "0 -10 Td|12 0 Td|0 0 Td|-12 0 Td|0 -10 Td|(b) Tj|", 3},
        {"a\t", "tab=0", "0 -10 Td|(a) Tj|6 0 Td|0 0 Td|0 0 Td|-6 0 Td|", 2},
        {"a\tb", "ReverseHebrewArabic=true", "0 -10 Td|(a\tb) Tj|", 3},
        {"a \tb", "width=30", "0 -10 Td|(a) Tj|6 0 Td|60 0 Td|0 0 Td|-66 0 Td|0 -10 Td|(b) Tj|", 4},
        {"\t", "width=30", "0 -10 Td|60 0 Td|0 0 Td|-60 0 Td|", 1},
    });
}

TEST(Text, CountsOnlyWhatWasDrawnWhenItStopsEarly)
{
    // The descent of 1.57 points must fit as well.
    Check({
        {"é\nb", "height=11.5", "", 0},
        {"é\nb", "height=11.6", "0 -10 Td|(\xE9) Tj|", 2},
        {"a\nb", "height=21.6; spacing=1.1", "0 -10 Td|(a) Tj|", 2},
        {"a\nb", "height=21.6", "0 -10 Td|(a) Tj|0 -10 Td|(b) Tj|", 3},
        {"a", "height=-1", "0 -10 Td|(a) Tj|", 1},
        {"ab", "width=5", "", 0},
    });

    OnePage sheet;
    // At size 10 a W is 9.44 wide and can't fit in 9, so drawing stops before the second line, and
    // the i in front of the W is not shown either. The 3 counts "ii" and its line end.
    EXPECT_EQ(sheet.canvas.DrawText("ii\niWi", "x=0; y=0; width=9", sheet.helvetica), 3);
    EXPECT_THAT(sheet.Operators(), testing::EndsWith("|0 -10 Td|(ii) Tj|ET|"));
}

TEST(Text, RefusesBadArguments)
{
    OnePage sheet;
    // An empty text returns before the options are looked at, so the missing x and y don't matter,
    // but the font is checked even earlier.
    EXPECT_EQ(sheet.canvas.DrawText("", {}, sheet.helvetica), 0);
    EXPECT_THAT([&] { sheet.canvas.DrawText("", {}, nullptr); }, Raises(41, "The Font object is empty."));
    EXPECT_EQ(sheet.Operators(), "");

    const std::vector<std::tuple<const char*, int, const char*>> cases{
        {"y=0", 41, "X parameter expected."},
        {"x=0", 41, "Y parameter expected."},
        {"x=0; y=0; rendering=8", 19, "The Rendering value must be between 0 and 7."},
        {"x=0; y=0; alignment=3", 19, "Valid Alignment values are 0 (left), 1 (right) or 2 (center)."},
        {"x=0; y=0; alignment=right", 41,
         "If Alignment is set to 1 (right) or 2 (center), Width must also be specified."},
        {"x=0; y=0", 37, "Character € out of range (font \"Helvetica\")."},
    };
    // The text holds a character that Helvetica lacks in each row, yet just the last row reports
    // it: the options are checked first.
    for (const auto& row : cases)
        EXPECT_THAT([&] { sheet.canvas.DrawText("5 €", std::get<0>(row), sheet.helvetica); },
                    Raises(std::get<1>(row), std::get<2>(row)));

    // A single line takes 98 tabs, and one more is refused with an exception.
    EXPECT_EQ(sheet.canvas.DrawText(std::string(98, '\t'), "x=0; y=0", sheet.helvetica), 98);
    EXPECT_THROW(sheet.canvas.DrawText(std::string(99, '\t'), "x=0; y=0", sheet.helvetica), std::out_of_range);
}

} // namespace
} // namespace pdf
