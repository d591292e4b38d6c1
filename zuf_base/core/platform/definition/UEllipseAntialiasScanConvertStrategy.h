#pragma once

#include "UAbstactEllipseScanConvertStrategy.h"
#include "ZufBaseExport.h"

// The anti-aliased ellipse: its unrotated bounding box, turned by the
// angle of axis A, drawn by a discrete converter.
class ZUF_BASE_EXPORT UEllipseAntialiasScanConvertStrategy : public UAbstactEllipseScanConvertStrategy
{
public:
    explicit UEllipseAntialiasScanConvertStrategy(UEllipse* shape) : UAbstactEllipseScanConvertStrategy(shape) {}
    void DoScanConvert() override;
};
