#pragma once

#include <memory>

class UCalcThread;
class UProgressUpdateTimer;

// One analysis task over the open exam (the whole-image curve, the global
// region, a local region). StartCalc runs on the main thread and returns at
// once: it resets the engine's progress, starts a progress timer on the main
// loop and a thread of its own that runs Calculate. The timer tells the
// result observers when the calculation is complete.
//
// A study waits for its running calculation before it goes; a derived
// study calls WaitForCalc first in its destructor, since Calculate uses
// its members.
class UVaveStudy
{
public:
    virtual ~UVaveStudy();

    UVaveStudy(const UVaveStudy&) = delete;
    UVaveStudy& operator=(const UVaveStudy&) = delete;

    // Replaces the progress timer with a new one registered every period
    // milliseconds.
    virtual void StartProgress(unsigned int periodMs);
    // The calculation; runs on the calculation thread.
    virtual void Calculate() = 0;
    // Starts the calculation; false when its thread could not start (the
    // timer is then stopped and the progress dialog closed).
    virtual bool StartCalc() = 0;

    // True while the calculation thread runs.
    bool IsCalculating() const;
    // Waits without limit for a running calculation to end.
    void WaitForCalc();

    // The current progress timer, or null before the first StartProgress.
    UProgressUpdateTimer* GetProgressTimer() const { return m_pProgressTimer.get(); }

protected:
    UVaveStudy();

    // The steps every study's StartCalc takes: a calculation still running
    // ends first (the engine has no lock), the engine's progress goes to 0,
    // a new timer of the period, a new thread named threadName.
    bool StartCalcThread(unsigned int periodMs, const char* threadName);
    // The thread object of the next calculation.
    virtual std::unique_ptr<UCalcThread> NewCalcThread();

private:
    std::unique_ptr<UProgressUpdateTimer> m_pProgressTimer;
    std::unique_ptr<UCalcThread> m_pCalcThread;
};
