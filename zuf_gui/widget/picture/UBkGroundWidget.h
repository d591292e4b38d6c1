#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

// A widget that shows nothing but its skin's paste image.
class ZUF_GUI_EXPORT UBkGroundWidget : public UWidget
{
public:
    UBkGroundWidget(UObject* parent, int id, short x, short y, short width, short height);
    ~UBkGroundWidget() override;

    const char* GetClassName() const override { return "UBkGroundWidget"; }
    int GetType() const override { return 50; }
};
