#pragma once

#include "UAbstactScanConvertStrategy.h"
#include "ZufBaseExport.h"

class UArc;

// A conversion of one UArc; the shape is not owned and must outlive the
// strategy.
class ZUF_BASE_EXPORT UAbstactArcScanConvertStrategy : public UAbstactScanConvertStrategy
{
protected:
    explicit UAbstactArcScanConvertStrategy(UArc* shape) : m_pScanConvertArc(shape) {}

    UArc* m_pScanConvertArc;
};
