#include "UTouchGroupFuncItem.h"

UTouchGroupFuncItem::UTouchGroupFuncItem(const std::string& caption, int statusAttr, int probeAttr)
    : UTouchFuncItem(kGroupFuncId, TouchGroupFuncItem, nullptr, 0, statusAttr, probeAttr, true, Parse_Normal),
      m_strCaption(caption)
{
}

UTouchGroupFuncItem::~UTouchGroupFuncItem()
{
    for (UTouchFuncItem* item : m_vecItems)
        delete item;
}

void UTouchGroupFuncItem::InsertItem(UTouchFuncItem* item)
{
    if (item != nullptr)
        m_vecItems.push_back(item);
}

UTouchFuncItem* UTouchGroupFuncItem::GetTouchFuncItem(int index) const
{
    return index >= 0 && index < GetFuncIdNum() ? m_vecItems[static_cast<size_t>(index)] : nullptr;
}
