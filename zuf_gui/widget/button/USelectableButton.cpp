#include "USelectableButton.h"

#include "UObjectVisitor.h"

USelectableButton::USelectableButton(UObject* parent, int id, short x, short y, short width, short height)
    : UButton(parent, id, x, y, width, height), m_bSelected(false)
{
}

USelectableButton::~USelectableButton() = default;

void USelectableButton::Accept(UObjectVisitor& visitor)
{
    visitor.VisitUSelectableButton(this);
    UButton::Accept(visitor);
}

UWidget::UWidgetState USelectableButton::GetWidgetState()
{
    if (IsDisabled())
        return STATE_DISABLE;
    if (m_bSelected)
        return STATE_SELECTED;
    return UButton::GetWidgetState();
}

void USelectableButton::SetBtnSelected(bool selected)
{
    if (m_bSelected == selected)
        return;
    m_bSelected = selected;
    Repaint();
}
