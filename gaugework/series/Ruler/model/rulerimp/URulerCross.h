#pragma once

// The distance cross (two distances) and the area cross (the area their
// axes span). A point-locate command clicks at its point and moves on by
// the cursor offset; that step is shared with the spline ruler.

#include "USingleOutlinerRuler.h"

class UCrossDrawer;

class GAUGEWORK_EXPORT URulerCross : public USingleOutlinerRuler
{
public:
    // The cursor moves this far from a commanded point after its click.
    static constexpr int16_t s_nLocateOffset = 5;

    URulerCross(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);
    ~URulerCross() override;

    bool IsFinishing() override;
    bool IsInRect(const URect& rect) override;
    void Shadow(URuler* p_source, UPoint offset) override;
    void RealTimeShadow(URuler* p_source, UPoint offset, bool b_show) override;
    void ParseCommand(URulerCmd* p_cmd) override;

    // A point-locate command inside the view's canvas rectangle (left and
    // top inclusive, right and bottom exclusive): a click at the point,
    // then the cursor to the point plus the offset; nothing outside.
    static void PlaceByPointLocate(URuler* p_ruler, URulerCmd* p_cmd);
    // The view's canvas rectangle holds the point.
    static bool IsInCanvas(URuler* p_ruler, const UPoint& point);

private:
    UCrossDrawer* m_pCrossDrawer = nullptr;
};
