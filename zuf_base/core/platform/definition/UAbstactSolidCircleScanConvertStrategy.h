#pragma once

#include "UAbstactScanConvertStrategy.h"
#include "ZufBaseExport.h"

class USolidCircle;

// A conversion of one USolidCircle; the shape is not owned and must outlive the
// strategy.
class ZUF_BASE_EXPORT UAbstactSolidCircleScanConvertStrategy : public UAbstactScanConvertStrategy
{
protected:
    explicit UAbstactSolidCircleScanConvertStrategy(USolidCircle* shape) : m_pScanConvertSolidCircle(shape) {}

    USolidCircle* m_pScanConvertSolidCircle;
};
