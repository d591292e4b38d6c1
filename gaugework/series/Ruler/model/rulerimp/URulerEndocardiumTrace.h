#pragma once

// The left-ventricle contour rulers whose contour drawer places the
// endocardium and reports its long axis: when the contour is finished the
// segment drawer takes the contour and that axis and lays the 20 discs
// across it, and a click accepts them. The concrete class gives the
// contour drawer, its contour and its axis.

#include "UMultipleOutlinerRuler.h"

class UEndocardiumSegmentDrawer;
class ULine;

class GAUGEWORK_EXPORT URulerEndocardiumTrace : public UMultipleOutlinerRuler
{
public:
    static constexpr int s_nDiscs = 20;

    URulerEndocardiumTrace(UObject* p_parent, const URulerInfo& info, URulerUIProxy* p_port);
    ~URulerEndocardiumTrace() override;

    bool IsCursorAutoReposit() override;
    void OnOutlinerFinished(UOutliner* p_drawer) override;
    // Kind 0: the line given receives the long axis; kind 1: a simulated
    // cursor move to the point given. Never an answer.
    bool OnGetValue(int n_kind, void* p_value) override;

    // The contour drawer's long axis into the line (empty without one).
    virtual void GetLongAxis(ULine& axis) = 0;
    // A new array (the caller's, delete[]) with the contour; its point
    // count, 0 (and no array) without a contour.
    virtual int GetContour(UPoint*& p_points) = 0;

    UEndocardiumSegmentDrawer* GetSegmentDrawer() const { return m_pSegmentDrawer; }

protected:
    UEndocardiumSegmentDrawer* m_pSegmentDrawer = nullptr;
};
