#pragma once

#include "UPoint.h"
#include "UShapeDiscreteConverter.h"
#include "ZufBaseExport.h"

#include <vector>

// Anti-aliased dots of an open polyline through its vertices in order.
class ZUF_BASE_EXPORT UEroseDiscreteConverter : public UShapeDiscreteConverter
{
public:
    UEroseDiscreteConverter() = default;
    explicit UEroseDiscreteConverter(const std::vector<UPoint>& points) : m_vPoints(points) {}
    ~UEroseDiscreteConverter() override = default;

    void SetPointList(const std::vector<UPoint>& points) { m_vPoints = points; }

protected:
    // Fewer than two vertices draw nothing and give no dots.
    void ScanConvert() override;

private:
    std::vector<UPoint> m_vPoints;
};
