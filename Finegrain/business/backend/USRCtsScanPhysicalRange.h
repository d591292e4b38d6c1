#pragma once

#include "U2DScanPhysicalRange.h"

// The super-resolution sample frame of the loaded exam (the same on every
// image): the parameter pack's "SRCts" range fields. Zero while no pack is
// loaded.
class USRCtsScanPhysicalRange : public U2DScanPhysicalRange {
public:
    using U2DScanPhysicalRange::U2DScanPhysicalRange;

    double GetDispPointRange0() override;
    double GetDispPointRange1() override;
    double GetDispLineRange0() override;
    double GetDispLineRange1() override;
};
