/// What the page and font collections share: a view of one of the document's lists, counted from 1.
#pragma once

#include "pdf/objects/errors.h"

#include <memory>
#include <vector>

namespace pdf {

template <class Item>
class NumberedList
{
public:
    using Items = std::vector<std::unique_ptr<Item>>;

    int32_t get_Count() const { return static_cast<int32_t>(m_items->size()); }

    Item& get_Item(int32_t index) const
    {
        if (index < 1 || index > get_Count())
            AuxException::Throw("Index out of range.", PdfErrors::_ERROR_OUTOFRANGE);
        return *(*m_items)[index - 1];
    }

    typename Items::const_iterator begin() const { return m_items->begin(); }
    typename Items::const_iterator end() const { return m_items->end(); }

protected:
    explicit NumberedList(const Items& items) : m_items(&items) {}

private:
    const Items* m_items;
};

} // namespace pdf
