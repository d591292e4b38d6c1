#pragma once

// The depth marker: a point that follows the cursor, whose depth is shown
// from the first state on and fixed by a click. A point-locate command only
// moves it there; the user's click places it.

#include "USingleOutlinerRuler.h"

class UDrawerDepth;

class GAUGEWORK_EXPORT URulerDepth : public USingleOutlinerRuler
{
public:
    URulerDepth(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);
    ~URulerDepth() override;

    bool IsOutputResultAtFirstState() override { return true; }
    void ParseCommand(URulerCmd* p_cmd) override;

private:
    UDrawerDepth* m_pDepthDrawer = nullptr;
};
