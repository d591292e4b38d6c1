#pragma once

#include "UResManager.h"
#include "ZufGuiExport.h"

#include <map>

class HelpBarResUserInfo;
class UHelpBarManagerAlarmee;
class UHelpBarResApp;

// Decides whose text the help bar shows. Any object puts a text in with
// MSG_PUT_TEXT (wParam: how long it may stay, in 10-ms units, 0 for no
// limit; lParam: the text) and takes it out with MSG_TAKE_TEXT; the texts
// compete by the resource rules, the current one is sent to the bar and to
// the object ID_TEXT_MIRROR, and a text whose time ran out leaves by
// itself. Main task only.
class ZUF_GUI_EXPORT UHelpBarResManager : public UResManager
{
public:
    enum : int
    {
        ID_HELPBAR_RES_MANAGER = 0x100100E,
        // Also receives every text the bar is given.
        ID_TEXT_MIRROR = 0x1001036,
        MSG_PUT_TEXT = 0x1001015,
        // wParam 0 from the owner itself, 1 from the delayed release.
        MSG_TAKE_TEXT = 0x1001016,
        // wParam: delay in seconds; lParam: the object whose text goes.
        MSG_DELAYED_TAKE_TEXT = 0x1001025,
        // Result: the current text, or 0.
        MSG_CURRENT_TEXT = 0x1001096,
        MSG_TIME_TICK = 0x1000002,
        MSG_SHOW_HELP_BAR = 0x1000035,
        MSG_HIDE_HELP_BAR = 0x1000034,
        MSG_SET_TEXT = 0x10010C1,
    };

    UHelpBarResManager(UObject* parent, int id, int helpBarId, bool forwardShowHide);
    ~UHelpBarResManager() override;

    const char* GetClassName() const override { return "UHelpBarResManager"; }
    void HandleSyncMessage(UMessage* msg) override;

    // Takes the owner's text out; fromAlarm is true when the delayed
    // release asks. The owner is only used as a key.
    void OnRelease(UObject* owner, bool fromAlarm);

    bool HasApplicant(const UObject* owner) const;
    int ApplicantCount() const { return static_cast<int>(mApplicants.size()); }
    bool IsDelayedReleasePending() const;
    int GetElapsedTime() const { return mElapsedTime; }

protected:
    void UserChanged() override;
    void OnSuspendUse(const ResUserInfo& old) override;
    void OnResumeUse(const ResUserInfo& old) override;

    void SetHelpBarCaption(const HelpBarResUserInfo* user);
    void CleanHelpBar();
    // Puts the owner's text in at a priority (the messages' texts all have
    // PRIORITY_NORMAL); gives the capture result.
    long long OnCapture(UObject* owner, int duration, const char* text, int priority);

private:
    void OnDelayedRelease(int seconds, UObject* owner);
    void OnTimeTick(long long units);
    void ListenToTimeTick(bool listen);
    const HelpBarResUserInfo* CurrentUser() const;
    void SendText(const char* text);

    int mHelpBarId;
    bool mForwardShowHide;
    UHelpBarManagerAlarmee* mAlarmee;
    std::map<const UObject*, UHelpBarResApp*> mApplicants;
    int mElapsedTime;
    bool mListening;
};
