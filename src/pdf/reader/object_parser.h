/// Reads direct objects: names, strings, arrays and dictionaries, besides what the tokenizer reads.
#pragma once

#include "pdf/objects/containers.h"
#include "pdf/objects/string_value.h"
#include "pdf/reader/tokenizer.h"

namespace pdf {

/// `key` becomes the key of the object read; `depth` is the number of arrays and dictionaries around it.
class ObjectParser : public Tokenizer
{
public:
    using Tokenizer::Tokenizer;

    std::unique_ptr<PdfObject> ParseObject(const Key& key = kNoKey, size_t depth = 0);

    // These start after the opening delimiter.
    std::unique_ptr<PdfDict> ParseDict(const Key& key, size_t depth = 0);
    std::unique_ptr<PdfArray> ParseArray(const Key& key, size_t depth = 0);
    std::unique_ptr<PdfString> ParseString(const Key& key);
    std::unique_ptr<PdfString> ParseBinaryString(const Key& key);
    std::unique_ptr<PdfName> ParseName(const Key& key);

    bool m_bIgnoreDef = false; ///< Skip the keyword "def" where a dictionary's key is expected.

private:
    std::unique_ptr<PdfObject> ParseAnyObject(const Key& key, size_t depth);
    std::optional<uint8_t> ReadEscape();
    uint8_t ReadOctal();
    bool AcceptLineEnd();
    /// The string with the file's text from `start` to here.
    std::unique_ptr<PdfString> WithText(std::unique_ptr<PdfString> string, size_t start,
                                        ReadBudget::WhileMaking& making) const;
};

} // namespace pdf
