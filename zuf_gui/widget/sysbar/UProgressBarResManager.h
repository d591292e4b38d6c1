#pragma once

#include "UResManager.h"
#include "ZufGuiExport.h"

#include <map>

class ProgressResUserInfo;
class UHelpBar;
class UProgressBarResApp;
class UProgressCtrl;
struct ProgressBarJobRecord;

// The system progress bar with its text line, shared by every long job.
// A job starts with MSG_START_JOB, steps with MSG_STEP_JOB (both with a
// ProgressBarJobRecord in lParam) and ends with MSG_END_JOB; the jobs
// compete by the resource rules, the current one is shown and the others
// keep counting so that they are right when they get the bar back. The bar
// and its text line are made on the system layer on first use and go when
// no job is left. Main task only.
class ZUF_GUI_EXPORT UProgressBarResManager : public UResManager
{
public:
    enum : int
    {
        ID_PROGRESSBAR_RES_MANAGER = 0x1001013,
        // The id of the bar on the system layer.
        ID_PROGRESS_BAR = 0x1001015,
        MSG_START_JOB = 0x1001015,
        MSG_STEP_JOB = 0x1000033,
        MSG_END_JOB = 0x1001016,
        MSG_HIDE_BAR = 0x100003D,
        MSG_ALLOW_BAR = 0x100003E,
        MSG_PLACE_BAR = 0x100003F,
        // Published: the layout changes; the bar is made again on demand.
        MSG_DESTROY_BAR = 0x10000C7,
        // Published to the main help bar.
        MSG_SHOW_HELP_BAR = 0x1000035,
        MSG_HIDE_HELP_BAR = 0x1000034,
        // The display-mode object, asked whether the full-screen zoom
        // display is on.
        ID_DISPLAY_MODE = 0x100105C,
        MSG_IS_ZOOM_DISPLAY = 0x100116F,
    };

    explicit UProgressBarResManager(UObject* parent);
    ~UProgressBarResManager() override;

    const char* GetClassName() const override { return "UProgressBarResManager"; }
    void HandleSyncMessage(UMessage* msg) override;

    UProgressCtrl* GetProgressBar() const { return mProgressBar; }
    UHelpBar* GetTextLine() const { return mTextLine; }
    bool IsAllowedToBeVisible() const { return mAllowedToBeVisible; }
    int ApplicantCount() const { return static_cast<int>(mApplicants.size()); }
    // The stored record of a job's object; null when it has none.
    const ProgressResUserInfo* FindJob(const UObject* owner);

protected:
    ResourceCaptureResult EndowUse(const ResUserInfo* requester) override;
    void TerminateUse(const ResUserInfo* requester) override;
    void OnSuspendUse(const ResUserInfo& old) override;
    void OnResumeUse(const ResUserInfo& old) override;

private:
    // Result: SHORTLY when the job is shown at once.
    ResourceCaptureResult OnStart(UObject* owner, const ProgressBarJobRecord* record);
    void OnStep(UObject* owner, const ProgressBarJobRecord* record);
    void OnEnd(UObject* owner);
    void CreateProgressBar();
    void DestroyProgressBar();
    void Refresh(int stepsDone, int totalSteps, const char* text);
    void RefreshCurrent();
    void Reset();
    void ResetProgressBarPosi();
    void SetProgressBarVisible();
    void StepForward(const ProgressResUserInfo& record);
    bool IsZoomDisplay();
    ProgressResUserInfo* CurrentUser() const;

    UProgressCtrl* mProgressBar;
    UHelpBar* mTextLine;
    bool mAllowedToBeVisible;
    std::map<const UObject*, UProgressBarResApp*> mApplicants;
};
