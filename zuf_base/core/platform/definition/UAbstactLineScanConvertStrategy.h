#pragma once

#include "UAbstactScanConvertStrategy.h"
#include "ZufBaseExport.h"

class ULine;

// A conversion of one ULine; the shape is not owned and must outlive the
// strategy.
class ZUF_BASE_EXPORT UAbstactLineScanConvertStrategy : public UAbstactScanConvertStrategy
{
protected:
    explicit UAbstactLineScanConvertStrategy(ULine* shape) : m_pScanConvertLine(shape) {}

    ULine* m_pScanConvertLine;
};
