#pragma once

#include "BriskBaseExport.h"
#include "UPoint.h"
#include "UShape.h"

#include <cstdint>
#include <vector>

// A smooth curve through its control points, drawn through the point
// receivers of UShape. The curve is an interpolating cubic spline over
// chord-length parameters: periodic ends (continuous slope and curvature
// where it closes) for a closed curve, natural ends (no curvature) for an
// open one. Two points give a straight piece. The interior of an open curve
// is the region closed by the chord from its last point back to its first.
class BRISK_BASE_EXPORT USpline : public UShape
{
public:
    // A limit of 3 or less is reported; the spline keeps it and refuses
    // every point once it is reached.
    USpline(int n_ctrl_points_limit, bool closed);
    ~USpline() override;
    USpline(const USpline&) = delete;
    USpline& operator=(const USpline&) = delete;

    // Appends a control point and regenerates the curve; returns the new
    // number of control points, -1 (with a report) when the limit is reached.
    int AddVetex(UPoint point);
    int GetCountOfCtrlPts() const { return m_nCtrlPtsNum; }
    int GetLimitOfCtrlPts() const { return m_nCtrlPointsLimits; }
    bool IsClosed() const { return m_bClosed; }
    const std::vector<UPoint>& GetCtrlPts() const { return m_ctrlPts; }
    // The sampled curve (x and y in pixels) that is drawn, filled and
    // measured; a closed curve does not repeat its first sample at the end.
    const std::vector<double>& GetCurveX() const { return m_curveX; }
    const std::vector<double>& GetCurveY() const { return m_curveY; }

    bool IsEmpty() const override { return m_nCtrlPtsNum < 2; }
    // The pixels whose centres lie inside the curve, by the even-odd rule,
    // as (x begin, x end, y) runs with both ends included; count is the
    // number of 16-bit values. Null and 0 with fewer than three samples.
    void GetFillLine(int16_t*& lines, int& count) override;
    void ClearFillLine() override;
    // The outline as 8-connected pixels, each once.
    void ScanConvert() override;

    // The pixels of the fill.
    unsigned int GetArea();
    // The length of the drawn curve in pixels, rounded.
    unsigned int GetPerimeter() const;

private:
    void Regenerate();
    void Fill(bool store, uint64_t& pixels);

    int m_nCtrlPointsLimits = 0;
    int m_nCtrlPtsNum = 0;
    bool m_bClosed = true;
    // Whether the drawn curve closes: a closed spline of fewer than three
    // distinct points is a straight piece.
    bool m_bCurveClosed = false;
    std::vector<UPoint> m_ctrlPts;
    std::vector<double> m_curveX;
    std::vector<double> m_curveY;
    int16_t* m_pFillLine = nullptr;
    int m_nFillCount = 0;
};
