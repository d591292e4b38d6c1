#pragma once

#include "UResManager.h"
#include "ZufGuiExport.h"

#include <cstdint>

class MouseResUserInfo;
class UAbstractScreen;
class UAbstractToolButtonSpec;
class UCursor;
class UInterruptDispatcher;
class UMouseAcceleratorStrategy;
class UMouseResTransferrer;
class UResourceApplicant;

// Arbitrates the mouse (track ball and buttons) of one screen and delivers
// every mouse message to its holder: a captured holder gets them through its
// applicant chain, a free holder through the screen, which passes them to
// the object under the cursor. It also keeps the screen's cursor in step
// with the holder (shape and visibility per holder, hidden after a short
// idle time, saved and restored across suspension), accelerates relative
// moves, can merge moves into one per period, and announces holders to the
// cursor tool bar and the track-ball caption panel. Main task only.
class ZUF_GUI_EXPORT UMouseResManager : public UResManager
{
public:
    enum : int
    {
        Id_MainMouseResManager = 0x100100A,
        Id_CursorToolBar = 0x1001019,
        Id_TrackBallCaptionPanel = 0x100102F,
        Id_MainScreen = 0x1001001,

        MSG_MOUSE_FIRST = 0x1001034,
        MSG_MOUSE_MOVE = 0x1001034,
        MSG_MOUSE_GESTURE = 0x100103D,
        MSG_MOUSE_LAST = 0x100103E,
        ABSOLUTE_POSITION = 2,

        MSG_TIME_TICK = 0x1000002,
        MSG_IS_MOUSE_FREE = 0x1000045,
        MSG_ACCELERATE_ON = 0x1000087,
        MSG_ADD_TOOLBUTTON = 0x1000036,
        MSG_REMOVE_TOOLBUTTON = 0x1000038,
        PUB_MOUSE_MESSAGE = 0x1000056,
        MSG_FIRST_APP_USER = 0x1001059,
        MSG_GET_FREE_ACCELERATOR = 0x1001081,
        MSG_SET_FREE_ACCELERATOR = 0x1001082,
        MSG_GET_CAPTURED_ACCELERATOR = 0x1001083,
        MSG_SET_CAPTURED_ACCELERATOR = 0x1001084,
        MSG_SET_FREE_ACCELERATE_RATE = 0x1001085,
        MSG_SET_CAPTURED_ACCELERATE_RATE = 0x1001086,
        MSG_MERGE_TICK = 0x1001087,
        MSG_HIDE_CURSOR_DIRECT = 0x1001093,
        MSG_HIDE_IDLE_ARROW = 0x10010A8,
        MSG_SCREEN_REALLOCATE = 0x1001020,
        MSG_SCREEN_DISPATCH_MOUSE = 0x1001029,
        MSG_SCREEN_DISPATCH_GESTURE = 0x1001139,

        // Idle time (in 10 ms) after which the arrow is hidden.
        IDLE_HIDE_TICKS = 200,
    };

    // Subscribes to the time tick and to the acceleration switch, makes the
    // merge interrupt, the two default accelerators and, for the main
    // screen's manager (0x100100A), the transferrer. The screen is not owned
    // and may be null: cursor handling, clamping and free delivery are then
    // skipped.
    UMouseResManager(UObject* parent, UAbstractScreen* screen, int id);
    ~UMouseResManager() override;

    UMouseResManager(const UMouseResManager&) = delete;
    UMouseResManager& operator=(const UMouseResManager&) = delete;

    const char* GetClassName() const override { return "UMouseResManager"; }

    void HandleSyncMessage(UMessage* msg) override;
    // Posted messages (the screen's re-allocation move among them) are
    // handled as sent ones.
    void HandleMessage(UMessage* msg) override;

    // Take ownership and free the previous default.
    void SetFreeDefaultAccelerator(UMouseAcceleratorStrategy* strategy);
    void SetUnfreeDefaultAccelerator(UMouseAcceleratorStrategy* strategy);

    UMouseResTransferrer* GetTransferrer() const { return m_pTransferrer; }
    bool IsCursorHiddenByIdle() const { return m_bCursorHiddenByIdle; }
    int32_t GetIdleTime() const { return m_nIdleTime; }

protected:
    ResourceCaptureResult EndowUse(const ResUserInfo* requester) override;
    void TerminateUse(const ResUserInfo* requester) override;
    void Dispatch(UMessage* msg) override;
    void UserChanged() override;
    void OnChangeResource(ResUserInfo* info) override;
    void OnSuspendUse(const ResUserInfo& old) override;
    void OnResumeUse(const ResUserInfo& old) override;

private:
    MouseResUserInfo* CurrentUser() const;
    UCursor* Cursor() const;
    UObject* UserContext(const ResUserInfo* info) const;
    bool IsCurrent(const ResUserInfo* info);
    // The candidate of info's applicant (reported when info is null); null
    // when there is none, with it at the list's end.
    MouseResUserInfo* FindCandidate(const MouseResUserInfo* info, CandidateList::iterator& it);

    void DispatchDirect(UMessage* msg);
    // Turns a relative lParam into the clamped position the cursor would
    // reach.
    void ToAbsolute(UMessage* msg) const;
    // Addresses msg to the context of the current user (user, null for
    // none) and hands it over; nothing when the user has no context.
    void Deliver(UMessage* msg, const MouseResUserInfo* user);
    static bool BeAbsPos(const UMessage* msg);

    void ShowCursor();
    void HideCursor();
    void SubscribeTimeTickMsg();
    void UnSubscribeTimeTickMsg();
    void OnTimeTick(long long elapsed);
    void OnHideIdleArrow();
    void OnMergeTick();
    void ClearMergedMove();

    void AddCursorToolBtn(const UAbstractToolButtonSpec* spec, UResourceApplicant* app);
    void AddCursorToolBtnForApp(const MouseResUserInfo* info);
    void RemoveCursorToolBtn(UResourceApplicant* app);
    void BackupCursor(const MouseResUserInfo& info);
    void RestoreCursor(const MouseResUserInfo& info);
    void MouseOutUnderCursor(const UObject* except);
    void ReAllocateMouse();

    void OnSetCursorPosi(const MouseResUserInfo* info);
    void OnSetCursorVisible(const MouseResUserInfo* info);
    void OnSetCursorStrategy(const MouseResUserInfo* info);
    void OnTrackBallChange(int message, const MouseResUserInfo* info);
    void NotifyCaptionPanel(int message, const ResUserInfo* info);

    bool m_bCursorHiddenByIdle = false;
    UMouseResTransferrer* m_pTransferrer = nullptr;
    bool m_bTickSubscribed = false;
    int32_t m_nIdleTime = 0;
    int16_t m_nMergedDx = 0;
    int16_t m_nMergedDy = 0;
    UInterruptDispatcher* m_pMergeInterrupt = nullptr;
    UAbstractScreen* m_pScreen;
    UMouseAcceleratorStrategy* m_pFreeAccelerator = nullptr;
    UMouseAcceleratorStrategy* m_pCapturedAccelerator = nullptr;
    bool m_bAccelerateOn = true;
    // Where the last move said the cursor should be (or where it was for
    // other messages).
    int16_t m_nLastX = 0;
    int16_t m_nLastY = 0;
};
