/*
 * Holds the geometry of a ring sector and leaves the drawing to two strategies, which read the
 * fields directly as friends. ScanConvert uses the values as they are at the time of the call, so
 * set centre, radii and angles first.
 */
#pragma once

#include "UPoint.h"
#include "UShape.h"
#include "ZufBaseExport.h"

// A sector of a ring: two radial lines and two arcs.
class ZUF_BASE_EXPORT UAnnulusSector : public UShape
{
public:
    UAnnulusSector() = default;
    // Angles are kept as given.
    UAnnulusSector(const UPoint& center, int16_t innerRadius, int16_t outerRadius, float start, float end)
        : m_ptCenter(center), m_nInnerRadius(innerRadius), m_nOuterRadius(outerRadius), m_fStartAngle(start),
          m_fEndAngle(end)
    {
    }
    UAnnulusSector(const UAnnulusSector& other) = default;
    UAnnulusSector& operator=(const UAnnulusSector& other) = default;
    ~UAnnulusSector() override = default;

    // Sets the centre of both arcs, despite the name.
    void SetTopPoint(const UPoint& center) { m_ptCenter = center; }
    // The order of the radii is not checked; they are stored as passed.
    void SetRadius(int16_t inner, int16_t outer)
    {
        m_nInnerRadius = inner;
        m_nOuterRadius = outer;
    }
    // Radians, as the strategies pass them straight to sine and cosine.
    void SetAngle(float start, float end)
    {
        m_fStartAngle = start;
        m_fEndAngle = end;
    }

    UPoint GetTopPoint() const { return m_ptCenter; }
    int16_t GetInnerRadius() const { return m_nInnerRadius; }
    int16_t GetOuterRadius() const { return m_nOuterRadius; }
    float GetStartAngle() const { return m_fStartAngle; }
    float GetEndAngle() const { return m_fEndAngle; }

    void ScanConvert() override;

private:
    friend class UAnnulusSectorUnAntialiasScanConvertStrategy;
    friend class UAnnulusSectorAntialiasScanConvertStrategy;

    UPoint m_ptCenter;
    int16_t m_nInnerRadius = 0;
    int16_t m_nOuterRadius = 0;
    float m_fStartAngle = 0;
    float m_fEndAngle = 0;
};
