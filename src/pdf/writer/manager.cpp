#include "pdf/writer/manager.h"

#include "pdf/writer/document.h"

namespace pdf {

std::unique_ptr<PdfDocument> PdfManager::CreateDocument(std::optional<std::string_view> id) const
{
    auto document = std::make_unique<PdfDocument>();
    document->m_pManager = this;
    document->Init(id);
    return document;
}

std::unique_ptr<PdfDocument> PdfManager::OpenDocument(Bytes file) const
{
    auto document = std::make_unique<PdfDocument>();
    document->m_pManager = this;
    document->Open(std::move(file));
    return document;
}

ParamArgument PdfManager::VariantToParam(const std::any& options)
{
    if (!options.has_value())
        return {};
    if (const auto* text = std::any_cast<std::string>(&options))
        return *text;
    if (const auto* text = std::any_cast<const char*>(&options))
        return *text;
    if (const auto* param = std::any_cast<PdfParam*>(&options))
        return *param ? ParamArgument(**param) : ParamArgument();
    AuxException::Throw("Invalid argument. Must be either a valid parameter string or PdfParam object.",
                        PdfErrors::_ERROR_VARTOPARAM);
}

} // namespace pdf
