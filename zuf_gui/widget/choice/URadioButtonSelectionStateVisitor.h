#pragma once

#include "UObjectVisitor.h"
#include "ZufGuiExport.h"

// Reads the selected flag of the radio button it visits.
class ZUF_GUI_EXPORT URadioButtonSelectionStateVisitor : public UObjectVisitor
{
public:
    void VisitURadioButton(URadioButton* button) override;
    // The flag of the button visited last; false before any.
    bool GetSelected() const { return m_bSelected; }

private:
    bool m_bSelected = false;
};
