#pragma once

#include "GaugeworkExport.h"
#include "UInterrupt.h"

class UMeasTouchRstWinCustomPage;

// The one-shot timer after which the result-window set-up page writes its
// pending choices to the preset.
class GAUGEWORK_EXPORT UMeasCustomPageSavePresetTimer : public UInterrupt
{
public:
    // The page is not owned.
    explicit UMeasCustomPageSavePresetTimer(UMeasTouchRstWinCustomPage* p_page);
    ~UMeasCustomPageSavePresetTimer() override;
    UMeasCustomPageSavePresetTimer(const UMeasCustomPageSavePresetTimer&) = delete;
    UMeasCustomPageSavePresetTimer& operator=(const UMeasCustomPageSavePresetTimer&) = delete;

    void Response() override;

private:
    UMeasTouchRstWinCustomPage* m_pPage;
};
