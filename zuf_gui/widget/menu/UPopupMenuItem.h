#pragma once

#include "UColorChangableWidget.h"
#include "ZufGuiExport.h"

// One item of a pop-up menu; the current item is drawn with a gradient.
class ZUF_GUI_EXPORT UPopupMenuItem : public UColorChangableWidget
{
public:
    UPopupMenuItem(UObject* parent, int id, short x, short y, short width, short height);
    ~UPopupMenuItem() override;

    int GetType() const override { return 87; }
    const char* GetClassName() const override { return "UPopupMenuItem"; }

    bool IsCurItem() const { return mCurItem; }
    void SetCurItem(bool current) { mCurItem = current; }

private:
    bool mCurItem = false;
};
