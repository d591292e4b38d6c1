#pragma once

#include "UImgRegionInfo.h"
#include "UVelmoraApplicationBase.h"

#include <memory>
#include <vector>

class UAppImgChangeHandler;
class UOutlinerInterface;
struct URegionDcmFormat;

// The framework application the measurement package works under: made on
// the first entry into quality analysis, it installs the package over the
// open exam's first image region with the platform's default host objects
// and the program's measurement image interface. The machine owns it.
class UVelmoraSRCApplication : public UVelmoraApplicationBase {
public:
    explicit UVelmoraSRCApplication(UObject* parent);
    ~UVelmoraSRCApplication() override;

    // The package's record of each region, in the file's order: the back
    // end's image at the region's rectangle, type 0, the rectangle and the
    // physical delta in x.
    static std::vector<UImgRegionInfo> MakeRegionRecords(const std::vector<URegionDcmFormat>& regions);
    // The measured image is the super-resolution image that quality
    // analysis shows, one pixel per value of the analysis planes: on the
    // framework screen over it the image lies at (0, 0) in the planes' own
    // size, with their pixel size in centimetres, whatever the scanner
    // frame's region says. Unchanged while no exam is loaded.
    static void PlaceOnQAImage(UImgRegionInfo& record);

private:
    void InstallMeasurement();

    // The shape-drawer interface stays the host's.
    std::unique_ptr<UOutlinerInterface> m_pOutliner;
    // Measurement's handler of the back end's image changes, registered with
    // the application change observer while this application lives.
    std::unique_ptr<UAppImgChangeHandler> m_pImgChangeHandler;
};
