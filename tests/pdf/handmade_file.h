/// PDF files put together from the text of their objects.
#pragma once

#include "pdf/objects/numbers.h"

#include <vector>

namespace pdf {

/// The objects get the numbers 1, 2, ... and a correct table. The first is the catalog unless `trailer` says otherwise.
inline std::string HandmadeFile(const std::vector<std::string>& objects, const std::string& trailer = "")
{
    const std::string size = std::to_string(objects.size() + 1);
    std::string file = "%PDF-1.4\n";
    std::string table = "xref\n0 " + size + "\n0000000000 65535 f \n";
    for (size_t i = 0; i < objects.size(); ++i)
    {
        table += FormatPadded(std::ssize(file), 10) + " 00000 n \n";
        file += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    return file + table + "trailer\n<</Size " + size + "/Root 1 0 R" + trailer + ">>\nstartxref\n" +
           std::to_string(file.size()) + "\n%%EOF\n";
}

} // namespace pdf
