#include "UMeasLayerUIProxy.h"

#include "UMeasLayer.h"

UMeasLayerUIProxy::~UMeasLayerUIProxy()
{
    // A port that goes first leaves its layer without one, whatever kind of
    // port it was.
    if (m_pLayer != nullptr && m_pLayer->GetUIProxy() == this)
        m_pLayer->ForgetUIProxy();
    m_pLayer = nullptr;
}
