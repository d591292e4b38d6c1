#pragma once

// What the shape-drawing library asks of the program that hosts it: merged
// views, point projection, image data and the automatic border tracing of
// cardiac and intima-media shapes. A program installs one implementation.

#include "OutlinerExport.h"

#include "UGUID.h"
#include "ULine.h"
#include "UPoint.h"
#include "URect.h"

#include <cstdint>
#include <vector>

class OUTLINER_EXPORT UOutlinerInterface
{
public:
    UOutlinerInterface() = default;
    UOutlinerInterface(const UOutlinerInterface&) = default;
    UOutlinerInterface& operator=(const UOutlinerInterface&) = default;
    virtual ~UOutlinerInterface();

    // The rectangle of the merged views into *p_rect; false when there is none.
    virtual bool GetMergedViewsRect(URect* p_rect) = 0;
    // Moves the point onto the image when it can; false when it cannot.
    virtual bool ProjectPointValid(const UGUID* p_img, UPoint& point) = 0;
    // The colour-flow abdominal parameters of the image, or none.
    virtual const void* GetBCABDParam(const UGUID& img) = 0;
    // The grey pixels of the image with their width and height, or none.
    virtual const uint8_t* GetGrayImageData(const UGUID& img, int& n_width, int& n_height) = 0;

    // Border tracing of cardiac shapes.
    virtual void InitCardiacParam(const UGUID& img) = 0;
    virtual void CardiacBorderDetection(const UGUID& img, std::vector<UPoint>& border) = 0;
    virtual void CardiacSplineInterpolation(const std::vector<UPoint>& points, std::vector<UPoint>& curve) = 0;
    virtual void SearchCardicApex(const UGUID& img, UPoint& apex) = 0;
    // Border tracing of intima-media shapes.
    virtual void IMTBorderAutoDetection(const UGUID& img, const URect& roi, std::vector<UPoint>& border) = 0;
    virtual void IMTBorderSplineInterplation(const std::vector<UPoint>& points, std::vector<UPoint>& curve) = 0;
    // Closes the gaps of a traced line.
    virtual void MendTrace(std::vector<UPoint>& trace) = 0;

    // Detection inside a region of interest (screen pixels) of a B image.
    // A host without the analysis keeps the defaults, which find nothing
    // (false, outputs untouched).
    // The two edges of the vessel wall: the lumen-intima edge and the
    // media-adventitia edge, each at most one point per screen column.
    // b_near_wall: the wall nearer the probe, else the far wall.
    virtual bool DetectIMTWall(const UGUID& img, const URect& roi, bool b_near_wall, std::vector<UPoint>& lumen_edge,
                               std::vector<UPoint>& adventitia_edge);
    // The nuchal translucency: the line across it where it is widest and
    // that width in millimetres.
    virtual bool DetectNTBorder(const UGUID& img, const URect& roi, ULine& widest, float& f_thickness_mm);

    // The automatic ejection-fraction analysis of a cardiac cine. The
    // endocardium it tracked on a frame: n_frame 0 the frame shown now, 1
    // the end-diastolic frame, 2 the end-systolic one. False when it has
    // none (the default).
    virtual bool GetAutoEFEndocardium(const UGUID& img, int n_frame, std::vector<UPoint>& contour);
    // Which of those frames is shown now: 1 end-diastolic, 2 end-systolic,
    // 0 another (the default).
    virtual int GetAutoEFShownFrame(const UGUID& img);
    // The analysis takes the mouse itself (the default: it does not).
    virtual bool IsAutoEFUsingMouse(const UGUID& img);

protected:
    // What the library needs to know about an image.
    virtual int GetImgType(const UGUID& img) = 0;
    virtual float GetBImgDistanceScale(const UGUID& img) = 0;
};
