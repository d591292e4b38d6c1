#pragma once

// The three lines of an automatic hip measurement taken together, with the
// marks of its alpha and beta angles. While the aggregate is current the
// cursor shows which line it is near; a click near a line hands that line
// to its own drawer for moving and turning (the owner's
// SwitchActiveDrawerAndSwitchState, the cursor put on the line's joint
// position), a click away from every line accepts the measurement. Both
// raise the paint flag: the owner is to draw the marks again and lower it.
// Cursor type 0 chooses a line, 1 tells that a line is being moved; the
// aggregate goes back to choosing as soon as it gets input again.

#include "UAngleMarkDrawer.h"

class UJointDrawer;

class OUTLINER_EXPORT UJointDrawerAggregate : public UAngleMarkDrawer
{
public:
    // How near a click must be to a line to take it up, pixels.
    static constexpr int s_nPickDistance = 10;

    // The joint drawers stay their owner's; null ones are never picked.
    UJointDrawerAggregate(IOutlinerEventHandler* p_handler, bool b_paint, UJointDrawer* p_first,
                          UJointDrawer* p_second, UJointDrawer* p_third);

    bool GetPanitFlag() const { return m_bPaint; }
    void SetPanitFlag(bool b_paint) { m_bPaint = b_paint; }
    int GetCursorType() const { return m_nCursorType; }
    void SetCursorType(int n_type) { m_nCursorType = n_type; }
    // 1 to 3; null for any other number.
    UJointDrawer* GetJointDrawer(int n_line) const;
    // The line (1 to 3) within the pick distance of the point, the nearest
    // one (the earlier on equal distances); 0 for none.
    int LineNear(const UPoint& point) const;
    // The line the cursor was last seen near (0 for none).
    int GetHoveredLine() const { return m_nHovered; }

    bool OnMouseMove(int x, int y) override;
    bool OnMouseLBDown(int x, int y) override;
    bool IsInRect(const URect& rect) const override;

private:
    bool TakesChoice() const;

    UJointDrawer* m_apJoints[3];
    bool m_bPaint;
    int m_nCursorType = 0;
    int m_nHovered = 0;
};
