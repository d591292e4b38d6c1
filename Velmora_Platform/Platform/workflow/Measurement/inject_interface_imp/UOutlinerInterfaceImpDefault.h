#pragma once

// The shape-drawing library's questions, answered for the Qt programs: there
// are no merged views, no image data to trace borders in, and the scale of a
// B image comes from the installed measurement image interface.

#include "VelmoraPlatformExport.h"

#include "UOutlinerInterface.h"

class VELMORA_PLATFORM_EXPORT UOutlinerInterfaceImpDefault : public UOutlinerInterface
{
public:
    UOutlinerInterfaceImpDefault() = default;
    ~UOutlinerInterfaceImpDefault() override;

    bool GetMergedViewsRect(URect* p_rect) override;
    bool ProjectPointValid(const UGUID* p_img, UPoint& point) override;
    const void* GetBCABDParam(const UGUID& img) override;
    const uint8_t* GetGrayImageData(const UGUID& img, int& n_width, int& n_height) override;
    void InitCardiacParam(const UGUID& img) override;
    void CardiacBorderDetection(const UGUID& img, std::vector<UPoint>& border) override;
    void CardiacSplineInterpolation(const std::vector<UPoint>& points, std::vector<UPoint>& curve) override;
    void SearchCardicApex(const UGUID& img, UPoint& apex) override;
    void IMTBorderAutoDetection(const UGUID& img, const URect& roi, std::vector<UPoint>& border) override;
    void IMTBorderSplineInterplation(const std::vector<UPoint>& points, std::vector<UPoint>& curve) override;
    void MendTrace(std::vector<UPoint>& trace) override;

protected:
    int GetImgType(const UGUID& img) override;
    // 0 when no measurement image interface is installed.
    float GetBImgDistanceScale(const UGUID& img) override;
    // y moved by length x factor (truncated) up or down, one pixel further
    // when that passes the limit.
    static int CalcYPos(int n_length, bool b_down, int n_y, int n_limit, float f_factor);
};
