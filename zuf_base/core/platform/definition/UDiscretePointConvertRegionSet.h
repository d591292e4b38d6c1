#pragma once

#include "UPoint.h"
#include "URect.h"
#include "URegion.h"
#include "ZufBaseExport.h"

// The pixels of plain line segments gathered into a region, for hit tests.
class ZUF_BASE_EXPORT UDiscretePointConvertRegionSet
{
public:
    UDiscretePointConvertRegionSet() = default;
    UDiscretePointConvertRegionSet(const UDiscretePointConvertRegionSet&) = default;
    UDiscretePointConvertRegionSet& operator=(const UDiscretePointConvertRegionSet&) = default;
    virtual ~UDiscretePointConvertRegionSet() = default;

    // Adds every pixel of the plain line from one point to the other.
    void AddPoint(const UPoint& from, const UPoint& to);
    // True when the rectangle shares a pixel with the gathered ones.
    bool CheckRegionHasUnite(const URect& rect) const;

private:
    URegion m_Region;
};
