/*
 * Answers the vessel questions with fixed values: the operations ignore their arguments and return
 * false, 0, 0.0F or a default-built UGUID. The constructor stores the adapter pointer for derived
 * classes to use; no method here reads it, and the destructor does not delete it.
 */
#include "USRCMeasImgInterface.h"

USRCMeasImgInterface::USRCMeasImgInterface(UMeasImgInterfaceImpAdapter* p_adapter) : m_pAdapter(p_adapter)
{
}

USRCMeasImgInterface::~USRCMeasImgInterface() = default;

UGUID USRCMeasImgInterface::GetMasterImgGUID()
{
    return UGUID();
}

int USRCMeasImgInterface::CineCurrentPos(const UGUID&)
{
    return 0;
}

float USRCMeasImgInterface::GetMMPerPixel() const
{
    // Zero is no usable scale, so a caller that divides by it must test for it first.
    return 0.0F;
}

bool USRCMeasImgInterface::ProcessForVessleDistance(const UGUID&, uint32_t, const UPoint*, uint32_t)
{
    return false;
}

bool USRCMeasImgInterface::ProcessForVessleDistanceSmooth(const UGUID&, const UPoint*, uint32_t)
{
    return false;
}

bool USRCMeasImgInterface::ProcessForVessleDensity(const UGUID&, uint32_t, uint32_t, const UPoint*, uint32_t)
{
    return false;
}

bool USRCMeasImgInterface::ProcessForVessleDensityRatio(const UGUID&, uint32_t, uint32_t, uint32_t, const UPoint*,
                                                        uint32_t, const UPoint*, uint32_t)
{
    return false;
}

// Returns without writing the output references, so they keep what the caller put there. Test the
// result before reading them.
bool USRCMeasImgInterface::GetVesselDistanceResult(const UGUID&, uint32_t, uint32_t&, uint32_t&, int&, uint32_t&,
                                                   uint32_t&, int&, uint32_t&, std::tuple<float*, int>&,
                                                   std::vector<std::tuple<float*, int>>&)
{
    return false;
}

bool USRCMeasImgInterface::GetVesselDensityResult(const UGUID&, uint32_t, float&, float&)
{
    return false;
}

bool USRCMeasImgInterface::GetVesselDensityRatioResult(const UGUID&, uint32_t, float&, float&, float&, float&, float&)
{
    return false;
}

bool USRCMeasImgInterface::IsFramePosInPlayRange()
{
    return false;
}
