#pragma once

// The arcs that mark the angles of a hip or joint ruler. A mark stands at
// a point between two lines; marks are kept by index (0 and 1). The start
// and end indices say which line the arc starts and ends on (-1 none);
// one click accepts the marks.

#include "ULine.h"
#include "UOutliner.h"

#include <map>

class OUTLINER_EXPORT UAngleMarkDrawer : public UOutliner
{
public:
    // How far from the lines' crossing a mark stands, pixels.
    static constexpr int s_nMarkDistance = 30;

    UAngleMarkDrawer(IOutlinerEventHandler* p_handler, int n_start, int n_end, bool b_flag);

    int GetStartIndex() const { return m_nStart; }
    int GetEndIndex() const { return m_nEnd; }
    bool GetFlag() const { return m_bFlag; }

    // The point at the mark distance from the crossing of the two lines in
    // the direction of the angle (degrees, toward the top of the screen);
    // from the first line's start when the lines do not cross.
    static UPoint GetAngleMarkPosi(const ULine& first, const ULine& second, int angle);
    void SetStart(const UPoint& point) { m_ptStart = point; }
    void SetEnd(const UPoint& point) { m_ptEnd = point; }
    const UPoint& GetStart() const { return m_ptStart; }
    const UPoint& GetEnd() const { return m_ptEnd; }
    void DrawAngleMark(const UPoint& point, int n_index);
    // Index -1 erases every mark.
    void EraseAngleMark(int n_index);
    const std::map<int, UPoint>& GetMarks() const { return m_mapMarks; }

    // A line record: the arc's start and end points, then the marks with
    // their indices as values.
    bool Save(UShapePersistObject*& p_shape) const override;
    bool Load(const UShapePersistObject* p_shape) override;

private:
    int m_nStart;
    int m_nEnd;
    bool m_bFlag;
    UPoint m_ptStart;
    UPoint m_ptEnd;
    std::map<int, UPoint> m_mapMarks;
};
