#pragma once

// Two to six parallel lines, placed one click each: each click puts a
// point through which a line runs at the current angle. The angle is
// shared by every parallel drawer of the process, so the next parallel
// ruler starts where the user left the last one; a drawer that may not be
// rotated keeps it at 0. The shape record holds the points in placing
// order, whether the signed distance is wanted and the first point as the
// reference of its side. Stored as a parallel-line record.

#include "UOutliner.h"

#include <cstdint>

class OUTLINER_EXPORT UParallelDrawer : public UOutliner
{
public:
    // The angle of the lines, degrees, shared by all parallel drawers.
    static int16_t m_ncurAngle;
    static constexpr int s_nMinLines = 2;
    static constexpr int s_nMaxLines = 6;

    // The number of lines is held to 2 .. 6.
    UParallelDrawer(IOutlinerEventHandler* p_handler, int n_lines, bool b_type126, bool b_rotatable, bool b_bsd);

    int GetLineCount() const { return m_nLines; }
    bool IsBSD() const { return m_bBSD; }
    bool IsType126() const { return m_bType126; }
    void SetCanRotate(bool b_rotatable) { m_bRotatable = b_rotatable; }
    bool CanRotate() const { return m_bRotatable; }
    // Puts the shared angle back to 0.
    void ResetAngle() { m_ncurAngle = 0; }

    // Turns the lines by the amount, in degrees, when rotating is allowed.
    bool OnRotate(int n_amount) override;
    DrawerShapeInfo* GetDrawerShapeInfo() const override;
    bool Save(UShapePersistObject*& p_shape) const override;
    // A record of one to the drawer's number of points; a full record gives
    // the finished lines. False, and nothing changed, for a missing or
    // damaged record.
    bool Load(const UShapePersistObject* p_shape) override;

private:
    int m_nLines;
    bool m_bType126;
    bool m_bRotatable;
    bool m_bBSD;
};
