#include "UProgressUpdateTimer.h"

#include "UProgressDlgManager.h"
#include "UResultChangeObserverList.h"
#include "UVaveExamDataMng.h"
#include "UVaveStudy.h"

UProgressUpdateTimer::UProgressUpdateTimer(const UVaveStudy* study)
    : UInterrupt("UProgressUpdateTimer"), m_pStudy(study)
{
}

UProgressUpdateTimer::~UProgressUpdateTimer() = default;

void UProgressUpdateTimer::Response()
{
    UVaveExamDataMng* exam = UVaveExamDataMng::GetInstance();
    UProgressDlgManager* dialog = UProgressDlgManager::GetInstance();
    dialog->SetValue(exam->GetProgress());

    const double done = exam->GetAnalyseDone();
    const double total = exam->GetAnalyseTotal();
    if (!(done > total - 0.000001))
        return;
    // The engine reaches its total before the study has copied its
    // results: they are complete only once the thread has ended (its end
    // also orders the results' writes before the observers' reads).
    if (m_pStudy != nullptr && m_pStudy->IsCalculating())
        return;

    if (exam->AllPassesFinished())
    {
        Unregister();
        dialog->Done();
        dialog->DeleteProgressDlg();
    }
    // Last: an observer may delete the study, and this timer with it.
    UResultChangeObserverList::GetInstance()->NotifyAll();
}
