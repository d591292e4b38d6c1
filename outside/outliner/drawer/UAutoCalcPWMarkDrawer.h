#pragma once

// One element of the automatic Zuvavir calculation on screen: a trace
// (the maximum or the mean velocity envelope over the cycles) or one
// vertical cycle line. A trace is given as speed-edge levels per column
// (0 to 255 across the image's height, negative for no value) and drawn
// as a polyline of screen rows in the drawer's pen; a column without a
// value breaks the polyline. The rows follow the level scale of the
// image rectangle, with the base line's level on the base line's row
// (the base line comes from the data source). A line is drawn with a
// line type of its own. EraseAll takes everything drawn away.

#include "ULine.h"
#include "UOutliner.h"

#include <cstdint>
#include <vector>

class UPWAutoDataInterface;

class OUTLINER_EXPORT UAutoCalcPWMarkDrawer : public UOutliner
{
public:
    UAutoCalcPWMarkDrawer(IOutlinerEventHandler* p_handler, int n_base_line_level, const URect& image_rect,
                          UPWAutoDataInterface* p_reader);

    // Draws count samples: column p_xs[i] at level p_levels[i].
    void DrawRealImgAutoTrace(int count, const int16_t* p_xs, const int16_t* p_levels, bool b_vrev);
    // The same for the automatic VTI trace: only the samples whose column
    // lies in one of the cycle ranges (x the cycle's first column, y its
    // last, both included) are drawn; a sample outside them breaks the
    // curve as one without a value does. No ranges draw nothing.
    void DrawKeenVTIRealImgAutoTrace(int count, const int16_t* p_xs, const int16_t* p_levels, bool b_vrev,
                                     const std::vector<UPoint>* p_ranges);
    // Draws the line in the line type (a LINE_TYPE value) when b_show is
    // set, in place of what the drawer showed.
    void DrawLine(int n_style, const ULine& line, bool b_show);
    // The two end points of a cycle line, as the line's editing reads them.
    void SetCoord0(const UPoint& point) { m_ptCoord0 = point; }
    const UPoint& GetCoord0() const { return m_ptCoord0; }
    void SetCoord1(const UPoint& point) { m_ptCoord1 = point; }
    const UPoint& GetCoord1() const { return m_ptCoord1; }
    void SetBaseLineLevel(int n_level) { m_nBaseLineLevel = n_level; }
    int GetBaseLineLevel() const { return m_nBaseLineLevel; }
    const URect& GetImageRect() const { return m_rcImage; }
    UPWAutoDataInterface* GetDataReader() const { return m_pReader; }
    // The screen row of a level; negative levels stay as they are.
    int LevelToRow(int n_level, bool b_vrev) const;

    void EraseAll() override;
    void DrawMarks(UPointExport* p_canvas) const override;
    // The pieces of the drawn polyline (each at least one point).
    const std::vector<std::vector<UPoint>>& GetTrace() const { return m_vecTrace; }
    bool HasLine() const { return m_bLine; }

    // An automatic trace record: the pieces of the polyline, the line's
    // ends and the coordinate origin, with whether the line shows and its
    // type as values.
    bool Save(UShapePersistObject*& p_shape) const override;
    bool Load(const UShapePersistObject* p_shape) override;

private:
    int m_nBaseLineLevel;
    URect m_rcImage;
    // The base line's row as the data source gives it (the image's edge
    // without a source).
    int BaseLineRow(bool b_vrev) const;
    // LevelToRow with the base line's row already asked for.
    int LevelToRow(int n_level, bool b_vrev, int base_line) const;

    UPWAutoDataInterface* m_pReader;
    std::vector<std::vector<UPoint>> m_vecTrace;
    bool m_bLine = false;
    int m_nLineStyle = 0;
    UPoint m_ptLineFrom;
    UPoint m_ptLineTo;
    UPoint m_ptCoord0;
    UPoint m_ptCoord1;
};
