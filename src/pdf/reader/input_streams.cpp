// The data of stream objects, and its filters.
#include "pdf/writer/document.h"

namespace pdf {
namespace {

// Turns a stream object in the file into decoded data. ParseStream and ParseShortStream share
// ParseStreamOfAtMost and give the data alone, while ParseOriginalGenericObject gives any object
// and attaches the data if it is a stream. Both routes read the dictionary, then the length and
// the filter names, then the bytes at the shared read position m_dwPtr, and end in Decoded, which
// hands over to ApplyFilters. Looking up indirect entries in between must therefore leave m_dwPtr
// just behind the dictionary.
constexpr size_t kMostFilters = 15;
constexpr const char* kInvalidLength = "Invalid /Length entry in a stream.";

// Empty for null as well as for an object of another kind, so callers can pass on a missing entry
// unchecked.
std::optional<int32_t> WholeNumber(const PdfObject* object)
{
    const auto* number = dynamic_cast<const PdfNumber*>(object);
    return number ? std::optional(Truncate(number->m_fValue)) : std::nullopt;
}

/// Some programs count the line end before "endstream" as data.
ByteView WithoutLineEnd(ByteView data)
{
    // Takes off two bytes at most, in whichever order: data ending in "\n\r\n" keeps its first
    // "\n".
    for (int i = 0; i < 2 && !data.empty() && (data.back() == '\r' || data.back() == '\n'); ++i)
        data = data.first(data.size() - 1);
    return data;
}

} // namespace

PdfStream PdfInput::ParseStream(const PdfRef& ref, int32_t offset)
{
    // No length exceeds SIZE_MAX, so the result is never empty here and can be dereferenced.
    return *ParseStreamOfAtMost(ref, offset, SIZE_MAX);
}

std::optional<PdfStream> PdfInput::ParseShortStream(const PdfRef& ref, size_t longest)
{
    return ParseStreamOfAtMost(ref, 0, longest);
}

std::optional<PdfStream> PdfInput::ParseStreamOfAtMost(const PdfRef& ref, int32_t offset, size_t longest)
{
    const ReadBudget::Operation operation(m_budget);
    std::optional<ObjectId> expected;
    // Only an offset that was looked up is checked against the numbers in the object's header; a
    // caller's own offset is taken as given. If the lookup gives 0 too, no object is read and the
    // missing dictionary raises the error.
    if (offset == 0)
    {
        offset = OffsetOf(ref);
        expected = ref.Id();
    }
    const std::unique_ptr<PdfObject> object = offset != 0 ? ReadObjectAt(offset, kNoKey, expected) : nullptr;
    const auto* dict = dynamic_cast<const PdfDict*>(object.get());
    if (!dict)
        Throw("Stream dictionary not found. ", PdfErrors::_ERROR_INPUT_STREAM);

    const std::optional<int32_t> length = WholeNumber(RemoveRef(dict->GetObjectByName("Length")).get());
    if (!length)
        Throw(dict->Find<PdfRef>("Length") ? "/Length entry could not be obtained from a stream." : kInvalidLength);
    // Decided before any data is read or paid for. A negative length passes through to
    // ReadStreamData, which rejects it.
    if (*length >= 0 && static_cast<size_t>(*length) > longest)
        return std::nullopt;

    const std::vector<std::string> filters = ReadFilterNames(*dict);
    const ByteView data = ReadStreamData(*length);
    // Unfiltered data stays whole, since a line end there may be content. With a filter and no
    // m_pKey, 120 bytes ending in "\r\n" go on as 118.
    return Decoded(filters.empty() || m_pDoc->m_pKey ? data : WithoutLineEnd(data), filters, *dict);
}

std::unique_ptr<PdfObject> PdfInput::ParseOriginalGenericObject(const PdfRef& ref)
{
    const ReadBudget::Operation operation(m_budget);
    const int32_t offset = OffsetOf(ref);
    if (offset == 0)
        Throw("Object cannot be found.");
    std::unique_ptr<PdfObject> object = ReadObjectAt(offset, ref.m_bstrType, ref.Id());
    auto* dict = dynamic_cast<PdfDict*>(object.get());
    // The "s" is the start of "stream"; without it the dictionary is a plain object.
    if (!dict || Current() != 's')
        return object;

    // Without a usable /Length no bytes are taken, and "endstream" has to come next.
    const int32_t length = WholeNumber(RemoveRef(dict->GetObjectByName("Length")).get()).value_or(0);
    const std::vector<std::string> filters = ReadFilterNames(*dict);
    // The result takes over the reference's m_bstrType, its key in a dictionary, so that it can
    // stand in the reference's place.
    auto withStream = std::make_unique<PdfDictWithStream>(ref.m_bstrType);
    withStream->GetStream() = Decoded(ReadStreamData(length), filters, *dict);
    withStream->CopyPointers(*dict);
    return withStream;
}

std::vector<std::string> PdfInput::ReadFilterNames(const PdfDict& dict)
{
    std::vector<std::string> names;
    const auto add = [&names](const PdfObject* object) {
        const auto* name = dynamic_cast<const PdfName*>(object);
        if (!name)
            return;
        // Decoding only some of them would give data that is still encoded.
        if (names.size() == kMostFilters)
            Throw("A stream has more than " + std::to_string(kMostFilters) + " filters.",
                  PdfErrors::_ERROR_INPUT_FILTER);
        names.push_back(name->m_bstrName);
    };

    // /Filter may be one name or an array of names; if it is missing, the list stays empty. The
    // order matters, as ApplyFilters decodes in it and picks parameters by position.
    const std::unique_ptr<PdfObject> filter = RemoveRef(dict.GetObjectByName("Filter"));
    add(filter.get());
    if (const auto* array = dynamic_cast<const PdfArray*>(filter.get()))
        for (const auto& item : *array)
            add(item.get());
    return names;
}

/// The stream's entries for its filters' parameters, fetched where they are objects of their own.
PdfDict PdfInput::ReadDecodeParameters(const PdfDict& dict)
{
    PdfDict entries;
    for (const char* key : {"DecodeParms", "DP"})
    {
        std::unique_ptr<PdfObject> parameters = RemoveRef(dict.GetObjectByName(key));
        if (auto* array = dynamic_cast<PdfArray*>(parameters.get()))
            for (int64_t i = 0; array->GetObject(i); ++i)
                array->Replace(i, RemoveRef(array->GetObject(i)));
        if (parameters)
            entries.Add(std::move(parameters));
    }
    return entries;
}

/// Reads from "stream" to "endstream".
ByteView PdfInput::ReadStreamData(int32_t length)
{
    ParseNextWordNoWhiteSpace("stream");
    // At most one "\r" and one "\n" are skipped, because whatever follows belongs to the data.
    Accept('\r');
    Accept('\n');

    const ByteView rest = m_szBuffer.subspan(m_dwPtr);
    // Must precede the cast and first(), which has undefined behaviour beyond the end: a length of
    // 500 with 300 bytes left ends here.
    if (length < 0 || length > std::ssize(rest))
        Throw(kInvalidLength);
    const ByteView data = rest.first(static_cast<size_t>(length));
    m_budget.Spend(data.size());
    m_dwPtr += data.size();
    ParseNextWord("endstream");
    return data;
}

PdfStream PdfInput::Decoded(ByteView data, std::span<const std::string> filters, const PdfDict& dict)
{
    PdfStream stream;
    // ApplyFilters counts on this hold and releases it once the first filter has replaced the
    // data.
    m_budget.Hold(data.size());
    stream.Set(data);
    const PdfDict parameters = ReadDecodeParameters(dict);
    ApplyFilters(stream, filters, &parameters);
    return stream;
}

void PdfInput::ApplyFilters(PdfStream& stream, std::span<const std::string> filters, const PdfDict* dict)
{
    // Empty data returns before the filter names are looked at, so even an unsupported filter
    // raises no error.
    if (stream.get_Length() == 0)
        return;
    const ReadBudget::Operation operation(m_budget);
    for (size_t i = 0; i < filters.size(); ++i)
    {
        if (filters[i] != "FlateDecode" && filters[i] != "Fl")
            Throw("Filter " + filters[i] + " not supported.", PdfErrors::_ERROR_INPUT_FILTER);
        // In two steps, because what was inflated counts even if the predictor drops it.
        const size_t encoded = stream.get_Length();
        if (!stream.DecodeFlateWithin(m_budget.DecodableBytes()))
            ReadBudget::ThrowUsedUp();
        m_budget.CountDecoded(stream.Capacity());
        // What the first filter took was read from the file, what a later one took was decoded.
        if (i == 0)
            m_budget.Release(encoded);
        else
            m_budget.ReleaseDecoded(encoded);
        // The predictor's working memory is held only while it runs.
        const size_t rows = stream.UnpredictingMemory(i, dict);
        m_budget.Hold(rows);
        stream.Unpredict(i, dict);
        m_budget.Release(rows);
    }
}

} // namespace pdf
