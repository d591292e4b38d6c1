#pragma once

#include "UObjectVisitor.h"
#include "ZufGuiExport.h"

// Selects every selectable button it visits.
class ZUF_GUI_EXPORT USelectableButtonSelectedVisitor : public UObjectVisitor
{
public:
    void VisitUSelectableButton(USelectableButton* button) override;
};
