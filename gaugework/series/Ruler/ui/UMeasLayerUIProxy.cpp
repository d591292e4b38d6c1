#include "UMeasLayerUIProxy.h"

UMeasLayerUIProxy::~UMeasLayerUIProxy()
{
    m_pLayer = nullptr;
}
