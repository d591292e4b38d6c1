#pragma once

#include "UAbstactAnnulusSectorScanConvertStrategy.h"
#include "ZufBaseExport.h"

// The plain ring sector: the two radial lines, then the inner and the outer
// arc, each between the receiver's Start and Finish.
class ZUF_BASE_EXPORT UAnnulusSectorUnAntialiasScanConvertStrategy : public UAbstactAnnulusSectorScanConvertStrategy
{
public:
    explicit UAnnulusSectorUnAntialiasScanConvertStrategy(UAnnulusSector* shape) : UAbstactAnnulusSectorScanConvertStrategy(shape) {}
    void DoScanConvert() override;
};
