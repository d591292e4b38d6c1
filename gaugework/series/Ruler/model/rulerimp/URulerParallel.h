#pragma once

// Two to six parallel lines in one drawer (ruler types 12, 13 and 126).
// The result meanings decide the number of lines: the highest gap meaning
// listed (87, 3, 2, 1, 0) needs that gap, so 6, 5, 4, 3 or 2 lines, and 2
// without one. Type 12 may be rotated and keeps the angle the controller's
// previous parallel ruler left; 13 and 126 start with the angle reset.
// Every click hands the current values over as stable results.

#include "USingleOutlinerRuler.h"

class UParallelDrawer;

class GAUGEWORK_EXPORT URulerParallel : public USingleOutlinerRuler
{
public:
    URulerParallel(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);
    // Hands the angle back to the controller for its next parallel ruler.
    ~URulerParallel() override;

    // The number of lines or polyline points the result meanings need.
    static int PointCountFor(const URulerInfo& info);

    void MouseLBDown(UMessage* p_msg) override;
    bool IsInRect(const URect& rect) override;
    bool IsCursorAutoReposit() override;
    // Kind 0: the point receives the ruler's position. Never an answer.
    bool OnGetValue(int n_kind, void* p_value) override;

    UParallelDrawer* GetParallelDrawer() const { return m_pParallelDrawer; }

private:
    UParallelDrawer* m_pParallelDrawer = nullptr;
};
