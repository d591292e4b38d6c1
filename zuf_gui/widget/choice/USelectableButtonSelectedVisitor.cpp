/*
 * Calls SetBtnSelected only where the flag is still false, avoiding repeats.
 */
#include "USelectableButtonSelectedVisitor.h"

#include "USelectableButton.h"

void USelectableButtonSelectedVisitor::VisitUSelectableButton(USelectableButton* button)
{
    if (!button->GetSelected())
        button->SetBtnSelected(true);
}
