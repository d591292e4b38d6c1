#pragma once

#include "UObjectVisitor.h"
#include "ZufGuiExport.h"

// Selects every radio button it visits.
class ZUF_GUI_EXPORT URadioButtonSelectedVisitor : public UObjectVisitor
{
public:
    void VisitURadioButton(URadioButton* button) override;
};
