/// The one exception of the PDF engine, and the helper that words its message.
#pragma once

#include "pdf/objects/error_codes.h"

#include <stdexcept>
#include <string>

namespace pdf {

/// The engine's own errors carry their code in the message alone; both fields stay 0.
class PdfException : public std::runtime_error
{
public:
    explicit PdfException(const std::string& text) : runtime_error(text) {}
    PdfException(const std::string& text, int32_t code) : runtime_error(text), m_nCode(code) {}
    PdfException(const std::string& text, float width) : runtime_error(text), m_fWidth(width) {}
    PdfException(PdfErrors code, float width);

    float m_fWidth = 0;
    int32_t m_nCode = 0;
};

class AuxException
{
public:
    static constexpr int32_t kNoOffset = -1;

    /// Throws "PDF Object error #<code>: [ <text> ]".
    [[noreturn]] static void Throw(const std::string& text, PdfErrors code = {});
    /// The same, with a position in a file added to the text.
    [[noreturn]] static void Throw(const std::string& text, PdfErrors code, int32_t offset);
};

} // namespace pdf
