/*
 * Calls SetSelected(false) only on a selected button; others stay untouched.
 */
#include "URadioButtonUnselectedVisitor.h"

#include "URadioButton.h"

void URadioButtonUnselectedVisitor::VisitURadioButton(URadioButton* button)
{
    if (button->GetSelected())
        button->SetSelected(false);
}
