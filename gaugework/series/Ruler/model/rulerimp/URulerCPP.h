#pragma once

// The region of the colour pixel percentage measurements: a free-hand
// trace (type 153), a rectangle (154) or an ellipse (158). Each finished
// region leaves its defining points with the measurement parameters, from
// which the copy-paste controller places the same region on another
// image; a ruler made for such a copy finishes itself by a simulated click
// once the command has placed it. When the preset gives the measurement
// a region size, the rectangle and the ellipse keep that size and are only
// positioned.

#include "USingleOutlinerRuler.h"

class GAUGEWORK_EXPORT URulerCPP : public USingleOutlinerRuler
{
public:
    URulerCPP(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);
    ~URulerCPP() override;

    bool IsFinishing() override;
    void CalculateResult() override;
    bool TempNeedUpdated() override;
    void HandleFirstPointMove(UPoint point) override;
    void ParseCommand(URulerCmd* p_cmd) override;
    void OnOutlinerFinished(UOutliner* p_drawer) override;

    bool IsFreeSize() const { return m_bFreeSize; }
    // The layer's frame flag: from now on the region counts as finishing,
    // so that the view keeps it instead of dropping it unfinished.
    void MarkFinishing() { m_bFinishing = true; }

private:
    // The points the copy-paste controller repeats the region from.
    void StoreRegionPoints();
    // Each places the region the command describes; false when it placed
    // nothing. p_final receives the point of the last click.
    bool PlaceEllipse(URulerCmd* p_cmd, UPoint& final_point, bool& b_stop);
    bool PlaceRectangle(URulerCmd* p_cmd, UPoint& final_point);
    bool PlaceTrace(URulerCmd* p_cmd, UPoint& final_point);

    UOutliner* m_pDrawer = nullptr;
    bool m_bFreeSize = true;
    bool m_bInCommand = false;
    bool m_bFinishing = false;
};
