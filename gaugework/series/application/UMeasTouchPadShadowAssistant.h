#pragma once

#include "GaugeworkExport.h"
#include "UAbstractTouchPadShadowActionAssistant.h"

// Hands the touch panel's shadow mode the soft menu to mirror.
class GAUGEWORK_EXPORT UMeasTouchPadShadowAssistant : public UAbstractTouchPadShadowActionAssistant
{
public:
    // Takes the data (may be null).
    explicit UMeasTouchPadShadowAssistant(UCascadingShadowData* data);
    ~UMeasTouchPadShadowAssistant() override;
    UMeasTouchPadShadowAssistant(const UMeasTouchPadShadowAssistant&) = delete;
    UMeasTouchPadShadowAssistant& operator=(const UMeasTouchPadShadowAssistant&) = delete;

    UCascadingShadowData* GetShadowData() override;
    // A new assistant with a clone of the data.
    UAbstractTouchPadShadowActionAssistant* Clone() const override;

private:
    UCascadingShadowData* m_pShadowData;
};
