#pragma once

#include "UObjectVisitor.h"
#include "ZufGuiExport.h"

// Reads the selected flag of the selectable button it visits.
class ZUF_GUI_EXPORT USelectableButtonSelectionStateVisitor : public UObjectVisitor
{
public:
    void VisitUSelectableButton(USelectableButton* button) override;
    // The flag of the button visited last; false before any.
    bool GetSelected() const { return m_bSelected; }

private:
    bool m_bSelected = false;
};
