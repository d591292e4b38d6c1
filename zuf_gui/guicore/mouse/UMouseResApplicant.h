#pragma once

#include "UResourceApplicant.h"
#include "ZufGuiExport.h"

class UAbstractToolButtonSpec;
class UCursorStrategy;
class UMouseAcceleratorStrategy;
class MouseResUserInfo;
class UTrackBallInfo;

// Requests sent to the mouse resource manager while a capture is held; each
// carries a MouseResUserInfo with the one field that changes.
constexpr int MSG_MOUSE_SET_CURSOR_POSI = 0x1001026;
constexpr int MSG_MOUSE_SET_CURSOR_VISIBLE = 0x1001027;
constexpr int MSG_MOUSE_SET_CURSOR_STRATEGY = 0x1001028;
constexpr int MSG_MOUSE_RESET_TRACKBALL_ICON = 0x10010C7;
constexpr int MSG_MOUSE_RESET_TRACKBALL_CAPTION = 0x10010C8;
constexpr int MSG_MOUSE_RESET_LEFT_KEY_CAPTION = 0x10010C9;
constexpr int MSG_MOUSE_RESET_RIGHT_KEY_CAPTION = 0x10010CA;
constexpr int MSG_MOUSE_RESET_GROUP_ID = 0x10010CB;
// The mouse resource manager, and the track-ball caption panel that hears of
// every capture and release.
constexpr int ID_MOUSE_RES_MANAGER = 0x100100A;
constexpr int ID_TRACKBALL_CAPTION_PANEL = 0x100102F;

// The applicant of an object that wants the mouse ("MOUSE"). The manager
// hands the mouse messages of its capture to the context's DispatchMouseMsg.
class ZUF_GUI_EXPORT UMouseResApplicant : public UResourceApplicant
{
public:
    UMouseResApplicant(UObject* context, int managerId);
    ~UMouseResApplicant() override;

    // Asks for the mouse. A free capture must be absolute (reported when it
    // is not) and never restores the cursor. The accelerator passes into the
    // call: the manager keeps its own clone and the given one is deleted
    // before the call returns. SHORTLY when the mouse went to this applicant
    // at once.
    ResourceCaptureResult CaptureMouseRes(bool absolute, bool free, ResApplicantPRI priority, bool cursorVisible,
                                          const UAbstractToolButtonSpec* spec, bool restoreCursor,
                                          UMouseAcceleratorStrategy* accelerator, int moveCollection,
                                          const UTrackBallInfo* trackBallInfo);

    // Each changes one aspect of the current capture, and only when every
    // senior above this applicant currently serves its chain; otherwise
    // nothing is sent.
    void SetCursorPosi(int x, int y);
    void SetCursorVisible(bool visible);
    void SetCursorStrategy(UCursorStrategy* strategy);
    void ResetTrackBallIcon(const char* icon);
    void ResetTrackBallCaption(const char* caption);
    void ResetLeftKeyCaption(const char* caption);
    void ResetRightKeyCaption(const char* caption);
    void ResetGroupId(int groupId);

    void OnDispatch(UMessage* msg) override;
    void NotifyOnReleasingRes(UResourceApplicant* releasing) override;

private:
    // The top of this applicant's chain when every senior on the way serves
    // the one below it; null otherwise.
    UResourceApplicant* ServingTop();
    // Sends `message` for the chain's top with a default request that
    // `fill` adjusts; nothing when the chain does not serve this applicant.
    template <typename Fill>
    void SendChange(int message, Fill fill);
};
