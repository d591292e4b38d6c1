#pragma once

#include "UToolBar.h"
#include "ZufGuiExport.h"

// The system tool bar that can be expanded to show every button, and that
// warns about one function.
class ZUF_GUI_EXPORT UExpandSysToolBar : public UToolBar
{
public:
    UExpandSysToolBar(UObject* parent, int id, short x, short y, short width, short height);
    ~UExpandSysToolBar() override;

    int GetType() const override { return 67; }
    const char* GetClassName() const override { return "UExpandSysToolBar"; }

    bool IsExpanded() const { return mExpanded; }
    void SetExpanded(bool expanded) { mExpanded = expanded; }
    int GetWarnFuncid() const { return mWarnFuncId; }
    void SetWarnFuncid(int funcId) { mWarnFuncId = funcId; }

private:
    bool mExpanded = false;
    int mWarnFuncId = -10;
};
