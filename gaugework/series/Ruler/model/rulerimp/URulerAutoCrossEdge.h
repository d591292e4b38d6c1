#pragma once

// The automatic cross of an organ outline (type 114): the automatic
// bladder controller detects the outline and sends a cross-edge command
// with two crossing diameters; the ruler hands them to its drawer, which
// takes the prepared points with the first click and leaves the end of the
// second diameter on the cursor for the user to confirm.

#include "USingleOutlinerRuler.h"

class UAutoCrossEdgeDrawer;

class GAUGEWORK_EXPORT URulerAutoCrossEdge : public USingleOutlinerRuler
{
public:
    URulerAutoCrossEdge(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);
    ~URulerAutoCrossEdge() override;

    void ParseCommand(URulerCmd* p_cmd) override;
    void ResetCursorStrategy() override;

    UAutoCrossEdgeDrawer* GetCrossDrawer() const { return m_pCrossDrawer; }

private:
    UAutoCrossEdgeDrawer* m_pCrossDrawer = nullptr; // the base owns it
};
