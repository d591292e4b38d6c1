#pragma once

#include "ZufGuiExport.h"

#include <vector>

class UListItem;

// The source of a delay-time list: the user of the list derives it to hand
// out the records of its own data. The list holds one empty placeholder
// row per record; FillIndexMap gives each placeholder the key of its record
// (UListItem::SetIndexData) and ConvertItem fills a placeholder when the
// row is first shown.
class ZUF_GUI_EXPORT UAbstractListViewDataConvertStrategy
{
public:
    UAbstractListViewDataConvertStrategy() = default;
    UAbstractListViewDataConvertStrategy(const UAbstractListViewDataConvertStrategy&) = delete;
    UAbstractListViewDataConvertStrategy& operator=(const UAbstractListViewDataConvertStrategy&) = delete;
    virtual ~UAbstractListViewDataConvertStrategy();

    virtual void FillIndexMap(std::vector<UListItem*>& items) = 0;
    virtual bool IsEmpty() = 0;
    virtual void Clear() = 0;
    virtual int GetItemSize() = 0;
    virtual void ConvertItem(long long indexData, UListItem* item) = 0;
    virtual void OnItemInserted(UListItem* item) = 0;
    virtual void OnItemRemoved(long long indexData) = 0;
};
