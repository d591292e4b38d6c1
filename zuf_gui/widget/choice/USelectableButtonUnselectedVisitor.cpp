/*
 * Calls SetBtnSelected(false) only where the flag is set; others stay untouched.
 */
#include "USelectableButtonUnselectedVisitor.h"

#include "USelectableButton.h"

void USelectableButtonUnselectedVisitor::VisitUSelectableButton(USelectableButton* button)
{
    if (button->GetSelected())
        button->SetBtnSelected(false);
}
