#include "UFileCopyProgress.h"

#include "UFileUtilProgressShow.h"

UFileCopyProgress::UFileCopyProgress(int64_t total) : m_nTotal(total) {}

UFileCopyProgress::~UFileCopyProgress() = default;

void UFileCopyProgress::Begin()
{
    UFileUtilProgressShow::SendBegin(m_sender);
}

int UFileCopyProgress::NoticeProgess(int64_t, int64_t done)
{
    if (m_nTotal <= 0)
        return 0;
    const int64_t percent = (done - m_nLastDone) * 100 / m_nTotal;
    if (percent >= 1)
    {
        m_nLastDone = done;
        UFileUtilProgressShow::SendStep(m_sender, static_cast<int>(percent));
    }
    return 0;
}

void UFileCopyProgress::End()
{
    UFileUtilProgressShow::SendEnd(m_sender);
}
