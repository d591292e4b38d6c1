#pragma once

#include "UPoint.h"
#include "UShapeDiscreteConverter.h"
#include "ZufBaseExport.h"

#include <cstdint>

// Anti-aliased dots of a circular arc from the start to the end angle,
// counter-clockwise on the screen (radians, a positive angle goes up).
class ZUF_BASE_EXPORT UArcDiscreteConverter : public UShapeDiscreteConverter
{
public:
    UArcDiscreteConverter() = default;
    UArcDiscreteConverter(const UPoint& centre, int16_t radius, float start, float end)
        : m_ptCenter(centre), m_nRadius(radius), m_fStartAngle(start), m_fEndAngle(end)
    {
    }
    ~UArcDiscreteConverter() override = default;

    void SetCenterPoint(UPoint centre) { m_ptCenter = centre; }
    void SetRadius(int16_t radius) { m_nRadius = radius; }
    void SetStartAngle(float angle) { m_fStartAngle = angle; }
    void SetEndAngle(float angle) { m_fEndAngle = angle; }
    UPoint GetCenterPt() const { return m_ptCenter; }
    int16_t GetRadius() const { return m_nRadius; }
    float GetStartAngle() const { return m_fStartAngle; }
    float GetEndAngle() const { return m_fEndAngle; }

protected:
    void ScanConvert() override;

private:
    UPoint m_ptCenter;
    int16_t m_nRadius = 0;
    float m_fStartAngle = 0;
    float m_fEndAngle = 0;
};
