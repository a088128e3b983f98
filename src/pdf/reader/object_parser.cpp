/*
 * Reads the value at the tokenizer's position by recursive descent, building a tree of objects.
 * ParseObject charges each value to the shared budget, and ParseAnyObject picks the reader by the
 * opening delimiter; arrays and dictionaries call ParseObject again for what they hold. The
 * readers share one position, which must stand on the value's first byte when ParseObject is
 * called. Running out of bytes or budget ends the reading with an exception, so loops here need no
 * check of their own for the end of the file.
 */
#include "pdf/reader/object_parser.h"

#include "pdf/objects/numbers.h"

#include <algorithm>
#include <numeric>

namespace pdf {
namespace {

bool IsOctalDigit(int32_t character)
{
    return character >= '0' && character <= '7';
}

bool IsKeyword(const PdfObject& object, std::string_view word)
{
    const auto* keyword = dynamic_cast<const PdfOther*>(&object);
    return keyword && keyword->m_bstrValue == word;
}

/// Like adding the entries one by one, so the last of a key stays, but without searching the dictionary for each.
void AddEntries(PdfDict& dict, PdfObjectList::Items entries)
{
    std::vector<size_t> byKey(entries.size());
    std::iota(byKey.begin(), byKey.end(), 0);
    // The sort is stable, so entries with equal keys stay in file order and the last of each run
    // is the one to keep. For /A 1 /B 2 /A 3 the order is 0, 2, 1, and entry 0 is dropped.
    std::ranges::stable_sort(byKey, {}, [&entries](size_t i) -> const Key& { return entries[i]->m_bstrType; });
    for (size_t i = 0; i + 1 < byKey.size(); ++i)
        if (entries[byKey[i]]->m_bstrType == entries[byKey[i + 1]]->m_bstrType)
            entries[byKey[i]].reset();
    for (auto& entry : entries)
        if (entry)
            dict.Append(std::move(entry));
}

/// An entry's place in the order of keys and in the list of entries, which the dictionary holds until it is made.
constexpr size_t kPlaceWhileAdding = sizeof(size_t) + 3 * sizeof(std::unique_ptr<PdfObject>);
/// The block of a FileText's two texts.
constexpr size_t kTextsMemory = AllocatedMemory(2 * sizeof(std::string));

} // namespace

std::unique_ptr<PdfObject> ObjectParser::ParseObject(const Key& key, size_t depth)
{
    // Checked before anything is read, as each level of nesting is a further level of recursion.
    ReadBudget::CheckDepth(depth);
    m_budget.Spend(ReadBudget::kObjectCost);
    // The value's copy of its key may be made first, and is held before.
    const size_t keyMemory = key.Memory();
    m_budget.Hold(keyMemory);
    std::unique_ptr<PdfObject> object = ParseAnyObject(key, depth);
    // The values in an array or a dictionary have been counted on their own.
    const size_t memory = ReadBudget::OwnMemory(*object);
    // OwnMemory counts the key too, so only the rest is held: with 40 bytes held for the key and
    // 150 in all, 110 more. The minimum keeps the unsigned difference from wrapping.
    m_budget.Hold(memory - std::min(memory, keyMemory));
    return object;
}

std::unique_ptr<PdfObject> ObjectParser::ParseAnyObject(const Key& key, size_t depth)
{
    if (Accept('/'))
        return ParseName(key);
    if (Accept('('))
        return ParseString(key);
    if (Accept('['))
        return ParseArray(key, depth);
    if (!Accept('<'))
        return ParseNumberEtc(key);
    // One '<' is already consumed here, so a second one means a dictionary, and anything else is
    // the first character of a hexadecimal string.
    if (Accept('<'))
        return ParseDict(key, depth);
    return ParseBinaryString(key);
}

std::unique_ptr<PdfDict> ObjectParser::ParseDict(const Key& key, size_t depth)
{
    PdfObjectList::Items entries;
    for (SkipWhite(); !Accept('>'); SkipWhite())
    {
        std::unique_ptr<PdfObject> first = ParseObject(kNoKey, depth + 1);
        if (m_bIgnoreDef && IsKeyword(*first, "def"))
            continue;
        const auto* name = dynamic_cast<const PdfName*>(first.get());
        if (!name)
            Throw("A dictionary entry must start with a name.");
        const std::string* fileText = name->m_fileText.For(name->m_bstrName);
        ReadBudget::WhileMaking making(m_budget);
        making.Hold(Key::MemoryFor(name->m_bstrName.size() + (fileText ? fileText->size() : 0)));
        const Key entryKey = fileText ? Key(name->m_bstrName, *fileText) : Key(name->m_bstrName);
        // The name lives on as the key, and the key in the value.
        m_budget.Release(ReadBudget::OwnMemory(*first));
        // name and fileText point into this object and dangle from here on, so entryKey has to be
        // made before.
        first.reset();
        entries.push_back(ParseObject(entryKey, depth + 1));
        m_budget.Hold(kPlaceWhileAdding);
    }
    if (!Accept('>'))
        Throw("Unexpected '>' character.");
    SkipWhite();

    auto dict = std::make_unique<PdfDict>(key);
    // Taken before the move, which leaves no count to rely on.
    const size_t count = entries.size();
    AddEntries(*dict, std::move(entries));
    m_budget.Release(count * kPlaceWhileAdding);
    return dict;
}

std::unique_ptr<PdfArray> ObjectParser::ParseArray(const Key& key, size_t depth)
{
    auto array = std::make_unique<PdfArray>(key);
    // The array is made before its values, and counted as a whole after them.
    ReadBudget::WhileMaking making(m_budget);
    making.Hold(AllocatedMemory(sizeof(PdfArray)));
    // ParseString leaves the white space after a string unread, so it is skipped before each look
    // for the bracket.
    for (SkipWhite(); !Accept(']'); SkipWhite())
        array->Add(ParseObject(kNoKey, depth + 1));
    SkipWhite();
    return array;
}

std::unique_ptr<PdfString> ObjectParser::ParseString(const Key& key)
{
    // Steps back to the opening delimiter, which the caller has consumed, so that the file's text
    // includes it.
    const size_t start = m_dwPtr - 1;
    auto string = std::make_unique<PdfString>(key);
    ReadBudget::WhileMaking making(m_budget);
    bool carriageReturn = false;
    size_t openParentheses = 0;
    // While an inner parenthesis is open, ')' is not tried as the end but falls to the body, which
    // counts it and keeps it: (a(b)c) gives a(b)c. So the count is above zero whenever it is
    // lowered.
    while (openParentheses > 0 || !Accept(')'))
    {
        if (Current() == '(')
            ++openParentheses;
        else if (Current() == ')')
            --openParentheses;

        // Looked at before AcceptLineEnd consumes it. One after a backslash does not count, since
        // ReadEscape takes it.
        carriageReturn = carriageReturn || Current() == '\r';
        making.HoldGrowth(*string);
        if (AcceptLineEnd())
            string->AppendChar('\n');
        else if (!Accept('\\'))
            string->AppendChar(Take());
        else if (const std::optional<uint8_t> escaped = ReadEscape())
            string->AppendChar(*escaped);
    }
    // A line end is one line feed, yet some readers keep a carriage return.
    string->TestForAnsi();
    return carriageReturn ? WithText(std::move(string), start, making) : std::move(string);
}

bool ObjectParser::AcceptLineEnd()
{
    // Both characters are tried, in this order, so CR LF is one line end, while LF CR is two.
    const bool carriageReturn = Accept('\r');
    return Accept('\n') || carriageReturn;
}

/// The byte that the characters after a backslash stand for; nothing where they only join two lines.
std::optional<uint8_t> ObjectParser::ReadEscape()
{
    if (AcceptLineEnd())
        return std::nullopt;
    if (IsOctalDigit(Current()))
        return ReadOctal();

    constexpr std::string_view kLetters = "nrtbf";
    constexpr std::string_view kMeanings = "\n\r\t\b\f";
    const uint8_t byte = Take();
    const size_t letter = kLetters.find(static_cast<char>(byte));
    // A character without a special meaning stands for itself, which covers \( and \) and the
    // backslash; the parentheses taken here are not counted by ParseString.
    return letter == std::string_view::npos ? byte : static_cast<uint8_t>(kMeanings[letter]);
}

uint8_t ObjectParser::ReadOctal()
{
    constexpr int kMostDigits = 3;
    int value = 0;
    for (int digits = 0; digits < kMostDigits && IsOctalDigit(Current()); ++digits)
        value = 8 * value + (Take() - '0');
    // Three digits reach 511, and the cast keeps the low eight bits: \101 gives 65, \400 gives 0.
    return static_cast<uint8_t>(value);
}

std::unique_ptr<PdfString> ObjectParser::WithText(std::unique_ptr<PdfString> string, size_t start,
                                                  ReadBudget::WhileMaking& making) const
{
    const std::string_view fileText = AsChars(m_szBuffer.subspan(start, m_dwPtr - start));
    making.Hold(kTextsMemory + AllocatedMemory(fileText.size() + 1) + AllocatedMemory(string->get_Length() + 1));
    FileText text(fileText, AsChars(string->View()));
    // The text is copied from the string's bytes above, before they are moved away.
    return std::make_unique<PdfStringWithText>(std::move(*string), std::move(text));
}

std::unique_ptr<PdfString> ObjectParser::ParseBinaryString(const Key& key)
{
    const size_t start = m_dwPtr - 1;
    auto string = std::make_unique<PdfString>(key);
    ReadBudget::WhileMaking making(m_budget);
    bool onlyDigits = true;
    std::optional<uint8_t> high;
    while (true)
    {
        // SkipWhite would not do here, as it takes '%' for the start of a comment.
        while (IsWhitespace(Current()))
            Next();
        if (Accept('>'))
            break;
        const std::optional<int> digit = HexDigitValue(static_cast<char32_t>(Take()));
        // Tests whether there is a digit, not its value, so 0 counts as one.
        onlyDigits = onlyDigits && digit;
        making.HoldGrowth(*string);
        if (!high)
            high = static_cast<uint8_t>(digit.value_or(0));
        else
        {
            string->AppendChar(static_cast<uint8_t>(16 * *high + digit.value_or(0)));
            high.reset();
        }
    }
    // An odd last digit is a high one, with 0 as its low half: <4A 6> gives the bytes 0x4A and
    // 0x60.
    if (high)
    {
        making.HoldGrowth(*string);
        string->AppendChar(static_cast<uint8_t>(16 * *high));
    }

    // Readers differ on what another character stands for.
    std::unique_ptr<PdfString> read = onlyDigits ? std::move(string) : WithText(std::move(string), start, making);
    // Only after WithText, whose text runs up to the current position and should end with the '>'.
    SkipWhite();
    read->TestForAnsi();
    return read;
}

std::unique_ptr<PdfName> ObjectParser::ParseName(const Key& key)
{
    const size_t start = m_dwPtr;
    while (!AtTokenEnd())
        Next();
    const std::string_view bytes = AsChars(m_szBuffer.subspan(start, m_dwPtr - start));
    // A dictionary reads the value right after its name, and ParseAnyObject looks for a delimiter
    // without skipping white space. The view above stays valid, as only the position moves.
    SkipWhite();
    ReadBudget::WhileMaking making(m_budget);
    making.Hold(AllocatedMemory(NameSizeAtMost(bytes) + 1));
    NameReading reading = ReadName(bytes);
    if (reading.ambiguous)
        making.Hold(kTextsMemory + AllocatedMemory(bytes.size() + 1) + AllocatedMemory(reading.name.size() + 1));
    // Made before the next line moves reading.name into the object.
    FileText fileText = reading.ambiguous ? FileText(bytes, reading.name) : FileText();
    return std::make_unique<PdfName>(key, std::move(reading.name), std::move(fileText));
}

} // namespace pdf
