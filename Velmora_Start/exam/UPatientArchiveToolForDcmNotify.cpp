/*
 * Feeds the growth of each percentage to UProgressDlgManager, so 30 and then 45 add 30 and 15.
 */
#include "UPatientArchiveToolForDcmNotify.h"

#include "UProgressDlgManager.h"

void UPatientArchiveToolForDcmNotify::OnProgress(int percent)
{
    UProgressDlgManager::GetInstance()->AddValue(static_cast<float>(percent - m_nLast));
    m_nLast = percent == 100 ? 0 : percent;
}

void UPatientArchiveToolForDcmNotify::OnFinished(int, int, int, int, bool) {}
