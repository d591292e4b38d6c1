#pragma once

#include "UObject.h"
#include "ZufGuiExport.h"

class UGraphObject;

// How the menu resource manager shows and hides the system menu widget;
// replaceable by message. The default shows by allowing the widget to be
// visible and showing it, and hides by hiding it and forbidding it to be
// visible.
class ZUF_GUI_EXPORT USysMenuOnOffStrategy : public UObject
{
public:
    USysMenuOnOffStrategy();
    ~USysMenuOnOffStrategy() override;

    const char* GetClassName() const override { return "USysMenuOnOffStrategy"; }
    // openBefore: whether the menu was open before this call.
    virtual void ShowMenu(UGraphObject* widget, bool openBefore);
    virtual void HideMenu(UGraphObject* widget);
    // Before the widget is rebuilt from new data; nothing by default.
    virtual void BeforeReset(UGraphObject*) {}
    virtual bool IsMenuShown(UGraphObject*) { return true; }
};
