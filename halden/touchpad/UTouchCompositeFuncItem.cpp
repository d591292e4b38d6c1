#include "UTouchCompositeFuncItem.h"

#include "UTouchElementFuncItem.h"

UTouchCompositeFuncItem::UTouchCompositeFuncItem(int funcId, const std::string& caption, int statusAttr,
                                                 int probeAttr)
    : UTouchFuncItem(funcId, kCompositeTouchType, nullptr, 0, statusAttr, probeAttr, true, Parse_Normal),
      m_strCaption(caption)
{
}

UTouchCompositeFuncItem::~UTouchCompositeFuncItem()
{
    for (UTouchElementFuncItem* item : m_vecItems)
        delete item;
}

void UTouchCompositeFuncItem::InsertItem(UTouchElementFuncItem* item)
{
    if (item != nullptr)
        m_vecItems.push_back(item);
}

UTouchElementFuncItem* UTouchCompositeFuncItem::GetTouchFuncItem(int index) const
{
    return index >= 0 && index < GetFuncIdNum() ? m_vecItems[static_cast<size_t>(index)] : nullptr;
}
