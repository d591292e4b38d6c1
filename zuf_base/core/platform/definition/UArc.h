#pragma once

#include "UPoint.h"
#include "UShape.h"
#include "ZufBaseExport.h"

#include <functional>
#include <memory>
#include <vector>

// A circular arc from a start to an end angle, counter-clockwise as seen on
// the screen (a positive angle goes up from the centre).
class ZUF_BASE_EXPORT UArc : public UShape
{
public:
    UArc() = default;
    // Angles are brought into 0..2 pi by one step at most.
    UArc(const UPoint& center, int16_t radius, float start, float end);
    UArc(const UArc& other) = default;
    UArc& operator=(const UArc& other) = default;
    ~UArc() override = default;

    void SetStartAngle(float angle) { m_fStartAngle = Normalise(angle); }
    void SetEndAngle(float angle) { m_fEndAngle = Normalise(angle); }
    void SetCenterPoint(UPoint center) { m_ptCenter = center; }
    void SetRadius(int16_t radius) { m_nRadius = radius; }
    UPoint GetCenterPt() const { return m_ptCenter; }
    int16_t GetRadius() const { return m_nRadius; }
    float GetStartAngle() const { return m_fStartAngle; }
    float GetEndAngle() const { return m_fEndAngle; }

    // The pixel of the arc's circle at angle; false when the circle's table
    // cannot be built. A negative angle leaves point as it was.
    bool GetAngleArcPoint(float angle, UPoint& point);

    void ScanConvert() override;

protected:
    friend class UArcUnAntialiasScanConvertStrategy;

    using PointSink = std::function<void(int16_t x, int16_t y)>;

    // The first octant of the digital circle of the radius: x -> y. Its keys
    // are always the run 0..n-1, so the table is held by key in a plain
    // array: a lookup per exported point is one index, not a tree walk.
    // Tables of the radii used last are kept and shared, not built again.
    bool PrepareStandardArc();
    void ClearStandardArcMap() { m_StandardArc.reset(); }
    void DrawArc(float from, float to);
    // Walks the arc from start to end in octant pieces, each to DrawPiece.
    void WalkArc(const PointSink& sink);
    // One piece within an octant, with the diagonal completion.
    void DrawPiece(float from, float to, const PointSink& sink);
    // WalkArc into a run of the arc's own: the points reach the receiver in
    // runs, not one call each.
    void WalkArcInto(PointRun& run);
    int16_t StandardY(int key) const;
    // The walks for any sink (defined and used in the class's source alone).
    template <typename Sink>
    void WalkArcWith(Sink&& sink);
    template <typename Sink>
    void DrawPieceWith(float from, float to, Sink&& sink);
    static float Normalise(float angle);

    UPoint m_ptCenter;
    int16_t m_nRadius = 0;
    float m_fStartAngle = 0;
    float m_fEndAngle = 0;
    std::shared_ptr<const std::vector<int16_t>> m_StandardArc;
};
