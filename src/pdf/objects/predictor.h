/// Undoes the TIFF and PNG predictors that Flate data may have been prepared with.
#pragma once

#include "pdf/objects/stream.h"

namespace pdf {

class PdfStreamPredictor
{
public:
    static constexpr int32_t kNone = 1;
    static constexpr int32_t kTiff = 2;
    static constexpr int32_t kFirstPng = 10; ///< From here on each row begins with a byte that names its PngFilter.

    enum class PngFilter : uint8_t
    {
        None,
        Sub,
        Up,
        Average,
        Paeth,
    };

    static bool IsInForce(int32_t value) { return value == kTiff || value >= kFirstPng; }

    /// Reads `strA` from its cursor on. A row has `widthA` pixels of `nCompsA` samples of `nBitsA` bits; values that
    /// give no row or an absurd one raise an error.
    PdfStreamPredictor(PdfStream& strA, int32_t predictorA, int32_t widthA, int32_t nCompsA, int32_t nBitsA);

    /// Decodes the next row; false at the end of the data. Under a predictor a row that is cut short is dropped.
    bool getNextLine();
    /// The next decoded byte, or PdfStream::kEnd.
    int32_t getChar();

private:
    void UndoPng(PngFilter filter);
    void UndoTiff();

    PdfStream& str;
    int32_t predictor;
    size_t nComps = 0; ///< Samples in a pixel.
    size_t nBits = 0;  ///< Bits in a sample.
    size_t nVals = 0;  ///< Samples in a row.
    Bytes predLine;
    Bytes m_lineAbove;
    size_t predIdx = 0; ///< The byte of predLine to hand out next.
};

} // namespace pdf
