#pragma once

#include "UMenuElement.h"
#include "ZufGuiExport.h"

// A menu cell that can be the current one, be pressed with either mouse
// button and open a sub-menu.
class ZUF_GUI_EXPORT UMenuItemElem : public UMenuElement
{
public:
    UMenuItemElem(UObject* parent, int id, short x, short y, short width, short height);
    ~UMenuItemElem() override;

    int GetType() const override { return 33; }
    const char* GetClassName() const override { return "UMenuItemElem"; }

    bool BeCurrent() const { return mCurrent; }
    void SetCurrent(bool current) { mCurrent = current; }
    bool BeMouseLBDown() const { return mMouseLBDown; }
    bool BeMouseRBDown() const { return mMouseRBDown; }
    void SetMouseDown(bool left, bool right)
    {
        mMouseLBDown = left;
        mMouseRBDown = right;
    }
    // Either button held down on the cell.
    bool IsSink() const { return mMouseLBDown || mMouseRBDown; }
    void EnableSubMenu(bool enable) { mSubMenuEnabled = enable; }
    bool IsSubMenuEnabled() const { return mSubMenuEnabled; }
    // Whether the cell stands for the id; none in the base.
    virtual bool IsMe(int64_t id);
    bool FindAppointedMenuItem(int64_t id) { return IsMe(id); }

private:
    bool mCurrent = false;
    bool mMouseLBDown = false;
    bool mMouseRBDown = false;
    bool mSubMenuEnabled = false;
};
