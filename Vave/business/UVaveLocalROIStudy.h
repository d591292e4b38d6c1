#pragma once

#include "UPoint.h"
#include "UPointsInShapeUtil.h"
#include "UVaveStudy.h"

#include <QColor>
#include <QPolygonF>
#include <QRectF>

#include <cstdint>
#include <map>
#include <vector>

class UDataTree;
class UFile;
class UVaveExamDataMng;

// One local region of interest (index 1 to 12) inside the global region: a
// rectangle, an ellipse or a trace, optionally with a second outline, the
// shell, whose ring between the two outlines is analysed instead. The study
// computes the region's raw and fitted curves, its perfusion parameters and
// its area. A region with no pixels (none of its outline's, or none inside
// the global region) measures nothing: it has no curve and no value.
class UVaveLocalROIStudy : public UVaveStudy
{
public:
    // The value of a parameter that could not be measured, as the engine
    // gives it.
    static constexpr float kNoValue = -1.0F;

    // Empty, to be loaded.
    explicit UVaveLocalROIStudy(UVaveExamDataMng* exam);
    UVaveLocalROIStudy(UVaveExamDataMng* exam, const QPolygonF& polygon, const QPolygonF& shellPolygon, int32_t index,
                       int32_t shellLevel);
    UVaveLocalROIStudy(UVaveExamDataMng* exam, const QPolygonF& polygon, int32_t index);
    UVaveLocalROIStudy(UVaveExamDataMng* exam, const QRectF& rect, const QRectF& shellRect, int32_t shapeType,
                       int32_t index, int32_t shellLevel);
    UVaveLocalROIStudy(UVaveExamDataMng* exam, const QRectF& rect, int32_t shapeType, int32_t index);
    ~UVaveLocalROIStudy() override;

    bool StartCalc() override;
    void Calculate() override;

    // The colour of a region index; white for any index but 1 to 12.
    static QColor GetRoiColor(int32_t index);

    // Shape setters: false, nothing changed, for another shape type; each
    // clears the calculated flag.
    bool SetTraceRoi(const QPolygonF& polygon, const QPolygonF& shellPolygon, int32_t shellLevel);
    bool SetTracePolygon(const QPolygonF& polygon);
    bool SetRectRoi(const QRectF& rect, const QRectF& shellRect, int32_t shapeType, int32_t shellLevel);
    bool SetRect(const QRectF& rect, int32_t shapeType);

    bool GetTraceRoi(QRectF& rect, QRectF& shellRect, QPolygonF& polygon, QPolygonF& shellPolygon,
                     int32_t& shellLevel) const;
    bool GetRectRoi(QRectF& rect, QRectF& shellRect, int32_t& shapeType, int32_t& shellLevel) const;

    const float* GetTIC(int32_t& length) const;
    const float* GetFittedTIC(int32_t& length) const;
    // 0 for a type never stored; kNoValue (read as NA) for one that could
    // not be measured, every value of a region with no pixels among them.
    float GetParamValue(int32_t type) const;
    const std::map<int32_t, float>& GetParamValues() const { return m_ParamValues; }
    // Drops the region's results from the engine.
    void RemoveResults();

    bool Save(UDataTree* tree, UFile* raw);
    bool Load(const UDataTree* tree, UFile* raw);

    // The pixels the curve is computed over: the shape (or the ring between
    // shape and shell) clipped to the exam's global region.
    void ComputeRoiPoints();
    // The region's area in physical units (of the outline, not the ring).
    float ComputeArea() const;

    int32_t GetIndex() const { return m_nIndex; }
    const QColor& GetColor() const { return m_Color; }
    int32_t GetShapeType() const { return m_nShapeType; }
    const std::vector<UPoint>& GetRoiPoints() const { return m_RoiPoints; }
    bool IsCalculated() const { return m_bCalculated; }
    void Invalidate() { m_bCalculated = false; }
    int32_t GetShellLevel() const { return m_nShellLevel; }

private:
    void AllocateCurves();
    void RemoveShell();
    // The points of an outline of the given type.
    void CollectShape(int32_t shapeType, const QRectF& rect, const QPolygonF& polygon,
                      std::vector<UPoint>& points);
    // Whether a pixel (x, y) lies in a rectangle's or an ellipse's outline,
    // as a ring between two of them is cut.
    static bool InsideOutline(int32_t shapeType, const QRectF& rect, const UPoint& p);
    void ClipToGlobalRoi(std::vector<UPoint>& points) const;
    void StoreParams(const float* block, float area);
    // A region with no pixels: no curve, and every value (those it keeps
    // and all the engine gives) kNoValue.
    void MarkUnmeasured();

    int32_t m_nIndex = -1;
    QColor m_Color;
    int32_t m_nShapeType = 1;
    QPolygonF m_RoiPolygon;
    QRectF m_RoiRect;
    std::vector<UPoint> m_RoiPoints;
    QPolygonF m_ShellPolygon;
    QRectF m_ShellRect;
    std::vector<UPoint> m_ShellPoints;
    int32_t m_nShellLevel = 0;
    std::vector<float> m_TIC;
    std::vector<float> m_FittedTIC;
    int32_t m_nLength = 0;
    std::map<int32_t, float> m_ParamValues;
    UVaveExamDataMng* m_pExam; // not owned
    UPointsInShapeUtil m_PointsUtil;
    bool m_bCalculated = false;
};
