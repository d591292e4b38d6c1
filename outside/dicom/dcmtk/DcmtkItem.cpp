#include "DcmtkItem.h"

#include "DcmtkArena.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcitem.h>

DcmtkItem::DcmtkItem(DcmtkArena& arena, DcmItem* item) : m_Arena(arena), m_pItem(item) {}

DcmFrmDataStruct::DataElement* DcmtkItem::Find(DcmtkArena& arena, DcmItem* item, uint32_t tag)
{
    if (item == nullptr)
        return nullptr;
    // DCMTK keeps an item's elements in ascending tag order: the walk stops
    // at the first tag past the one sought instead of running to the end.
    for (DcmObject* object = item->nextInContainer(nullptr); object != nullptr; object = item->nextInContainer(object))
    {
        const uint32_t at = (static_cast<uint32_t>(object->getGTag()) << 16) | object->getETag();
        // An item's list holds elements only (DCMTK's own getElement casts
        // the same way): no run-time check, which cost a quarter of a find.
        if (at == tag)
            return arena.Wrap(static_cast<DcmElement*>(object));
        if (at > tag)
            break;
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
