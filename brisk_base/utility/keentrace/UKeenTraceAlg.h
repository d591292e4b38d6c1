#pragma once

#include "BriskBaseExport.h"
#include "LiveWireTypes.h"
#include "UPoint.h"

#include <vector>

class UErose;
class ULine;
class UPointExport;

// The live-wire contour tracer for host programs: mouse events in, contour
// points, a filled shape and the long and short axes out. Every object
// drives the one process-wide engine (and its loaded image), so only one
// contour is traced at a time. Main thread only.
class BRISK_BASE_EXPORT UKeenTraceAlg
{
public:
    UKeenTraceAlg(UPoint origin, const keenTracePodParams& params, bool rasterAxes);
    UKeenTraceAlg(const UKeenTraceAlg& other);
    UKeenTraceAlg& operator=(const UKeenTraceAlg& other);
    // Closes the contour, which also resets the shared engine's tracing.
    ~UKeenTraceAlg();

    void ResetPodParam(const keenTracePodParams& params, bool rasterAxes);
    void SetAngleRollback(bool on) { m_angleRollback = on; }
    // height rows of width 8-bit grey values, no padding.
    void LoadImageData(const uint8_t* pixels, int width, int height);

    void OnMouseMove(int x, int y) { OnMouseEvent(x, y, 0, false); }
    void OnLButtonDown(int x, int y) { OnMouseEvent(x, y, 1, false); }
    void OnRButtonDown(int x, int y) { OnMouseEvent(x, y, 2, false); }
    void OnMouseMoveCalc(int x, int y) { OnMouseEvent(x, y, 0, true); }
    void OnLButtonDownCalc(int x, int y) { OnMouseEvent(x, y, 1, true); }
    void OnRButtonDownCalc(int x, int y) { OnMouseEvent(x, y, 2, true); }

    void Clear();
    void EnterEditMode();
    bool IsEndContour() const { return m_endContour; }

    int GetPtNum() const { return m_output.count; }
    bool HasValidPts() const { return m_output.count > 0 && m_output.points != nullptr; }
    bool GetPoint(int index, int& x, int& y) const;
    UPoint GetCurrMousePos();
    void GetLastMouseLoc(int& x, int& y) const;
    float GetSearchRadius() const { return m_searchRadius; }
    bool GetLongAxis(ULine& line);
    bool GetShortAxis(ULine& line);
    void GetErose(UErose* erose, UPointExport* receiver, bool filter) const;
    void GetEroseFilterStartPoint(UErose* erose, UPointExport* receiver, bool filter, UPoint& start) const;

private:
    void InitPodParam(const keenTracePodParams& params);
    void OnMouseEvent(int x, int y, int kind, bool calc);
    void EndContour();
    void SetOutput(const std::vector<Point>& points);
    void FreeOutput();
    bool AxisToLine(const std::vector<Point>& axis, ULine& line) const;

    UPoint m_origin;
    float m_searchRadius = 0.0f;
    Point m_lastMouse;
    keenTraceStruct m_saved;
    LiveWirePoints m_output;
    bool m_angleRollback = false;
    std::vector<Point> m_anchors;
    int32_t m_minClosePoints = 20;
    float m_closeDistance2 = 100.0f;
    bool m_endContour = false;
};
