#pragma once

// The measurement package's side of the vessel quality analysis of
// super-resolution contrast images. The QA measurements never reach the
// image back end directly: they call this interface, which moves ruler
// points into image coordinates, calls the QA operations of the program's
// image interface, logs every call, checks what comes back and shapes it
// into the records the QA controller and processor use. A program without
// QA support answers with the image interface's defaults, so every QA query
// fails cleanly there.
//
// The holder (UMeasImgInterfaceMng) makes a plain one when the program
// registers none; a program may derive from it and register its own. No
// state of its own; main task only.

#include "GaugeworkExport.h"
#include "UGUID.h"
#include "UMeasAurelMSCQAVesDistImgRetData.h"
#include "UPoint.h"

#include <cstdint>
#include <vector>

// The ruler whose region is measured.
enum UAurelMSCQARulerTypeIndex_e : int32_t
{
    AUREL_MSC_QA_RULER_ELLIPSE = 0,
    AUREL_MSC_QA_RULER_ROUND = 1,
    AUREL_MSC_QA_RULER_TRACE = 2,
};

// The method of a density ratio; the image back end gives it meaning.
enum UAurelMSCQAMeasMethodIndex_e : int32_t
{
};

// A window layout of the QA view; accepted and not used here.
enum UAurelMSCQAImgWindLayoutType_e : int32_t
{
};

class GAUGEWORK_EXPORT UMeasAurelMSCQAImgInterface
{
public:
    UMeasAurelMSCQAImgInterface() = default;
    UMeasAurelMSCQAImgInterface(const UMeasAurelMSCQAImgInterface&) = delete;
    UMeasAurelMSCQAImgInterface& operator=(const UMeasAurelMSCQAImgInterface&) = delete;
    virtual ~UMeasAurelMSCQAImgInterface();

    // Millimetres per pixel (the image id is not used).
    virtual float GetImgDistanceScale(const UGUID& image) const;
    // Whether the program shows a QA image (the image id is not used).
    virtual bool IsAurelMSCQAImg(const UGUID& image) const;
    // The first image of the program's list that is a QA image; the null id
    // when there is none.
    virtual UGUID GetAurelMSCQAImgId() const;
    // Whether the current frame lies in the play range.
    virtual bool CanCurFramDoQA(const UGUID& image) const;
    virtual void NotifyAurelMSCQAExit() const;
    virtual void NotifyAurelMSCQAReturn() const;
    virtual void SetImgWindLayout(const UGUID& image, UAurelMSCQAImgWindLayoutType_e e_layout) const;
    // A frame of -1 is the image's current frame. False, with the result
    // untouched, outside a QA image or when the back end fails; a failure of
    // the fit curves alone leaves a usable result (true, no curves).
    virtual bool GetVesselDistanceData(UMeasAurelMSCQAVesDistImgRetData& result, const std::vector<UPoint>& vec_points,
                                       const UGUID& image, int32_t n_frame) const;
    // The density in percent; a value outside 0 to 100 is reported and
    // returned all the same.
    virtual bool GetVesselDensity(float& f_density, const std::vector<UPoint>& vec_region,
                                  UAurelMSCQARulerTypeIndex_e e_ruler, const UGUID& image, int32_t n_frame) const;
    virtual bool GetVesselDensityRatio(float& f_density1, float& f_density2, const std::vector<UPoint>& vec_region1,
                                       const std::vector<UPoint>& vec_region2, UAurelMSCQARulerTypeIndex_e e_ruler,
                                       UAurelMSCQAMeasMethodIndex_e e_method, const UGUID& image,
                                       int32_t n_frame) const;

private:
    // The points moved by minus the image's top-left corner, in order.
    void Convert2ImgCoord(const UGUID& image, const std::vector<UPoint>& vec_in, std::vector<UPoint>& vec_out) const;
};
