/*
 * Lays out buttons on a grid inside a bordered panel and remembers which one last reported itself
 * selected. SetContainerSize has to come before SetItems, which uses the rows and columns to size
 * the panel and place the buttons. InitItemsList instead rebuilds the list from the children that
 * are visible.
 */
#include "USelectableButtonGroup.h"

#include "UChildMessage.h"
#include "UException.h"
#include "USelectableTouchPadButton.h"
#include "UTouchPadButton.h"

USelectableButtonGroup::USelectableButtonGroup(UObject* parent, int id, int x, int y, int width, int height)
    : UColorChangableWidget(parent, id, static_cast<short>(x), static_cast<short>(y), static_cast<short>(width),
                            static_cast<short>(height))
{
    SetBgColor(kBackground);
    SetUiStyle(static_cast<UUIStyleType>(2));
}

USelectableButtonGroup::~USelectableButtonGroup() = default;

UString USelectableButtonGroup::GetWidgetType()
{
    return UString("UWidget");
}

void USelectableButtonGroup::SetContainerSize(int rows, int columns)
{
    m_nRows = rows;
    m_nColumns = columns;
}

void USelectableButtonGroup::SetItems(const std::vector<UTouchPadButton*>& items)
{
    // The first button must exist because its size stands for all of them in the panel's size; on
    // failure the old layout stays.
    if (items.empty() || items.front() == nullptr)
    {
        UException::Assert("!items.empty()", "", __FILE__, __LINE__);
        return;
    }
    const int w = items.front()->GetWidth();
    const int h = items.front()->GetHeight();
    const int columns = m_nColumns > 0 ? m_nColumns : 1;
    const int rows = m_nRows > 0 ? m_nRows : 1;
    // Three columns take two column steps plus one button; the extra 2 leaves a margin of 1 on
    // both sides, matching the + 1 in the positions below.
    SetWidth(static_cast<short>((columns - 1) * kColumnStep + w + 2));
    SetHeight(static_cast<short>((rows - 1) * kRowStep + h + 2));
    SetBorderStyle(static_cast<UBorderStyle>(3), 1);
    SetCornerSpec(20, 0);
    SetCornerEnable(MaxCornerDirectionNum, true);
    m_Items.clear();
    for (size_t i = 0; i < items.size(); ++i)
    {
        UTouchPadButton* button = items[i];
        if (button == nullptr)
            continue;
        m_Items.push_back(button);
        // The cell follows the input index, so a null entry leaves its cell empty. With 3 columns,
        // index 4 lands in row 1, column 1.
        const int n = static_cast<int>(i);
        if (n < rows * columns)
        {
            button->SetPosi(static_cast<short>((n % columns) * kColumnStep + 1),
                            static_cast<short>((n / columns) * kRowStep + 1));
        }
        else
        {
            button->Hide();
            button->SetCanBeVisible(false);
        }
    }
}

void USelectableButtonGroup::HandleChildRequest(UChildMessage* request)
{
    if (request != nullptr && request->Message == USelectableTouchPadButton::REQ_SELECTED)
    {
        auto* button = reinterpret_cast<UTouchPadButton*>(static_cast<intptr_t>(request->LParam));
        if (button == nullptr)
        {
            UException::Assert("c", "", __FILE__, __LINE__);
            return;
        }
        m_pSelected = button;
        return;
    }
    UColorChangableWidget::HandleChildRequest(request);
}

void USelectableButtonGroup::ClearItems()
{
    // The pointers are dropped before the objects behind them are deleted. The loop relies on a
    // deleted child leaving the child list, as it takes the head each time.
    m_pSelected = nullptr;
    m_Items.clear();
    while (UObjectData* child = GetChildList())
        delete child;
}

void USelectableButtonGroup::InitItemsList()
{
    m_Items.clear();
    ForEach(
        [](UObjectData* child, void* data) {
            auto* items = static_cast<std::vector<UTouchPadButton*>*>(data);
            // Children of other types fail the cast and are skipped, as are hidden buttons.
            auto* button = dynamic_cast<UTouchPadButton*>(static_cast<UObject*>(child));
            if (button != nullptr && button->IsVisible())
                items->push_back(button);
        },
        &m_Items);
}
