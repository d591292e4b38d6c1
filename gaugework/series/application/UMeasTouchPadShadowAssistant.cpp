#include "UMeasTouchPadShadowAssistant.h"

#include "UCascadingShadowData.h"

UMeasTouchPadShadowAssistant::UMeasTouchPadShadowAssistant(UCascadingShadowData* data) : m_pShadowData(data) {}

UMeasTouchPadShadowAssistant::~UMeasTouchPadShadowAssistant()
{
    delete m_pShadowData;
    m_pShadowData = nullptr;
}

UCascadingShadowData* UMeasTouchPadShadowAssistant::GetShadowData() { return m_pShadowData; }

UAbstractTouchPadShadowActionAssistant* UMeasTouchPadShadowAssistant::Clone() const
{
    return new UMeasTouchPadShadowAssistant(m_pShadowData != nullptr ? m_pShadowData->Clone() : nullptr);
}
