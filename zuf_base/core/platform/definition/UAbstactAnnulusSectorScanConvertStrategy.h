#pragma once

#include "UAbstactScanConvertStrategy.h"
#include "ZufBaseExport.h"

class UAnnulusSector;

// A conversion of one UAnnulusSector; the shape is not owned and must outlive the
// strategy.
class ZUF_BASE_EXPORT UAbstactAnnulusSectorScanConvertStrategy : public UAbstactScanConvertStrategy
{
protected:
    explicit UAbstactAnnulusSectorScanConvertStrategy(UAnnulusSector* shape) : m_pScanConvertAnnulusSector(shape) {}

    UAnnulusSector* m_pScanConvertAnnulusSector;
};
