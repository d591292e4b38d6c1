/*
 * Runs a study's calculation on its own thread beside a progress timer, and keeps the reason when
 * the analysis could not read its frames. Starting waits for any earlier run before the shared
 * progress is reset. The failure text and its number are guarded by one mutex and set together.
 */
#include "UVaveStudy.h"

#include "UCalcThread.h"
#include "UProgressDlgManager.h"
#include "UProgressUpdateTimer.h"
#include "UImgImpContrastAnalyseProc.h"
#include "UVaveAnalyseProcMng.h"

#include <atomic>

namespace
{
std::atomic<uint64_t> g_nReadFailures{0};
} // namespace

UVaveStudy::UVaveStudy() = default;

UVaveStudy::~UVaveStudy()
{
    // The thread was given a pointer to this object, so it must end before the members go.
    WaitForCalc();
}

void UVaveStudy::StartProgress(unsigned int periodMs)
{
    // Destroys the old timer first; assignment alone would build the new one while the old still
    // existed.
    m_pProgressTimer.reset();
    m_pProgressTimer = std::make_unique<UProgressUpdateTimer>(this);
    // The period is passed on in thousandths of a millisecond: 50 becomes 50000.
    m_pProgressTimer->Register(periodMs * 1000u, false);
}

bool UVaveStudy::IsCalculating() const
{
    return m_pCalcThread && m_pCalcThread->IsRunning();
}

void UVaveStudy::WaitForCalc()
{
    if (m_pCalcThread && m_pCalcThread->IsRunning())
        m_pCalcThread->End();
}

std::unique_ptr<UCalcThread> UVaveStudy::NewCalcThread()
{
    return std::make_unique<UCalcThread>(this);
}

bool UVaveStudy::StartCalcThread(unsigned int periodMs, const char* threadName)
{
    WaitForCalc();
    UVaveAnalyseProcMng::GetInstance()->ResetProgress();
    StartProgress(periodMs);
    m_pCalcThread = NewCalcThread();
    if (m_pCalcThread->Start(threadName, 0))
        return true;
    // Nothing will advance the progress: a timer left running would keep
    // the modal dialog open for good.
    m_pProgressTimer->Unregister();
    UProgressDlgManager::GetInstance()->DeleteProgressDlg();
    return false;
}

bool UVaveStudy::TakeReadFailure()
{
    const UImgImpContrastAnalyseProc* proc = UVaveAnalyseProcMng::GetInstance()->GetProc();
    std::string why = proc != nullptr ? proc->GetReadFailure() : std::string();
    // Worked out before the text is moved away below.
    const bool failed = !why.empty();
    std::lock_guard<std::mutex> lock(m_FailureMutex);
    m_strReadFailure = std::move(why);
    // The counter is shared by all studies, so each failure gets a number of its own, starting at
    // 1; 0 means the last run had none.
    m_nReadFailureNumber = failed ? ++g_nReadFailures : 0;
    return failed;
}

std::string UVaveStudy::GetReadFailure() const
{
    std::lock_guard<std::mutex> lock(m_FailureMutex);
    return m_strReadFailure;
}

uint64_t UVaveStudy::GetReadFailureNumber() const
{
    std::lock_guard<std::mutex> lock(m_FailureMutex);
    return m_nReadFailureNumber;
}
