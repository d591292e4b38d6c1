#pragma once

#include "UAbstactScanConvertStrategy.h"
#include "ZufBaseExport.h"

class UEllipse;

// A conversion of one UEllipse; the shape is not owned and must outlive the
// strategy.
class ZUF_BASE_EXPORT UAbstactEllipseScanConvertStrategy : public UAbstactScanConvertStrategy
{
protected:
    explicit UAbstactEllipseScanConvertStrategy(UEllipse* shape) : m_pScanConvertEllipse(shape) {}

    UEllipse* m_pScanConvertEllipse;
};
