#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

class UToolBar;

// The pop-up board of a tool bar: a column of the buttons its bar could
// not show, on the topmost layer just above the bar. A click on one of its
// buttons, or any press on the board, asks the bar (0x100107F, posted) to
// close it. Going, it hands the bar's buttons it still holds back to the
// bar, hidden.
class ZUF_GUI_EXPORT USysPopupToolBar : public UWidget
{
public:
    USysPopupToolBar(UToolBar* owner, short x, short y, short width, short height);
    ~USysPopupToolBar() override;

    const char* GetClassName() const override { return "USysPopupToolBar"; }
    void HandleChildMessage(UChildMessage* mail) override;
    bool CanReceiveMouseButton(UMessage* msg) override;
    bool CanReceiveMouseMove(short x, short y) override;
    void MouseLBDown(UMessage* msg) override;
    void MouseRBDown(UMessage* msg) override;

    UToolBar* GetOwnerBar() const { return m_pOwnerBar; }
    short GetItemGap() const { return mItemGap; }

private:
    void AskOwnerToClose();

    UToolBar* m_pOwnerBar;
    short mItemGap;
};
