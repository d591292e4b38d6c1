#pragma once

#include "UAbstactMultiLineScanConvertStrategy.h"
#include "ZufBaseExport.h"

// The anti-aliased multi-line: weighted points from a discrete converter; a
// dash pattern runs on from one line to the next.
class ZUF_BASE_EXPORT UMultiLineAntialiasScanConvertStrategy : public UAbstactMultiLineScanConvertStrategy
{
public:
    explicit UMultiLineAntialiasScanConvertStrategy(UMultiLine* shape) : UAbstactMultiLineScanConvertStrategy(shape) {}
    void DoScanConvert() override;
};
