#pragma once

// The user-interface port of the measurement layer: the cursor, the
// layer's place among the screen's layers, and the requests of rulers that
// the layer leaves to its graphics. The layer does not own it.

#include "GaugeworkExport.h"
#include "UPoint.h"

struct UChildMessage;
class UMeasLayer;

class GAUGEWORK_EXPORT UMeasLayerUIProxy
{
public:
    virtual ~UMeasLayerUIProxy();
    // True when the port answered the request.
    virtual bool OnChildRequest(UChildMessage* p_request) = 0;
    virtual UPoint GetCurCursorPoint() = 0;
    virtual void PopLayerToTop() = 0;
    virtual void PushLayerToBottom() = 0;
    virtual void ReAllocateMouse() = 0;

    void SetMeasLayer(UMeasLayer* p_layer) { m_pLayer = p_layer; }
    UMeasLayer* GetMeasLayer() const { return m_pLayer; }

protected:
    UMeasLayerUIProxy() = default;
    UMeasLayerUIProxy(const UMeasLayerUIProxy&) = default;
    UMeasLayerUIProxy& operator=(const UMeasLayerUIProxy&) = default;

private:
    UMeasLayer* m_pLayer = nullptr;
};
