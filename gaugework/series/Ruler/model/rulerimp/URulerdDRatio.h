#pragma once

// The d/D ratio (ruler type 105): a circle gives the large diameter, then
// a line through its centre, turned by the user, gives the small one. The
// line starts level through the centre, as long as 1.4 diameters. A
// finished ruler is always edited through its line.

#include "UMultipleOutlinerRuler.h"

class UCircleDrawer;
class URotatedLineDrawer;

class GAUGEWORK_EXPORT URulerdDRatio : public UMultipleOutlinerRuler
{
public:
    URulerdDRatio(UObject* p_parent, const URulerInfo& info, URulerUIProxy* p_port);
    ~URulerdDRatio() override;

    void SimulateOnMouseLBDown(int x, int y) override;
    bool IsFinishing() override;
    void ReActive(int x, int y) override;
    bool IsInRect(const URect& rect) override;
    void OnOutlinerFinished(UOutliner* p_drawer) override;
    void ResetCursorStrategy() override;

    UCircleDrawer* GetCircleDrawer() const { return m_pCircleDrawer; }
    URotatedLineDrawer* GetRotatedLineDrawer() const { return m_pRotatedLineDrawer; }

private:
    UCircleDrawer* m_pCircleDrawer = nullptr;
    URotatedLineDrawer* m_pRotatedLineDrawer = nullptr;
};
