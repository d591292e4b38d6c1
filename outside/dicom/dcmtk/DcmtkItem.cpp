#include "DcmtkItem.h"

#include "DcmtkArena.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcelem.h>
#include <dcmtk/dcmdata/dcitem.h>

DcmtkItem::DcmtkItem(DcmtkArena& arena, DcmItem* item) : m_Arena(arena), m_pItem(item) {}

namespace
{
uint32_t TagOf(const DcmObject* object)
{
    return (static_cast<uint32_t>(object->getGTag()) << 16) | object->getETag();
}
} // namespace

DcmFrmDataStruct::DataElement* DcmtkItem::Find(DcmtkArena& arena, DcmItem* item, uint32_t tag)
{
    if (item == nullptr)
        return nullptr;
    // DCMTK keeps an item's elements in ascending tag order: the walk stops
    // at the first tag past the one sought instead of running to the end,
    // and starts after the last look-up's mark when that lies below.
    DcmtkArena::FindMark& mark = arena.LastFind();
    DcmObject* object = nullptr;
    if (mark.item == item && mark.object != nullptr && tag > mark.tag)
    {
        // DCMTK finds the mark in the list by address alone and gives its
        // successor, or nothing when the list no longer holds it (or it is
        // the last): only a mark the list holds is read, and it must still
        // carry its tag (another element may have taken its address).
        object = item->nextInContainer(mark.object);
        if (object != nullptr && TagOf(mark.object) != mark.tag)
            object = nullptr;
    }
    if (object == nullptr)
        object = item->nextInContainer(nullptr);
    for (; object != nullptr; object = item->nextInContainer(object))
    {
        const uint32_t at = TagOf(object);
        if (at > tag)
            break;
        mark = DcmtkArena::FindMark{item, object, at};
        // An item's list holds elements only (DCMTK's own getElement casts
        // the same way): no run-time check, which cost a quarter of a find.
        if (at == tag)
            return arena.Wrap(static_cast<DcmElement*>(object));
    }
    return nullptr;
}

DcmFrmDataStruct::DataElement* DcmtkItem::FindElement(uint32_t tag)
{
    return Find(m_Arena, m_pItem, tag);
}

size_t DcmtkItem::GetElementCount()
{
    return m_pItem->card();
}

DcmFrmDataStruct::DataElement* DcmtkItem::GetElementAt(size_t index)
{
    if (index >= GetElementCount())
        return nullptr;
    return m_Arena.Wrap(m_pItem->getElement(static_cast<unsigned long>(index)));
}
