#pragma once

// A mouse source that plays states a test queues: each queued state is one
// take, and queuing notifies the device as new input would. Modifier keys,
// the swapped-buttons setting and losing the device are set by the test.
// Installed for its scope.

#include "DInputMouseSource.h"

#include <deque>
#include <functional>
#include <mutex>
#include <set>

class ZUF_DINPUT_EXPORT DInputScriptedSource : public DInputMouseSource
{
public:
    DInputScriptedSource();
    ~DInputScriptedSource() override;
    DInputScriptedSource(const DInputScriptedSource&) = delete;
    DInputScriptedSource& operator=(const DInputScriptedSource&) = delete;

    bool Start(std::function<void()> notify) override;
    void Stop() override;
    TakeResult Take(DIMOUSESTATE2& state) override;
    bool KeyDown(int virtualKey) override;
    bool ButtonsSwapped() override;

    // Queues a state and notifies a started device.
    void Push(const DIMOUSESTATE2& state);
    // The next take reports the device lost; starts fail while refused.
    void LoseNext() { m_bLoseNext = true; }
    void RefuseStarts(bool refuse) { m_bRefuseStarts = refuse; }
    void SetKeyDown(int virtualKey, bool down);
    void SetButtonsSwapped(bool swapped) { m_bSwapped = swapped; }
    int Starts() const { return m_nStarts; }
    bool Started() const { return static_cast<bool>(m_Notify); }

private:
    DInputMouseSource* m_pBefore;
    std::mutex m_Lock;
    std::deque<DIMOUSESTATE2> m_States;
    std::function<void()> m_Notify;
    std::set<int> m_KeysDown;
    bool m_bSwapped = false;
    bool m_bLoseNext = false;
    bool m_bRefuseStarts = false;
    int m_nStarts = 0;
};
