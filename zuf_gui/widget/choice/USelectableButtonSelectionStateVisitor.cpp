/*
 * Each visit overwrites the stored flag with that button's current one.
 */
#include "USelectableButtonSelectionStateVisitor.h"

#include "USelectableButton.h"

void USelectableButtonSelectionStateVisitor::VisitUSelectableButton(USelectableButton* button)
{
    m_bSelected = button->GetSelected();
}
