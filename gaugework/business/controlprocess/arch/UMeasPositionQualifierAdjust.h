#pragma once

#include "GaugeworkExport.h"
#include "UMeasQualifierAdjust.h"

// The default position property of a body position. The position travels
// in the message: the high byte of wParam when asking, the high 16 bits of
// lParam when setting; only asking and setting are served.
class GAUGEWORK_EXPORT UMeasPositionQualifierAdjust : public UMeasQualifierAdjust
{
public:
    explicit UMeasPositionQualifierAdjust(int n_notify_id);
    ~UMeasPositionQualifierAdjust() override;

    void OnMessage(UMessage* p_msg) override;
    void OnAskProgress(UCurProgressParam* p_progress) override;
    int GetQualifier() override;
    void SetQualifier(int n_value) override;

protected:
    int m_nPosition = -1;
};
