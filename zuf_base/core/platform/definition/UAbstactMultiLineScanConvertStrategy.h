#pragma once

#include "UAbstactScanConvertStrategy.h"
#include "ZufBaseExport.h"

class UMultiLine;

// A conversion of one UMultiLine; the shape is not owned and must outlive the
// strategy.
class ZUF_BASE_EXPORT UAbstactMultiLineScanConvertStrategy : public UAbstactScanConvertStrategy
{
protected:
    explicit UAbstactMultiLineScanConvertStrategy(UMultiLine* shape) : m_pScanConvertMultiLine(shape) {}

    UMultiLine* m_pScanConvertMultiLine;
};
