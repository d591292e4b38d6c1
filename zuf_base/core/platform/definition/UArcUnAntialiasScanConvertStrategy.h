#pragma once

#include "UAbstactArcScanConvertStrategy.h"
#include "ZufBaseExport.h"

// The plain arc: the circle's first-octant table walked piece by piece
// between the octant boundaries.
class ZUF_BASE_EXPORT UArcUnAntialiasScanConvertStrategy : public UAbstactArcScanConvertStrategy
{
public:
    explicit UArcUnAntialiasScanConvertStrategy(UArc* shape) : UAbstactArcScanConvertStrategy(shape) {}
    void DoScanConvert() override;
};
