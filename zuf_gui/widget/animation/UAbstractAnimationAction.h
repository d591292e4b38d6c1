#pragma once

#include "ZufGuiExport.h"

class UGraphObject;

// What an animation does to the screen as its time runs: each tick draws
// the frame of the current time; the first tick before the end runs
// OnFirstFrame after the frame is drawn; reaching the total time runs
// OnFinish and Finished, which publishes 0x10000AF with the action's
// address. A receiver of that message may delete the animation and so the
// action: nothing of the action is touched after the publication then.
//
// Times are in microseconds. Main task only.
class ZUF_GUI_EXPORT UAbstractAnimationAction
{
public:
    // Published when an action finishes; lParam is the action.
    static constexpr int MSG_ACTION_FINISHED = 0x10000AF;
    // The screens' repaint-now message and their ids.
    static constexpr int MSG_REPAINT_NOW = 0x1001006;
    static constexpr int ID_MAIN_SCREEN = 0x1001001;
    static constexpr int ID_TOUCH_SCREEN = 0x1001002;

    UAbstractAnimationAction() = default;
    virtual ~UAbstractAnimationAction();
    UAbstractAnimationAction(const UAbstractAnimationAction&) = delete;
    UAbstractAnimationAction& operator=(const UAbstractAnimationAction&) = delete;

    virtual int GetTotalTime();
    virtual void Start();
    // A running action finishes: OnFinish first when it is to finish on
    // stop, then Finished.
    virtual void Stop();
    virtual bool CheckAnimationObject(void* object);
    virtual void UpdateFrame() = 0;
    virtual void OnFinish() = 0;
    virtual void OnFirstFrame() = 0;
    // Clears the running flag, publishes the finish message, then
    // OnFinished.
    virtual void Finished();
    virtual void OnFinished();

    // A negative total is reported and stored as given.
    void SetTotalTime(int total_time);
    // A non-positive interval is reported and stored as given.
    void SetInterval(int interval);
    int GetInterval() const { return m_nInterval; }
    // The tick.
    void SetCurrentTime(int currentTime);
    int GetCurrentTime() const { return m_CurrentTime; }
    bool IsRunning() const { return m_bRunning; }
    void SetFinishOnStop(bool finish) { m_bFinishOnStop = finish; }
    bool GetFinishOnStop() const { return m_bFinishOnStop; }

    // 0 for the main screen (also without an object), 1 for the touch
    // panel; any other screen is reported and gives -1.
    static int ScreenIndexOf(UGraphObject* object);
    // Sends the repaint-now message to the screen of that id at once.
    static void RepaintScreen(int screenId);

protected:
    // Publishes the finish message; false when the action was deleted
    // meanwhile.
    bool PublishFinished();

    int m_CurrentTime = 0;
    int m_TotalTime = 1000000;
    int m_nInterval = 0;
    bool m_bFirstFramePending = true;
    bool m_bRunning = false;
    bool m_bFinishOnStop = false;

private:
    // Set while a call that may delete the action runs.
    bool* m_pDeleted = nullptr;
};
