#include "UTouchFuncLibBase.h"

#include "UTouchFuncItem.h"

UTouchFuncLibBase::~UTouchFuncLibBase()
{
    for (UTouchFuncItem* item : m_vecItems)
        delete item;
}

void UTouchFuncLibBase::InsertItem(UTouchFuncItem* item)
{
    if (item != nullptr)
        m_vecItems.push_back(item);
}

const UTouchFuncItem* UTouchFuncLibBase::GetItem(int funcId) const
{
    for (const UTouchFuncItem* item : m_vecItems)
        if (item->GetFuncId() == funcId)
            return item;
    return nullptr;
}

int UTouchFuncLibBase::GetAllItems(std::vector<UTouchPresetInfo>& out) const
{
    out.clear();
    for (const UTouchFuncItem* item : m_vecItems)
        if (item->GetFuncId() != UTouchFuncItem::kUnlistedId)
            out.push_back(item->GetPresetInfo());
    return static_cast<int>(out.size());
}

int UTouchFuncLibBase::GetItems(std::vector<UTouchPresetInfo>& out, int probeMask, int statusMask) const
{
    out.clear();
    for (const UTouchFuncItem* item : m_vecItems)
    {
        if (item->GetFuncId() == UTouchFuncItem::kUnlistedId || item->GetParseType() == Parse_Hidden)
            continue;
        if ((probeMask & item->GetProbeAttr()) == 0 || (statusMask & item->GetStatusAttr()) == 0)
            continue;
        out.push_back(item->GetPresetInfo());
    }
    return static_cast<int>(out.size());
}
