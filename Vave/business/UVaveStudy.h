#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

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

    // Why the last calculation ended without a result: the engine's words
    // for a frame the machine refused to let be read (see
    // UImgImpContrastAnalyseProc::GetReadFailure); empty when it read what
    // it asked for. Nothing of such a calculation is shown, saved or
    // exported; the next Calculate tries again.
    std::string GetReadFailure() const;
    // A number of this program's failed calculations, larger for a later
    // one (0 without a failure): what the window has told of.
    uint64_t GetReadFailureNumber() const;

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
    // Takes the engine's read failure of the calculation that just ran;
    // true when there is one.
    bool TakeReadFailure();

private:
    std::unique_ptr<UProgressUpdateTimer> m_pProgressTimer;
    std::unique_ptr<UCalcThread> m_pCalcThread;
    // Written by the calculation thread, read by the window's.
    mutable std::mutex m_FailureMutex;
    std::string m_strReadFailure;
    uint64_t m_nReadFailureNumber = 0;
};
