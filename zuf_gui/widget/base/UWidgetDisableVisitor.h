#pragma once

#include "UObjectVisitor.h"
#include "ZufGuiExport.h"

// Disables every widget it visits; other objects pass unchanged.
class ZUF_GUI_EXPORT UWidgetDisableVisitor : public UObjectVisitor
{
public:
    void VisitUWidget(UWidget* widget) override;
};
