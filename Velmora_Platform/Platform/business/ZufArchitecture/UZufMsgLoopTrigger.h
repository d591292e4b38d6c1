#pragma once

#include "VelmoraPlatformExport.h"

#include <QObject>

class QTimerEvent;
class UMsgManager;

// Lets the framework's message manager live inside a Qt event loop: one Qt
// timer on the framework's thread, and every tick runs one pass of the
// manager. While the framework has work the timer runs at 0 ms (a tick each
// time Qt's queue is empty); while it wishes to idle, at 20 ms. Asking for
// the interval the running timer already has changes nothing, since the
// manager states its wish after every message.
//
// Lives on the framework's thread and is used only there; nothing is locked.
class VELMORA_PLATFORM_EXPORT UZufMsgLoopTrigger : public QObject
{
public:
    static constexpr int RunIntervalMs = 0;
    static constexpr int SuspendIntervalMs = 20;

    explicit UZufMsgLoopTrigger(QObject* parent = nullptr);
    ~UZufMsgLoopTrigger() override;

    void SetZufMsgManager(UMsgManager* manager);
    // Starts the timer at 0 ms, or keeps one already running at 0 ms.
    void Run();
    void OnInput() { Run(); }
    // 20 ms while suspending, 0 ms otherwise; answers its argument.
    bool SetSuspending(bool suspending);
    void Stop();

    // The id of the running timer, 0 when none runs.
    int TimerId() const { return m_nTimerId; }
    // The interval of the timer last started by any trigger; -1 before the
    // first.
    static int LastInterval();

protected:
    void ProcessZufMsg();
    void RestartTimer(int interval);
    void timerEvent(QTimerEvent* event) override;

private:
    UMsgManager* m_pMsgManager;
    int m_nTimerId;
};
