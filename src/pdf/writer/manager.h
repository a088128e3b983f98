/// The engine's factory for documents and parameter sets.
#pragma once

#include "pdf/drawing/param.h"
#include "pdf/objects/text.h"

#include <any>
#include <memory>
#include <optional>

namespace pdf {

class PdfDocument;

class PdfManager
{
public:
    /// An initialised document; see PdfDocument::Init.
    std::unique_ptr<PdfDocument> CreateDocument(std::optional<std::string_view> id = std::nullopt) const;
    /// The document in the bytes of a file; see PdfDocument::Open.
    std::unique_ptr<PdfDocument> OpenDocument(Bytes file) const;

    static PdfParam CreateParam(std::string_view paramString = {}) { return PdfParam(paramString); }

    /// For options whose type is known only at run time: nothing, a text, or a pointer to a PdfParam.
    static ParamArgument VariantToParam(const std::any& options);
};

} // namespace pdf
