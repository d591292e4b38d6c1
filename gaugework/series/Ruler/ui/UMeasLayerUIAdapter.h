#pragma once

// The graphic half of the measurement layer: the group that holds the
// views' groups. It re-parents a ruler that moves between the merged view
// and a single view, and tells whether the layer is being popped up.

#include "GaugeworkExport.h"
#include "UGraphGroup.h"
#include "UMeasLayerUIProxy.h"

class GAUGEWORK_EXPORT UMeasLayerUIAdapter : public UMeasLayerUIProxy, public UGraphGroup
{
public:
    static constexpr int s_nReqReParent = 26313;
    static constexpr int s_nReqPopping = 26551;

    // At (0, 0) of the parent and as large as it (a group shows its
    // children only inside its own rectangle); mouse-transparent.
    UMeasLayerUIAdapter(UObject* p_parent, int n_id);
    ~UMeasLayerUIAdapter() override;
    UMeasLayerUIAdapter(const UMeasLayerUIAdapter&) = delete;
    UMeasLayerUIAdapter& operator=(const UMeasLayerUIAdapter&) = delete;

    bool OnChildRequest(UChildMessage* p_request) override;
    UPoint GetCurCursorPoint() override;
    void PopLayerToTop() override;
    void PushLayerToBottom() override;
    void ReAllocateMouse() override;

    void HandleChildRequest(UChildMessage* p_request) override;

    bool IsPopping() const { return m_bPop; }

private:
    bool m_bPop = false;
};
