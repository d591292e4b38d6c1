#pragma once

#include "UObjectVisitor.h"
#include "ZufGuiExport.h"

// Unselects every radio button it visits.
class ZUF_GUI_EXPORT URadioButtonUnselectedVisitor : public UObjectVisitor
{
public:
    void VisitURadioButton(URadioButton* button) override;
};
