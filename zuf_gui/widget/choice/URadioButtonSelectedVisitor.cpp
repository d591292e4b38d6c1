/*
 * Calls SetSelected only on an unselected button, so repeats do nothing.
 */
#include "URadioButtonSelectedVisitor.h"

#include "URadioButton.h"

void URadioButtonSelectedVisitor::VisitURadioButton(URadioButton* button)
{
    if (!button->GetSelected())
        button->SetSelected(true);
}
