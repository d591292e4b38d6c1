/*
 * Holds the steps the view modes share: guarding divisors and indices, and turning a row into a
 * screen rectangle to repaint. Bad input is mostly reported and answered with a harmless value, so
 * callers carry on.
 */
#include "UListViewStrategy.h"

#include "UException.h"
#include "UListView.h"
#include "URegion.h"

UListViewStrategy::UListViewStrategy(UListView* context) : m_pContext(context) {}

UListViewStrategy::~UListViewStrategy() = default;

int UListViewStrategy::Divisor(int value, const char* condition)
{
    if (value >= 1)
        return value;
    UException::Assert(condition, "a size below 1 divides as 1", "UListViewStrategy", __LINE__);
    return 1;
}

// One test covers a null item, a missing view and an item the view does not hold. A view at (100,
// 50) and a row at (1, 41) put the corner at (101, 91).
URect UListViewStrategy::RowRect(UListItem* item, int width, int height)
{
    const int index = item != nullptr && m_pContext != nullptr ? m_pContext->GetItemIndex(item) : -1;
    if (index < 0)
    {
        UException::Assert("context && item", "", "UListViewStrategy", __LINE__);
        return URect();
    }
    const int x = m_pContext->GetPosi()->GetX() + m_pContext->GetItemXPosi(index);
    const int y = m_pContext->GetPosi()->GetY() + m_pContext->GetItemYPosi(index);
    return URect(x, y, x + width, y + height);
}

void UListViewStrategy::InvalidateRow(UListItem* item)
{
    if (m_pContext == nullptr || item == nullptr)
        return;
    // GetItemRect is virtual, so the rectangle has the size the current mode gives its rows.
    URect rect = GetItemRect(item);
    rect.SetRect(rect.Left() - m_pContext->GetLeftHeaderWidth(), rect.Top(), rect.Right(), rect.Bottom());
    const URegion region(rect);
    m_pContext->InvalidateRegion(&region);
}

bool UListViewStrategy::ValidIndex(int index) const
{
    if (m_pContext == nullptr || !m_pContext->ItemIndexIsValid(index))
    {
        UException::Assert("context && context->ItemIndexIsValid(item_index)", "", "UListViewStrategy", __LINE__);
        return false;
    }
    return true;
}
