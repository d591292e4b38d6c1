#pragma once

#include "UPoint.h"
#include "UShapeDiscreteConverter.h"
#include "ZufBaseExport.h"

#include <cstdint>

// Anti-aliased dots of the outline of a ring sector: the arcs of both radii
// from the start to the end angle and the two radial edges between them.
class ZUF_BASE_EXPORT UAnnulusSectorDiscreteConverter : public UShapeDiscreteConverter
{
public:
    UAnnulusSectorDiscreteConverter() = default;
    UAnnulusSectorDiscreteConverter(const UPoint& centre, int16_t firstRadius, int16_t secondRadius, float start,
                                    float end)
        : m_ptCenter(centre), m_nFirstRadius(firstRadius), m_nSecondRadius(secondRadius), m_fStartAngle(start),
          m_fEndAngle(end)
    {
    }
    ~UAnnulusSectorDiscreteConverter() override = default;

    void SetTopPoint(const UPoint& centre) { m_ptCenter = centre; }
    void SetRadius(int16_t first, int16_t second)
    {
        m_nFirstRadius = first;
        m_nSecondRadius = second;
    }
    void SetAngle(float start, float end)
    {
        m_fStartAngle = start;
        m_fEndAngle = end;
    }

protected:
    void ScanConvert() override;

private:
    UPoint m_ptCenter;
    int16_t m_nFirstRadius = 0;
    int16_t m_nSecondRadius = 0;
    float m_fStartAngle = 0;
    float m_fEndAngle = 0;
};
