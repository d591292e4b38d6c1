#pragma once

// The calliper of the M images: a two-anchor distance whose vertical extent
// is measured. A line-locate command places it as if drawn; that step is
// shared by the rulers placed by two points.

#include "USingleOutlinerRuler.h"

class UDistanceDrawer;

class GAUGEWORK_EXPORT URulerDistance : public USingleOutlinerRuler
{
public:
    URulerDistance(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);
    ~URulerDistance() override;

    UPoint GetStartPos() override;
    UPoint GetEndPos() override;
    bool IsInRect(const URect& rect) override;
    void ParseCommand(URulerCmd* p_cmd) override;

    // A line-locate command placed through simulated input: cursor to the
    // start, a click there and a move to the end; nothing when a point is
    // outside the measurement region or both points are one.
    static void PlaceByLineLocate(URuler* p_ruler, const UPoint& start, const UPoint& end);

private:
    UDistanceDrawer* m_pDistanceDrawer = nullptr;
};
