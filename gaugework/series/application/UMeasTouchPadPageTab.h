#pragma once

#include "GaugeworkExport.h"
#include "UTouchPadPageTab.h"

#include <cstdint>

// The tab of one view type on the measurement touch page: pressing a tab
// that was not active tells the pages (26610) and asks the measurement
// manager to measure on that view type (26130).
class GAUGEWORK_EXPORT UMeasTouchPadPageTab : public UTouchPadPageTab
{
public:
    static constexpr int ID_MEAS_MANAGER = 2471;
    static constexpr int MSG_TAB_PRESSED = 26610;
    static constexpr int MSG_VIEW_TYPE = 26130;

    UMeasTouchPadPageTab(const char* caption, int funcId, int32_t viewType);
    ~UMeasTouchPadPageTab() override;

    void MouseLBDown(UMessage* msg) override;

    int32_t GetViewType() const { return m_nViewType; }

private:
    int32_t m_nViewType;
};
