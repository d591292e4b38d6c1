#pragma once

#include "UObject.h"
#include "ZufGuiExport.h"

#include <cstdint>

class UAbstractImeBar;

// Creates, feeds, places and destroys the one candidate bar of the input
// methods, which talk to it by synchronous messages only, and passes the
// user's pick on to the input-method manager. Main task only.
class ZUF_GUI_EXPORT UImeBarCtrl : public UObject
{
public:
    enum : int
    {
        ID_IME_BAR_CTRL = 0x1001005,
        ID_IME_MANAGER = 0x1001003,
        ID_SCREEN = 0x1001001,
        MSG_GET_FOCUS_OBJECT = 0x100105B,
        MSG_NEW_CN_BAR = 0x1002035,
        MSG_NEW_EN_BAR = 0x1002058,
        MSG_DESTROY_BAR = 0x1002036,
        // lParam: the candidates (UStringArray*); wParam: the start index.
        MSG_SET_CANDIDATES = 0x1002039,
        // lParam: the typed code.
        MSG_SHOW_CODE = 0x100203A,
        // lParam: a signed count.
        MSG_MOVE_CURSOR = 0x1002037,
        MSG_GET_CHAR_X = 0x1002038,
        MSG_MOVE_CURSOR_VOCABLE_BACK = 0x1002056,
        // lParam: the code index (16 bits).
        MSG_MOVE_CURSOR_END = 0x1002057,
        MSG_REFRESH_POSI = 0x10020BE,
        MSG_HAS_BAR = 0x10020BF,
        // The pick, from the bar and on to the manager.
        MSG_PICK = 0x1000003,
    };

    // Under the parent (the topmost layer) with ID_IME_BAR_CTRL.
    explicit UImeBarCtrl(UObject* parent);
    ~UImeBarCtrl() override;

    const char* GetClassName() const override { return "UImeBarCtrl"; }
    void HandleSyncMessage(UMessage* msg) override;
    void HandleChildMessage(UChildMessage* mail) override;

    // Forgets the pending cursor moves and destroys the bar.
    void ReleaseImeBar();
    UAbstractImeBar* GetBar() const { return mBar; }
    // The bar tells its owner it is going (its parent layer may free it
    // first).
    void OnBarDestroyed(const UAbstractImeBar* bar);
    int GetCaretX() const { return mCaretX; }
    void SetCaretX(int x) { mCaretX = x; }
    int GetPendingMove() const { return mPendingMove; }

protected:
    bool OnNewCnBar();
    bool OnNewEnBar();
    int OnReqBarString(UMessage* msg);
    // Takes the caret x from the focused editor and, with a bar, puts the
    // bar below the input point.
    void SetImeCtrlPosi();
    void RefreshImeCtrlPosi();

private:
    // A bar can be made only while no bar exists and the focus takes
    // character input.
    bool CanCreateBar();
    void AdoptBar(UAbstractImeBar* bar);
    bool DestroyBar();

    UAbstractImeBar* mBar;
    int32_t mCaretX;
    int32_t mPendingMove;
};
