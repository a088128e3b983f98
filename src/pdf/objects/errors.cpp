/*
 * Builds the engine's exceptions and words their messages.
 */
#include "pdf/objects/errors.h"

#include "pdf/objects/numbers.h"

namespace pdf {

PdfException::PdfException(PdfErrors code, float width)
    : runtime_error("PDF exception"), m_fWidth(width), m_nCode(static_cast<int32_t>(code))
{}

void AuxException::Throw(const std::string& text, PdfErrors code)
{
    // For this code the text is the whole message, without number or brackets.
    if (code == PdfErrors::_ERROR_PREVIEW_PARSE)
        throw PdfException(text);
    throw PdfException("PDF Object error #" + std::to_string(static_cast<int32_t>(code)) + ": [ " + text + " ]");
}

void AuxException::Throw(const std::string& text, PdfErrors code, int32_t offset)
{
    if (offset == kNoOffset)
        Throw(text, code);
    // Offset 26 adds " Offset: 26 (Hex 1a)" before the other overload wraps the text.
    Throw(text + " Offset: " + std::to_string(offset) + " (Hex " + FormatHex(static_cast<uint32_t>(offset)) + ")",
          code);
}

} // namespace pdf
