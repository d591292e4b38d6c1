#pragma once

#include "UAbstactLineScanConvertStrategy.h"
#include "ZufBaseExport.h"

// The plain integer line: Bresenham from the left end of a flat line and the
// upper end of a steep one, whatever the line's own direction.
class ZUF_BASE_EXPORT ULineUnAntialiasScanConvertStrategy : public UAbstactLineScanConvertStrategy
{
public:
    explicit ULineUnAntialiasScanConvertStrategy(ULine* shape) : UAbstactLineScanConvertStrategy(shape) {}
    void DoScanConvert() override;
};
