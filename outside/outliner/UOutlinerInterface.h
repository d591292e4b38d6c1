#pragma once

// What the shape-drawing library asks of the program that hosts it: merged
// views, point projection, image data and the automatic border tracing of
// cardiac and intima-media shapes. A program installs one implementation.

#include "OutlinerExport.h"

#include "UGUID.h"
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

protected:
    // What the library needs to know about an image.
    virtual int GetImgType(const UGUID& img) = 0;
    virtual float GetBImgDistanceScale(const UGUID& img) = 0;
};
