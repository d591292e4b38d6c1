#pragma once

// A polyline of two to six points in one drawer (ruler types 83 and 125),
// one length per segment. The result meanings decide the number of points
// as for the parallel lines. Every click hands the current values over as
// stable results.

#include "USingleOutlinerRuler.h"

class UFoldLineDrawer;

class GAUGEWORK_EXPORT URulerFoldLine : public USingleOutlinerRuler
{
public:
    URulerFoldLine(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);
    ~URulerFoldLine() override;

    void MouseLBDown(UMessage* p_msg) override;
    bool IsInRect(const URect& rect) override;
    bool IsCursorAutoReposit() override;

    UFoldLineDrawer* GetFoldLineDrawer() const { return m_pFoldLineDrawer; }

private:
    UFoldLineDrawer* m_pFoldLineDrawer = nullptr;
};
