#include "UFileUtilProgressShow.h"

#include "ProgressBarJobRecord.h"
#include "UObject.h"

UFileUtilProgressShow::UFileUtilProgressShow() : m_pSender(new UObject(nullptr, 0)) {}

UFileUtilProgressShow::~UFileUtilProgressShow()
{
    if (m_bShown)
        SendEnd(*m_pSender);
    delete m_pSender;
}

void UFileUtilProgressShow::SendBegin(UObject& sender)
{
    ProgressBarJobRecord record;
    record.mSteps = 0;
    record.mTotalSteps = 100;
    sender.SendSyncMessage(kProgressBarManager, MSG_BEGIN, 0, reinterpret_cast<long long>(&record));
}

void UFileUtilProgressShow::SendStep(UObject& sender, int percent)
{
    ProgressBarJobRecord record;
    record.mSteps = percent;
    record.mTotalSteps = 0;
    sender.SendSyncMessage(kProgressBarManager, MSG_STEP, 0, reinterpret_cast<long long>(&record));
    sender.SendSyncMessage(kScreen, MSG_REPAINT_NOW, 0, 0);
}

void UFileUtilProgressShow::SendEnd(UObject& sender)
{
    sender.SendSyncMessage(kProgressBarManager, MSG_END, 0, 0);
}

int UFileUtilProgressShow::NoticeProgess(int64_t total, int64_t done)
{
    if (done == 0 || total <= 0)
        return 0;
    if (!m_bShown)
    {
        SendBegin(*m_pSender);
        m_bShown = true;
    }
    const int64_t percent = (done - m_nReported) * 100 / total;
    if (percent >= 1)
    {
        m_nReported += total * percent / 100;
        SendStep(*m_pSender, static_cast<int>(percent));
    }
    return 0;
}
