#pragma once

#include "UImgRegionInfo.h"
#include "UVelmoraApplicationBase.h"

#include <memory>
#include <vector>

class UOutlinerInterface;
struct URegionDcmFormat;

// The framework application the measurement package works under: made on
// the first request for measurement, it starts the package with the
// platform's default host objects and the open exam's image regions. The
// machine owns it.
class UVelmoraVaveApplication : public UVelmoraApplicationBase
{
public:
    explicit UVelmoraVaveApplication(UObject* parent);
    ~UVelmoraVaveApplication() override;

    // The measurement package's region records of the regions (relative to
    // the first one's origin): region n (from 1) is identified by n as a
    // little-endian 64-bit number and 8 zero bytes, of type 0, with its
    // rectangle and its physical deltas in x (along a row) and in y (down a
    // column).
    static std::vector<UImgRegionInfo> MakeRegionRecords(const std::vector<URegionDcmFormat>& regions);

private:
    // The shape-drawer interface stays the host's.
    std::unique_ptr<UOutlinerInterface> m_pOutliner;
};
