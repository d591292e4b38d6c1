/*
 * Copies the visited button's flag; a null button leaves the last value standing.
 */
#include "URadioButtonSelectionStateVisitor.h"

#include "UException.h"
#include "URadioButton.h"

void URadioButtonSelectionStateVisitor::VisitURadioButton(URadioButton* p_radio)
{
    ZUF_ASSERT(p_radio);
    if (p_radio == nullptr)
        return;
    m_bSelected = p_radio->GetSelected();
}
