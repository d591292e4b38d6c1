#pragma once

#include "UColorChangableWidget.h"
#include "ZufGuiExport.h"

// A simple clickable item of pop-up lists: it tells its parent when the
// mouse enters (0x100202A, wParam 1) and leaves (wParam 0), can be marked
// current, and mails its parent 0x100200A when it is released. The current
// item is drawn with a gradient.
class ZUF_GUI_EXPORT UPopupMenuItem : public UColorChangableWidget
{
public:
    UPopupMenuItem(UObject* parent, int id, short x, short y, short width, short height);
    ~UPopupMenuItem() override;

    int GetType() const override { return 0x57; }
    const char* GetClassName() const override { return "UPopupMenuItem"; }
    void OnMouseIn(UMessage* msg) override;
    void OnMouseOut() override;
    void MouseLBUp(UMessage* msg) override;

    // Mails 0x100200A with lParam the item to the parent.
    virtual void OnCommand();

    // Repaints on a change.
    void SetCurrent(bool current);
    bool IsCurItem() const { return m_bCurrent; }
    int GetParam() const { return m_nParam; }
    void SetParam(int param) { m_nParam = param; }

private:
    int m_nParam = -1;
    bool m_bCurrent = false;
};
