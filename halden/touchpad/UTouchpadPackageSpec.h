#pragma once

#include "HaldenExport.h"
#include "UTouchpadAbsSpec.h"

// The base of package descriptions that applications supply: a spec that
// stands for a package of controls. What a package makes is the
// application's.
class HALDEN_EXPORT UTouchpadPackageSpec : public UTouchpadAbsSpec
{
public:
    UTouchpadPackageSpec() = default;
    UTouchpadPackageSpec(const UTouchpadPackageSpec&) = default;
    ~UTouchpadPackageSpec() override;

    bool IsPackage() const override { return true; }
};
