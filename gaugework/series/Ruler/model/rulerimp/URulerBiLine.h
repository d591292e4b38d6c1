#pragma once

// Two independent lines drawn one after the other (ruler types 2, 3 and 4:
// the angle between two lines, the ratio of their lengths and the like).
// Re-activating edits the line nearer the cursor, and finishing that edit
// finishes the ruler at once. A line drawer whose anchors all moved
// together makes its line the first one. A lines-locate command draws the
// first line and leaves the second following its end point for the user's
// last click.

#include "UMultipleOutlinerRuler.h"

class UBLineDrawer;

class GAUGEWORK_EXPORT URulerBiLine : public UMultipleOutlinerRuler
{
public:
    URulerBiLine(UObject* p_parent, const URulerInfo& info, URulerUIProxy* p_port);
    // The drawers go with the multiple-drawer base.
    ~URulerBiLine() override;

    void ReActive(int x, int y) override;
    bool IsInRect(const URect& rect) override;
    void ParseCommand(URulerCmd* p_cmd) override;
    void OnOutlinerFinished(UOutliner* p_drawer) override;
    void OnShapeAllAnchorChanged(const UOutliner* p_drawer) override;

    UBLineDrawer* GetLineDrawer1() const { return m_pLineDrawer1; }
    UBLineDrawer* GetLineDrawer2() const { return m_pLineDrawer2; }

private:
    UBLineDrawer* m_pLineDrawer1 = nullptr;
    UBLineDrawer* m_pLineDrawer2 = nullptr;
};
