/// The ordered list of values that dictionaries and arrays are made of.
#pragma once

#include "pdf/objects/object.h"

#include <vector>

namespace pdf {

class PdfIndirectObj;

/// Owns its entries. A pointer to an entry is valid until that entry is removed or replaced.
class PdfObjectList : public PdfObject
{
public:
    using Items = std::vector<std::unique_ptr<PdfObject>>;

    PdfObjectList() : PdfObject(pdfNull, kNoKey) {}

    /// Appends the value, after removing an entry with the same key.
    void Add(std::unique_ptr<PdfObject> value);
    /// Adds a new `Value(arguments...)` and returns it.
    template <class Value, class... Arguments>
    Value& Emplace(Arguments&&... arguments)
    {
        auto value = std::make_unique<Value>(std::forward<Arguments>(arguments)...);
        Value& added = *value;
        Add(std::move(value));
        return added;
    }
    /// Appends the value whatever its key, without searching the list.
    void Append(std::unique_ptr<PdfObject> value) { m_arrItems.push_back(std::move(value)); }
    /// Throws std::out_of_range outside the list.
    void Replace(int64_t index, std::unique_ptr<PdfObject> value) { m_arrItems.at(index) = std::move(value); }
    /// Inserts before that position whatever the key; where there is no such position it is Add.
    void Insert(std::unique_ptr<PdfObject> value, int64_t before);

    size_t get_Size() const { return m_arrItems.size(); }
    Items::const_iterator begin() const { return m_arrItems.begin(); }
    Items::const_iterator end() const { return m_arrItems.end(); }

    // These give null where there is no such entry.
    PdfObject* GetObject(int64_t index) const;
    PdfObject* GetObjectByName(std::string_view name) const;
    /// Also null if the entry is of another kind.
    template <class Value>
    Value* Find(std::string_view name) const
    {
        return dynamic_cast<Value*>(GetObjectByName(name));
    }

    // Each removes the first entry that matches, if any.
    void RemoveByName(const Key& name);
    bool RemoveReference(const PdfIndirectObj* target);
    void RemoveRef(int32_t objNum, int32_t genNum);
    void RemoveLast();
    /// Throws std::out_of_range outside the list.
    void RemoveByIndex(int64_t index);

    /// Takes the other's kind, key and origin, and appends copies of its entries.
    void CopyItems(const PdfObjectList& other);
    /// Replaces the entries by the other's entries themselves, which leaves the other empty.
    void CopyPointers(PdfObjectList& other);
    void ClearPointers() { m_arrItems.clear(); }

    /// Writes the entries with nothing between them.
    void WriteOut(PdfOutput& output) const override;
    /// Null: only dictionaries and arrays can be copied.
    std::unique_ptr<PdfObject> Copy() const override { return nullptr; }

    PdfIndirectObj* m_pParent = nullptr; ///< The object that this list is part of, where that is known.
    bool m_bTerminate = false;           ///< A line feed follows the closing delimiter.

protected:
    PdfObjectList(enumType type, Key key) : PdfObject(type, std::move(key)) {}

private:
    bool RemoveAt(Items::const_iterator position);

    Items m_arrItems;
};

} // namespace pdf
