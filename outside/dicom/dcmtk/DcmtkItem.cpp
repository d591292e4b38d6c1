#include "DcmtkItem.h"

#include "DcmtkArena.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcitem.h>

DcmtkItem::DcmtkItem(DcmtkArena& arena, DcmItem* item) : m_Arena(arena), m_pItem(item) {}

DcmFrmDataStruct::DataElement* DcmtkItem::Find(DcmtkArena& arena, DcmItem* item, uint32_t tag)
{
    if (item == nullptr)
        return nullptr;
    DcmElement* element = nullptr;
    const DcmTagKey key(static_cast<Uint16>(tag >> 16), static_cast<Uint16>(tag & 0xFFFF));
    if (item->findAndGetElement(key, element, OFFalse).bad())
        return nullptr;
    return arena.Wrap(element);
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
