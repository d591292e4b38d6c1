#pragma once

// The left-ventricle contour rulers of the method of discs: the user draws
// the endocardium contour with the first drawer; when it is finished the
// segment drawer lays the long axis and the 20 discs over it, and a click
// accepts them. Re-activating always returns to the discs. The concrete
// classes give the contour drawer and read its contour.

#include "UMultipleOutlinerRuler.h"

class UDrawerSegment;

class GAUGEWORK_EXPORT URulerLV : public UMultipleOutlinerRuler
{
public:
    static constexpr int s_nDiscs = 20;

    URulerLV(UObject* p_parent, const URulerInfo& info, URulerUIProxy* p_port);
    ~URulerLV() override;

    void ReActive(int x, int y) override;
    bool IsCursorAutoReposit() override;
    void OnOutlinerFinished(UOutliner* p_drawer) override;

    // A new array (the caller's, delete[]) with the contour; its point
    // count, 0 (and no array) without a contour.
    virtual int GetContour(UPoint*& p_points) = 0;

    UDrawerSegment* GetSegmentDrawer() const { return m_pSegmentDrawer; }

protected:
    UDrawerSegment* m_pSegmentDrawer = nullptr;
};
