#pragma once

// One endocardium contour of the automatic EF (the end-diastolic or the
// end-systolic one) with the discs of the method of discs laid over it by
// its segment drawer. The automatic EF drawer owns it, hands it the
// contour the analysis tracked and moves its points while the user
// adjusts it; the edit flag says the user changed this contour since it
// was last handed over.

#include "UOutliner.h"

#include <vector>

class UDrawerObserver;
class UDrawerSegment;

class OUTLINER_EXPORT UAutoEFEndocardiumTraceDrawer : public UOutliner
{
public:
    // The discs of each contour.
    static constexpr int s_nDiscs = 20;

    explicit UAutoEFEndocardiumTraceDrawer(IOutlinerEventHandler* p_handler);
    ~UAutoEFEndocardiumTraceDrawer() override;

    // The segment drawer, owned; a second call replaces the first.
    UDrawerSegment* CreateSegmentDrawer(IOutlinerEventHandler* p_handler, UDrawerObserver* p_observer);
    UDrawerSegment* GetSegmentDrawer() const { return m_pSegmentDrawer; }

    // A contour the analysis tracked; the edit flag clears.
    void SetContour(const std::vector<UPoint>& contour);
    const std::vector<UPoint>& GetContour() const { return m_vecContour; }
    // The contour point nearest to the position within n_reach pixels
    // (both axes), or -1.
    int FindPointNear(int x, int y, int n_reach) const;
    // The user moves one point; the discs follow and the edit flag sets.
    void MovePoint(int n_index, const UPoint& point);

    // An endocardium record: the contour and the edit flag; the discs are
    // cut again from the contour.
    bool Save(UShapePersistObject*& p_shape) const override;
    bool Load(const UShapePersistObject* p_shape) override;

    bool m_bEdit = false;

protected:
    void Recut();

private:
    std::vector<UPoint> m_vecContour;
    UDrawerSegment* m_pSegmentDrawer = nullptr;
};
