#pragma once

#include "DataItem.h"

class DcmItem;
class DcmtkArena;

// A sequence item.
class DcmtkItem : public DcmFrmDataStruct::DataItem
{
public:
    DcmtkItem(DcmtkArena& arena, DcmItem* item);

    DcmFrmDataStruct::DataElement* FindElement(uint32_t tag) override;
    size_t GetElementCount() override;
    DcmFrmDataStruct::DataElement* GetElementAt(size_t index) override;

    // Shared with the dataset: the element of `item` with `tag`.
    static DcmFrmDataStruct::DataElement* Find(DcmtkArena& arena, DcmItem* item, uint32_t tag);

private:
    DcmtkArena& m_Arena;
    DcmItem* m_pItem;
};
