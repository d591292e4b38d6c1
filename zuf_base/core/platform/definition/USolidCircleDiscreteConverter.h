/*
 * Holds a disc's centre and radius and supplies the drawing step that the base class runs when it
 * exports or collects dots.
 */
#pragma once

#include "UPoint.h"
#include "UShapeDiscreteConverter.h"
#include "ZufBaseExport.h"

#include <cstdint>

// Anti-aliased dots of a filled disc.
class ZUF_BASE_EXPORT USolidCircleDiscreteConverter : public UShapeDiscreteConverter
{
public:
    USolidCircleDiscreteConverter() = default;
    USolidCircleDiscreteConverter(const UPoint& centre, int16_t radius) : m_ptCenter(centre), m_nRadius(radius) {}
    ~USolidCircleDiscreteConverter() override = default;

    void SetCenterPoint(UPoint centre) { m_ptCenter = centre; }
    void SetRadius(int16_t radius) { m_nRadius = radius; }

protected:
    void ScanConvert() override;

private:
    UPoint m_ptCenter;
    // Stays 0 until set, so a default-constructed converter needs SetRadius before it converts.
    int16_t m_nRadius = 0;
};
