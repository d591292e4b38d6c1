/*
 * Declares the elastography operations as virtual methods with default bodies, so that a derived
 * class can override some and inherit the rest. Questions about one image take its UGUID, while
 * overloads without one ask about the current state. Larger results come back through references
 * and caller-supplied arrays, with a bool where the method can report that it has none. The
 * adapter pointer given at construction is kept for the derived class.
 */
#pragma once

// The shear-wave elastography questions of the measurement package, answered
// by a program that shows elastography images. Every operation here answers
// as a program without the feature would; an implementation overrides what it
// supports and is plugged into the adapter, which then owns it.

#include "VelmoraPlatformExport.h"

#include "UGUID.h"
#include "UMeasImgInterfaceTypes.h"
#include "UPoint.h"
#include "URect.h"
#include "UShape.h"

#include <cstdint>
#include <vector>

// A forward declaration is enough, because the class holds and passes just a pointer to the
// adapter.
class UMeasImgInterfaceImpAdapter;

class VELMORA_PLATFORM_EXPORT USWElaMeasImgInterface
{
public:
    // Stores the pointer without testing it, so an override that uses m_pAdapter depends on what
    // was passed in here.
    explicit USWElaMeasImgInterface(UMeasImgInterfaceImpAdapter* p_adapter);
    // Copies share the same adapter pointer, which does no harm to ownership because this class
    // does not delete it.
    USWElaMeasImgInterface(const USWElaMeasImgInterface& other) = default;
    USWElaMeasImgInterface& operator=(const USWElaMeasImgInterface& other) = default;
    // Virtual because the owner deletes a derived object through this base type.
    virtual ~USWElaMeasImgInterface();

    virtual UGUID GetMasterImgGUID();
    virtual int CineCurrentPos(const UGUID& img);
    virtual bool IsElastoOn(const UGUID& img);
    // A derived class that overrides one IsElastoOn hides the other from calls made through the
    // derived type, unless it adds a using declaration. The same goes for GetElastoType and
    // GetSWEIElasType.
    virtual bool IsElastoOn();
    virtual int GetElastoType(const UGUID& img);
    virtual int GetElastoType();
    virtual void CalculateEIResult(const UShape* p_shape, const UGUID* p_img, const URect* p_rect, double& d_mean,
                                   int& n_count, int* p_hist, int n_hist, double& d_sd, double& d_min, double& d_max,
                                   int n_mode);
    virtual void CalculateShellEIResult(const UShape* p_inner, const UShape* p_outer, const UGUID* p_img,
                                        const URect* p_rect, double& d_mean, int& n_count, int* p_hist, int n_hist,
                                        double& d_sd, double& d_min, double& d_max, int n_mode);
    virtual void CalculateEIRatioResult(const UShape* p_shape, const UGUID* p_img, const URect* p_rect, int n_mode,
                                        double& d_ratio, double& d_a, double& d_b, int& n_count);
    virtual void CalculateSTERLBResult(const UShape* p_shape, const UGUID* p_img, const URect* p_rect, int n_mode,
                                       int& n_first, int& n_second);
    // p_colours is a reference to a pointer: an override hands out an address instead of filling a
    // caller's array.
    virtual bool GetElastoImgParaForColorBar(const UGUID& img, int& n_min, int& n_max, uint32_t*& p_colours);
    virtual int GetSWEIElasType(const UGUID& img);
    virtual int GetSWEIElasType();
    virtual void GetSWElastoScale(const UGUID& img, float& f_min, float& f_max);
    virtual const char* GetSWElasTypeName();
    virtual int GetSWElasUnitType();
    virtual void NotifyAutoRimResult(float f_rim);
    virtual bool IsSWEIDualImageMode();
    virtual bool IsElastoDualMode();
    virtual bool IsElastoDualModeVertical();
    virtual bool IsElastoDualModeHorizontal();
    virtual bool IsElasHQEOn();
    virtual bool IsSWEIQualityMapImage(const UGUID& img);
    virtual bool HasSTEQualityMapImage();
    virtual bool IsElasSupportGeneralShadow();
    virtual bool IsElasSupportMetric(int n_metric);
    virtual bool GetElastoRoiCenterPos(const UGUID& img, int16_t& x, int16_t& y);
    virtual bool IsElastoCompareDualLive(const UGUID& img);
    virtual bool IsSTEHREOnOff(const UGUID* p_img);
    virtual void GetElasLSTData(const UGUID& img, UElasRptTableData& table);
    virtual bool GetSTQData(const UGUID& img, std::vector<UElasSpcMeasGroupData>& groups, bool b_all);
    virtual void NotifySTEQImgEnterMeas();
    virtual ElasModeForMeas::ModeType GetElasMode();
    virtual ElasImgForMeas::ImgType GetElasImgType(const UGUID& img);
    virtual bool GetBImgProjectionOfPoint(const UGUID& img, const UPoint* p_point, UPoint* p_projection);

protected:
    // The adapter this implementation was made for; not owned.
    UMeasImgInterfaceImpAdapter* m_pAdapter;
};
