#pragma once

#include "UAbstactAnnulusSectorScanConvertStrategy.h"
#include "ZufBaseExport.h"

// The anti-aliased ring sector: weighted points from a discrete converter.
class ZUF_BASE_EXPORT UAnnulusSectorAntialiasScanConvertStrategy : public UAbstactAnnulusSectorScanConvertStrategy
{
public:
    explicit UAnnulusSectorAntialiasScanConvertStrategy(UAnnulusSector* shape) : UAbstactAnnulusSectorScanConvertStrategy(shape) {}
    void DoScanConvert() override;
};
