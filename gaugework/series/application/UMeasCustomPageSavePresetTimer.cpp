#include "UMeasCustomPageSavePresetTimer.h"

#include "UMeasTouchRstWinCustomPage.h"

UMeasCustomPageSavePresetTimer::UMeasCustomPageSavePresetTimer(UMeasTouchRstWinCustomPage* p_page)
    : UInterrupt("UMeasCustomPageSavePresetTimer"), m_pPage(p_page)
{
}

UMeasCustomPageSavePresetTimer::~UMeasCustomPageSavePresetTimer() { m_pPage = nullptr; }

void UMeasCustomPageSavePresetTimer::Response()
{
    if (m_pPage != nullptr)
        m_pPage->ApplyPendingChanges();
}
