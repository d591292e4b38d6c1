#pragma once

#include "UResManager.h"
#include "ZufGuiExport.h"

#include <vector>

class TouchPadResUserInfo;
class UResClear;
class UTouchPadActionInterface;
class UTouchPadCtrlMaker;

// The arbiter of the touch panel (object 0x100100C): clients capture it
// with the makers of the panel they want, and whenever the current user,
// the shadow mode or the user's makers change the container on the panel
// is rebuilt: the old one is deleted and the touch-image control and the
// shadow page-switch manager are told which panel (normal or shadow) is to
// be shown. The program that shows the touch panel builds the new
// container from the current user's maker and hands it over with
// SetCurrentContainer. The manager routes the spin and up/down keys and
// the page requests to that container, and deletes objects for others
// soon after they ask.
//
// Main task only.
class ZUF_GUI_EXPORT UTouchPadResManager : public UResManager
{
public:
    enum : int
    {
        ID = 0x100100C,
        MSG_CURRENT_DATA_MODAL = 0x1001019,
        MSG_KEY_FIRST = 0x10010D8,
        MSG_KEY_LAST = 0x10010DD,
        MSG_GESTURE_TYPE = 0x10010DE,
        MSG_ACTIVE_PAGE = 0x10010DF,
        MSG_ACTIVE_PAGE_BY_FUNC = 0x10010E0,
        MSG_CURRENT_CONTAINER = 0x10010E1,
        MSG_CURRENT_PAGE_INDEX = 0x10010E2,
        MSG_SHADOW_SHOWN = 0x10010F5,
        MSG_NEED_NAVIGATION = 0x10010F6,
        MSG_IGNORED_1 = 0x100112B,
        MSG_IGNORED_2 = 0x100112C,
        MSG_PAUSE_SHADOW = 0x100113F,
        MSG_RESUME_SHADOW = 0x1001140,
        MSG_ENTER_SHADOW = 0x1001141,
        MSG_EXIT_SHADOW = 0x1001142,
        MSG_DELETE_LATER = 0x1001143,
        // Told to the touch-image control and the shadow page-switch
        // manager: the shadow panel or the normal panel is shown.
        ID_TOUCH_IMAGE = 0x1001046,
        ID_SHADOW_SWITCH = 0x1001045,
        MSG_SHOW_SHADOW = 0x10000A8,
        MSG_SHOW_STANDARD = 0x10000A9,
        // Published: the user changed, the shadow was asked for.
        PUB_USER_CHANGED = 0x10000AA,
        PUB_SHADOW_ASKED = 0x10000A4,
    };
    static constexpr unsigned kClearPeriod = 5;
    static constexpr int kNoUserGestureType = 2;

    UTouchPadResManager(UObject* parent, int id = ID);
    ~UTouchPadResManager() override;
    UTouchPadResManager(const UTouchPadResManager&) = delete;
    UTouchPadResManager& operator=(const UTouchPadResManager&) = delete;

    void HandleSyncMessage(UMessage* msg) override;

    // Takes the container built for the current user (owned); the one held
    // before is deleted.
    void SetCurrentContainer(UTouchPadActionInterface* container);
    UTouchPadActionInterface* GetCurrentContainer() const { return m_pContainer; }
    bool IsShadowMode() const { return m_bShadowMode; }
    bool IsShadowPaused() const { return m_bShadowPaused; }
    // Deletes every object whose deletion was deferred.
    void ReleaseObjLater();
    void OnTouchPadKeyAction(UMessage* msg);
    bool OnAddNaviItems(const int* ids, int count);

protected:
    ResourceCaptureResult EndowUse(const ResUserInfo* requester) override;
    void TerminateUse(const ResUserInfo* requester) override;
    bool AbdicateUse(const ResUserInfo* requester) override;
    bool RegainUse(const ResUserInfo* requester, bool flag) override;
    void Dispatch(UMessage* msg) override;
    void TryToRefresh(const ResUserInfo* requester);
    void ChangeRes(const ResUserInfo* requester);
    void ResetContainer();

private:
    TouchPadResUserInfo* CurrentUser() const;
    // After the user may have changed from the one of the copy: the new
    // user's data model leaves edit mode and the panel is rebuilt.
    void AfterUserChange(const ResUserInfo& old);
    static void ReplaceCandidateInfo(TouchPadResUserInfo& target, const TouchPadResUserInfo& source);
    void ActivePage(int page, short flag);
    void ActivePageByFuncID(int funcId, int flag);
    int AskCurrentPageIndex();

    std::vector<UObject*> m_DeleteLater;
    UResClear* m_pResClear;
    UTouchPadActionInterface* m_pContainer = nullptr;
    bool m_bShadowMode = false;
    bool m_bShadowPaused = false;
};
