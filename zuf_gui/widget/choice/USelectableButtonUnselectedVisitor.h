#pragma once

#include "UObjectVisitor.h"
#include "ZufGuiExport.h"

// Unselects every selectable button it visits.
class ZUF_GUI_EXPORT USelectableButtonUnselectedVisitor : public UObjectVisitor
{
public:
    void VisitUSelectableButton(USelectableButton* button) override;
};
