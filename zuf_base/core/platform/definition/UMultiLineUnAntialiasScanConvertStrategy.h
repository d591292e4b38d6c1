#pragma once

#include "UAbstactMultiLineScanConvertStrategy.h"
#include "ZufBaseExport.h"

// Each line drawn plainly in turn with the multi-line's receiver and filter,
// so that a dash pattern runs on from one line to the next.
class ZUF_BASE_EXPORT UMultiLineUnAntialiasScanConvertStrategy : public UAbstactMultiLineScanConvertStrategy
{
public:
    explicit UMultiLineUnAntialiasScanConvertStrategy(UMultiLine* shape) : UAbstactMultiLineScanConvertStrategy(shape) {}
    void DoScanConvert() override;
};
