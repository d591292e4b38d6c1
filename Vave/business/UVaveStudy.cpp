#include "UVaveStudy.h"

#include "UCalcThread.h"
#include "UProgressDlgManager.h"
#include "UProgressUpdateTimer.h"
#include "UVaveAnalyseProcMng.h"

UVaveStudy::UVaveStudy() = default;

UVaveStudy::~UVaveStudy()
{
    WaitForCalc();
}

void UVaveStudy::StartProgress(unsigned int periodMs)
{
    m_pProgressTimer.reset();
    m_pProgressTimer = std::make_unique<UProgressUpdateTimer>(this);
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
