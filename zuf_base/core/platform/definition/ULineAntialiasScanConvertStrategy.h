#pragma once

#include "UAbstactLineScanConvertStrategy.h"
#include "ZufBaseExport.h"

// The anti-aliased line: weighted points from a discrete converter.
class ZUF_BASE_EXPORT ULineAntialiasScanConvertStrategy : public UAbstactLineScanConvertStrategy
{
public:
    explicit ULineAntialiasScanConvertStrategy(ULine* shape) : UAbstactLineScanConvertStrategy(shape) {}
    void DoScanConvert() override;
};
