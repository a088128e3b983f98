/// What the PDF engine's tests share.
#pragma once

#include "pdf/writer/document.h"

#include <gmock/gmock.h>

namespace pdf {

/// The bytes that an object writes, unchanged.
std::string Written(auto&& object)
{
    PdfOutput output;
    object.WriteOut(output);
    return std::string(AsChars(output.View()));
}

inline PdfStream StreamOf(std::string_view bytes)
{
    PdfStream stream;
    stream.Append(bytes);
    return stream;
}

inline std::string Chars(const PdfStream& stream)
{
    return std::string(AsChars(stream.View()));
}

/// Matches a callable that raises the engine's error with that code and text.
inline auto Raises(int code, const std::string& text)
{
    const std::string message = "PDF Object error #" + std::to_string(code) + ": [ " + text + " ]";
    return testing::ThrowsMessage<PdfException>(testing::StrEq(message));
}

/// What the reader adds to the text of its errors with a code other than 51.
inline const std::string kAtOffsetZero = " Offset: 0 (Hex 0)";

inline std::string Deflated(std::string_view bytes)
{
    PdfStream stream = StreamOf(bytes);
    stream.EncodeFlate();
    return Chars(stream);
}

/// The text of a stream object with the right /Length and these further entries.
inline std::string StreamObject(const std::string& entries, const std::string& data)
{
    return "<</Length " + std::to_string(data.size()) + entries + ">>\nstream\n" + data + "\nendstream";
}

inline std::unique_ptr<PdfDocument> Opened(ByteView file)
{
    static const PdfManager manager;
    return manager.OpenDocument({file.begin(), file.end()});
}

inline std::unique_ptr<PdfDocument> Opened(std::string_view file)
{
    return Opened(AsBytes(file));
}

/// A document with one page of 750 x 800 points.
struct OnePage
{
    PdfManager manager;
    std::unique_ptr<PdfDocument> document = manager.CreateDocument();
    PdfPage& page = document->get_Pages().Add(750, 800);
    PdfCanvas& canvas = page.get_Canvas();
    PdfFont* helvetica = document->get_Fonts().get_Item("Helvetica");

    /// The page's operators, with '|' for each line feed.
    std::string Operators() const
    {
        std::string operators = Chars(page.m_pContentsObj->m_objStream);
        std::ranges::replace(operators, '\n', '|');
        return operators;
    }
};

} // namespace pdf
