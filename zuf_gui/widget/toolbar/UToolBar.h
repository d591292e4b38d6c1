#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

// A bar of tool buttons, laid out horizontally or vertically.
class ZUF_GUI_EXPORT UToolBar : public UWidget
{
public:
    UToolBar(UObject* parent, int id, short x, short y, short width, short height);
    ~UToolBar() override;

    int GetType() const override { return 66; }
    const char* GetClassName() const override { return "UToolBar"; }

    bool IsHorizontal() const { return mHorizontal; }
    void SetHorizontal(bool horizontal) { mHorizontal = horizontal; }

private:
    bool mHorizontal = true;
};
