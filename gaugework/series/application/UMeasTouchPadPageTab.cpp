#include "UMeasTouchPadPageTab.h"

UMeasTouchPadPageTab::UMeasTouchPadPageTab(const char* caption, int funcId, int32_t viewType)
    : UTouchPadPageTab(caption, funcId), m_nViewType(viewType)
{
}

UMeasTouchPadPageTab::~UMeasTouchPadPageTab() = default;

void UMeasTouchPadPageTab::MouseLBDown(UMessage* msg)
{
    const bool b_was_active = IsActive();
    UTouchPadPageTab::MouseLBDown(msg);
    if (b_was_active)
        return;
    PublishMessage(MSG_TAB_PRESSED, 0, 0);
    PostMessage(ID_MEAS_MANAGER, MSG_VIEW_TYPE, 0, m_nViewType);
}
