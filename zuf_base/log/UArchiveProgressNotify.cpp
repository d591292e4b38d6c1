#include "UArchiveProgressNotify.h"

#include "UFileUtilProgressNotify.h"

UArchiveProgressNotify::UArchiveProgressNotify(UFileUtilProgressNotify* progress)
    : m_pProgress(progress), m_nTotal(0), m_bAbort(false)
{
}

void UArchiveProgressNotify::OnStartWithTotal(const std::string&, uint64_t totalBytes)
{
    m_nTotal = totalBytes;
}

void UArchiveProgressNotify::OnProgress(const std::string&, uint64_t bytesCompleted)
{
    if (m_pProgress == nullptr)
        return;
    // The latest answer counts: a later answer other than 1 withdraws a stop.
    m_bAbort = m_pProgress->NoticeProgess(static_cast<int64_t>(m_nTotal), static_cast<int64_t>(bytesCompleted)) == 1;
}

void UArchiveProgressNotify::OnDone(const std::string&)
{
    if (m_pProgress == nullptr)
        return;
    const auto total = static_cast<int64_t>(m_nTotal);
    m_pProgress->NoticeProgess(total, total);
}

void UArchiveProgressNotify::OnFileDone(const std::string&, const std::string&, uint64_t) {}

bool UArchiveProgressNotify::OnCheckBreak()
{
    return m_bAbort;
}
