#pragma once

#include "UAbstactEllipseScanConvertStrategy.h"
#include "ZufBaseExport.h"

// The plain ellipse: one quadrant of the midpoint walk, mirrored into the
// other three, the four axis ends, all rotated into place.
class ZUF_BASE_EXPORT UEllipseUnAntialiasScanConvertStrategy : public UAbstactEllipseScanConvertStrategy
{
public:
    explicit UEllipseUnAntialiasScanConvertStrategy(UEllipse* shape) : UAbstactEllipseScanConvertStrategy(shape) {}
    void DoScanConvert() override;
};
