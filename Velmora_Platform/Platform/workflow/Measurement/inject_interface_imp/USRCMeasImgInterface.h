#pragma once

// The super-resolution contrast vessel questions of the measurement package,
// answered by the program that analyses vessels. Every operation here answers
// as a program without the feature would; an implementation overrides what it
// supports and is plugged into the adapter, which then owns it.

#include "VelmoraPlatformExport.h"

#include "UGUID.h"
#include "UPoint.h"

#include <cstdint>
#include <tuple>
#include <vector>

class UMeasImgInterfaceImpAdapter;

class VELMORA_PLATFORM_EXPORT USRCMeasImgInterface
{
public:
    explicit USRCMeasImgInterface(UMeasImgInterfaceImpAdapter* p_adapter);
    USRCMeasImgInterface(const USRCMeasImgInterface& other) = default;
    USRCMeasImgInterface& operator=(const USRCMeasImgInterface& other) = default;
    virtual ~USRCMeasImgInterface();

    virtual UGUID GetMasterImgGUID();
    virtual int CineCurrentPos(const UGUID& img);
    virtual float GetMMPerPixel() const;
    virtual bool ProcessForVessleDistance(const UGUID& img, uint32_t n_index, const UPoint* p_points,
                                          uint32_t n_points);
    virtual bool ProcessForVessleDistanceSmooth(const UGUID& img, const UPoint* p_points, uint32_t n_points);
    virtual bool ProcessForVessleDensity(const UGUID& img, uint32_t n_index, uint32_t n_kind, const UPoint* p_points,
                                         uint32_t n_points);
    virtual bool ProcessForVessleDensityRatio(const UGUID& img, uint32_t n_index, uint32_t n_kind, uint32_t n_other,
                                              const UPoint* p_first, uint32_t n_first, const UPoint* p_second,
                                              uint32_t n_second);
    virtual bool GetVesselDistanceResult(const UGUID& img, uint32_t n_index, uint32_t& n_a, uint32_t& n_b, int& n_c,
                                         uint32_t& n_d, uint32_t& n_e, int& n_f, uint32_t& n_g,
                                         std::tuple<float*, int>& curve,
                                         std::vector<std::tuple<float*, int>>& curves);
    virtual bool GetVesselDensityResult(const UGUID& img, uint32_t n_index, float& f_density, float& f_area);
    virtual bool GetVesselDensityRatioResult(const UGUID& img, uint32_t n_index, float& f_a, float& f_b, float& f_c,
                                             float& f_d, float& f_e);
    virtual bool IsFramePosInPlayRange();

protected:
    // The adapter this implementation was made for; not owned.
    UMeasImgInterfaceImpAdapter* m_pAdapter;
};
