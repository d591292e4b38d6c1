#pragma once

#include "UColorChangableWidget.h"
#include "ZufGuiExport.h"

// A pop-up list of items drawn in its own colours with a full border.
class ZUF_GUI_EXPORT UPopupMenu : public UColorChangableWidget
{
public:
    UPopupMenu(UObject* parent, int id, short x, short y, short width, short height);
    ~UPopupMenu() override;

    const char* GetClassName() const override { return "UPopupMenu"; }
};
