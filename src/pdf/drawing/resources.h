/// How fonts and images get their names and become known to a page.
#pragma once

#include "pdf/objects/indirect_object.h"

#include <set>

namespace pdf {

/// The names that a document has used for one kind of resource.
using ResourceNames = std::set<std::string>;

/// Adds the first of prefix + 1, prefix + 2, ... that is not in `used`, and returns it.
std::string ClaimResourceName(ResourceNames& used, const std::string& prefix);

/// The resources that `holder` is or has; null if there are none.
const PdfDict* ResourcesOf(const PdfIndirectObj& holder);

/// A page's dictionary of one category of resources, "Font" or "XObject", made if missing and marked for saving.
/// That is `categoryObject` where the page has one, else it lies within the resources that `holder` is or has.
PdfDict& ResourceDictionary(PdfIndirectObj& holder, PdfIndirectObj* categoryObject, const std::string& category);

} // namespace pdf
