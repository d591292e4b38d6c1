#pragma once

// The launcher's application, made on a loop trigger for the scope of a
// test: its loop stopped, the application destroyed and the framework's
// message manager reset however the test leaves the scope (an assertion
// that fails returns early), so that the application does not outlive its
// trigger and the next test of the process can make one of its own.

#include "UMsgManager.h"
#include "UVelmoraStartApp.h"
#include "UZufMsgLoopTrigger.h"

class ScopedStartApp
{
public:
    explicit ScopedStartApp(UZufMsgLoopTrigger& trigger) : m_Trigger(trigger), m_bMade(CreateVelmoraStartApp(&trigger))
    {
    }
    ~ScopedStartApp()
    {
        m_Trigger.Stop();
        if (m_bMade)
            DestroyVelmoraStartApp();
        UMsgManager::ResetForTesting();
    }
    ScopedStartApp(const ScopedStartApp&) = delete;
    ScopedStartApp& operator=(const ScopedStartApp&) = delete;

    bool Made() const { return m_bMade; }

private:
    UZufMsgLoopTrigger& m_Trigger;
    const bool m_bMade;
};
