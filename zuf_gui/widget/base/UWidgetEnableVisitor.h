#pragma once

#include "UObjectVisitor.h"
#include "ZufGuiExport.h"

// Enables every widget it visits; other objects pass unchanged.
class ZUF_GUI_EXPORT UWidgetEnableVisitor : public UObjectVisitor
{
public:
    void VisitUWidget(UWidget* widget) override;
};
