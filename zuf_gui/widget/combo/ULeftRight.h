#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

class UCtrlAbstractFactory;

// A pair of left and right arrow buttons (the page control's tab
// switcher among others); `style` picks the buttons' look.
class ZUF_GUI_EXPORT ULeftRight : public UWidget
{
public:
    ULeftRight(UObject* parent, int id, short x, short y, short width, short height,
               UCtrlAbstractFactory* factory = nullptr, short style = 0);
    ~ULeftRight() override;

    int GetType() const override { return 73; }
    UCtrlAbstractFactory* GetFactory() const { return mFactory; }
    short GetStyle() const { return mStyle; }

private:
    UCtrlAbstractFactory* mFactory;
    short mStyle;
};
