#pragma once

// The automatic diameter of an organ outline (type 115): the automatic
// bladder controller sends a line-edge command with the diameter and the
// detected outline; the ruler shows the outline, fixes the diameter's start
// and leaves its end on the cursor for the user to confirm.

#include "URulerLineBase.h"

class UAutoLineEdgeDrawer;

class GAUGEWORK_EXPORT URulerAutoLineEdge : public URulerLineBase
{
public:
    URulerAutoLineEdge(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);
    ~URulerAutoLineEdge() override;

    bool IsInRect(const URect& rect) override;
    void ParseCommand(URulerCmd* p_cmd) override;

    UAutoLineEdgeDrawer* GetLineDrawer() const { return m_pLineDrawer; }

private:
    UAutoLineEdgeDrawer* m_pLineDrawer = nullptr; // the base owns it
};
