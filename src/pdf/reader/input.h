/// The reader of an existing file. PdfDocument::Open makes one, and it fills that document.
#pragma once

#include "pdf/drawing/pages.h"
#include "pdf/drawing/resources.h"
#include "pdf/reader/object_parser.h"
#include "pdf/writer/xref.h"

#include <map>

namespace pdf {

/// Reads files with classic cross-reference tables, and decrypts nothing. Whatever the bytes are, each operation ends
/// in bounded time and memory (see ReadBudget), with a result or a PdfException.
class PdfInput : public ObjectParser
{
public:
    /// The streams that have been read while resolving references, so that each is decoded only once.
    using StreamList = std::map<ObjectId, std::unique_ptr<PdfObject>>;

    /// The bytes are not copied. Without any, nothing can be parsed.
    PdfInput(ByteView bytes, PdfDocument& document) : ObjectParser(bytes), m_pDoc(&document) {}
    explicit PdfInput(PdfDocument& document) : PdfInput({}, document) {}

    /// The file is held in memory, so there is nothing to release.
    void Close() {}

    // The frame of the file: input.cpp and input_xref.cpp.

    /// The version, the cross-reference tables and the catalog. The pages are read later.
    void Parse();
    void ParsePDFVersion();
    void ParseXRef();
    void ParseCatalog();
    void ParseInfoDict(const PdfDict& info);

    /// What a reference points to, whatever its kind; PdfNull if the file has no such object. Any other object is
    /// copied and must be of the kind `type`, unless that is pdfNull.
    std::unique_ptr<PdfObject> RemoveRef(const PdfObject* object, enumType type = pdfNull);
    /// If the attribute refers to an array, puts that array in its place, where it can be changed with its owner.
    /// Gives the attribute if it is then an array.
    PdfArray* InlineArray(PdfIndirectObj& owner, std::string_view name);

    // The page tree: input_pages.cpp.

    /// Only the first call that succeeds reads anything.
    void ParseAllPages();
    void ParsePages(const PdfRef* root, PageAncestors& ancestors);
    void ParseResources(PdfPage& page, const PageAncestors& ancestors);
    /// Makes the names of the fonts and images that the page's forms use known to the document.
    void ParseXObjects(const PdfPage& page);
    void ParseXObject(const PdfRef& ref);

    // Streams: input_streams.cpp.

    /// The decoded data of the stream object `ref`, or of the one at `offset` if that is not 0.
    PdfStream ParseStream(const PdfRef& ref, int32_t offset = 0);
    /// The same for a stream whose data is at most `longest` bytes before decoding; none for a longer one.
    std::optional<PdfStream> ParseShortStream(const PdfRef& ref, size_t longest);
    /// Decodes in place; only Flate is supported. `dict` holds the parameters of the predictors.
    void ApplyFilters(PdfStream& stream, std::span<const std::string> filters, const PdfDict* dict);
    /// The object as the file has it; a stream object comes as a PdfDictWithStream with its data decoded.
    std::unique_ptr<PdfObject> ParseOriginalGenericObject(const PdfRef& ref);

    // Whole objects, with what they refer to: input_copies.cpp.

    std::unique_ptr<PdfObject> ParseGenericObject(const PdfRef& ref, int32_t level, StreamList& streams);
    /// Replaces references by what they point to, down to level 30.
    void RemoveAllRefsFromObject(PdfObject& object, int32_t level, StreamList& streams);
    /// The decoded data of the first `limit` external objects that the pages list, in page order.
    std::vector<Bytes> ReadXObjects(const PdfPages& pages, size_t limit);

private:
    int32_t OffsetOf(const PdfRef& ref) const;
    /// Raises an error if the object's header names other numbers than `expected`.
    std::unique_ptr<PdfObject> ReadObjectAt(int32_t offset, const Key& key = kNoKey,
                                            std::optional<ObjectId> expected = std::nullopt);
    PdfIndirectObj* RegisterDictionary(const PdfRef& ref, enumIndirectType type);
    /// The document's object for the value, which counts as kept.
    PdfIndirectObj& Register(enumIndirectType type, ObjectId id, const PdfObject& value);
    PdfIndirectObj& RequireDictionary(const PdfRef& ref, enumIndirectType type, const std::string& ifMissing);

    std::unique_ptr<PdfDict> ReadXRefSection(std::vector<PdfXRefEntry>& entries);
    bool AtObjectHeader();
    void ReadXRefSubsection(int32_t firstNumber, std::vector<PdfXRefEntry>& entries);
    PdfXRefEntry ReadXRefEntry();

    void ReadInnerNode(PdfIndirectObj& node, PageAncestors& ancestors);
    void ReadPage(const PdfIndirectObj& node, const PageAncestors& ancestors);
    const PdfDict* FindResources(PdfPage& page, const PageAncestors& ancestors);
    const PdfDict* FindCategory(const PdfDict& resources, std::string_view category, PdfIndirectObj*& ownObject);
    void ReserveNames(const PdfDict* category, ResourceNames& names);

    std::vector<std::string> ReadFilterNames(const PdfDict& dict);
    PdfDict ReadDecodeParameters(const PdfDict& dict);
    std::optional<PdfStream> ParseStreamOfAtMost(const PdfRef& ref, int32_t offset, size_t longest);
    ByteView ReadStreamData(int32_t length);
    PdfStream Decoded(ByteView data, std::span<const std::string> filters, const PdfDict& dict);

    std::unique_ptr<PdfObject> Resolve(const PdfRef& ref, int32_t level, StreamList& streams);
    std::unique_ptr<PdfObject> PaidCopy(const PdfObject& object);
    std::unique_ptr<PdfObject> ResolveResources(const PdfPage& page);

    PdfDocument* m_pDoc;
    bool m_bParseAllPagesCalled = false;
    std::set<ObjectId> m_pageTreeNodes;
    std::set<std::pair<const PdfDict*, const ResourceNames*>> m_reservedCategories;
};

} // namespace pdf
