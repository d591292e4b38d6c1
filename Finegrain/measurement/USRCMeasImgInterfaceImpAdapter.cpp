/*
 * Carries the measurement code's image requests to the one USRCAnalysisManager instance. Each
 * request fetches that instance anew and passes on its arguments and answer unchanged, so the
 * adapter itself keeps no frame or result. The GUID a caller passes is ignored: whatever image it
 * names, the manager's current exam answers. Results are read by frame number through the Get
 * methods, apart from the Process calls, whose bool is the manager's own answer.
 */
#include "USRCMeasImgInterfaceImpAdapter.h"

#include "UException.h"
#include "UMeasImgInterfaceImpAdapter.h"
#include "USRCAnalysisManager.h"

USRCMeasImgInterfaceImpAdapter::USRCMeasImgInterfaceImpAdapter(UMeasImgInterfaceImpAdapter* adapter)
    : USRCMeasImgInterface(adapter)
{
    // The null test must stay first: it keeps GetImgRegionInfo from being called through a null
    // adapter. Both cases raise the same assertion text, so the message alone does not tell a
    // missing adapter from one without regions.
    if (adapter == nullptr || adapter->GetImgRegionInfo().empty())
        UException::Assert("region.size() > 0", "", __FILE__, __LINE__);
}

USRCMeasImgInterfaceImpAdapter::~USRCMeasImgInterfaceImpAdapter() = default;

UGUID USRCMeasImgInterfaceImpAdapter::GetMasterImgGUID()
{
    // Being static, it is shared by all adapters of the process, so repeated calls answer equal
    // identifiers.
    static const UGUID master; // drawn once per run
    return master;
}

int USRCMeasImgInterfaceImpAdapter::CineCurrentPos(const UGUID&)
{
    return USRCAnalysisManager::GetInstance()->GetCurFrameIndex();
}

float USRCMeasImgInterfaceImpAdapter::GetMMPerPixel() const
{
    return USRCAnalysisManager::GetInstance()->GetMMPerPixel();
}

bool USRCMeasImgInterfaceImpAdapter::ProcessForVessleDistance(const UGUID&, uint32_t frame, const UPoint* points,
                                                              uint32_t count)
{
    return USRCAnalysisManager::GetInstance()->ProcessForVessleDistance(frame, points, count);
}

// Takes no frame, unlike the distance request: UImgImpFinegrainQAPostProc runs its check of this
// name on the plane loaded last, so the calls made before it matter.
bool USRCMeasImgInterfaceImpAdapter::ProcessForVessleDistanceSmooth(const UGUID&, const UPoint* points,
                                                                    uint32_t count)
{
    return USRCAnalysisManager::GetInstance()->ProcessForVessleDistanceSmooth(points, count);
}

bool USRCMeasImgInterfaceImpAdapter::ProcessForVessleDensity(const UGUID&, uint32_t frame, uint32_t kind,
                                                             const UPoint* points, uint32_t count)
{
    return USRCAnalysisManager::GetInstance()->ProcessForVessleDensity(frame, kind, points, count);
}

// Here kind comes before method, while UImgImpFinegrainQAPostProc takes method before kind. Both
// are plain integers, so the compiler does not notice a mix-up.
bool USRCMeasImgInterfaceImpAdapter::ProcessForVessleDensityRatio(const UGUID&, uint32_t frame, uint32_t kind,
                                                                  uint32_t method, const UPoint* first,
                                                                  uint32_t firstCount, const UPoint* second,
                                                                  uint32_t secondCount)
{
    return USRCAnalysisManager::GetInstance()->ProcessForVessleDensityRatio(frame, kind, method, first, firstCount,
                                                                            second, secondCount);
}

// The tuples pair a raw float pointer with an int. Nothing is copied or freed here, so the
// pointers' lifetime is decided behind the manager.
bool USRCMeasImgInterfaceImpAdapter::GetVesselDistanceResult(const UGUID&, uint32_t frame, uint32_t& maxFwh,
                                                             uint32_t& maxFwhPeak, int& maxFwhCurve,
                                                             uint32_t& minFwh, uint32_t& minFwhPeak,
                                                             int& minFwhCurve, uint32_t& avgFwh,
                                                             std::tuple<float*, int>& curve,
                                                             std::vector<std::tuple<float*, int>>& fitCurves)
{
    return USRCAnalysisManager::GetInstance()->GetVesselDistanceResult(
        frame, maxFwh, maxFwhPeak, maxFwhCurve, minFwh, minFwhPeak, minFwhCurve, avgFwh, curve, fitCurves);
}

bool USRCMeasImgInterfaceImpAdapter::GetVesselDensityResult(const UGUID&, uint32_t frame, float& density,
                                                            float& second)
{
    return USRCAnalysisManager::GetInstance()->GetVesselDensityResult(frame, density, second);
}

bool USRCMeasImgInterfaceImpAdapter::GetVesselDensityRatioResult(const UGUID&, uint32_t frame, float& densityA,
                                                                 float& reservedA, float& densityB, float& reservedB,
                                                                 float& ratio)
{
    return USRCAnalysisManager::GetInstance()->GetVesselDensityRatioResult(frame, densityA, reservedA, densityB,
                                                                           reservedB, ratio);
}

bool USRCMeasImgInterfaceImpAdapter::IsFramePosInPlayRange()
{
    return USRCAnalysisManager::GetInstance()->IsFramePosInPlayRange();
}
