#include "UMeasAurelMSCQAImgInterface.h"

#include "UException.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "URect.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <string>
#include <tuple>

namespace
{
constexpr const char* kQALogger = "zuvavir.application";
constexpr const char* kCalcDistance = "UBEAdapterForAppFinegrainQA::CalcVesselDistance";
constexpr const char* kGetDistance = "UBEAdapterForAppFinegrainQA::GetVesselDistance";
constexpr const char* kCalcDensity = "UBEAdapterForAppFinegrainQA::CalcVesselDensity";
constexpr const char* kGetDensity = "UBEAdapterForAppFinegrainQA::GetVesselDensity";
constexpr const char* kCalcRatio = "UBEAdapterForAppFinegrainQA::CalcVesselDensityRatio";
constexpr const char* kGetRatio = "UBEAdapterForAppFinegrainQA::GetVesselDensityRatio";
constexpr const char* kFitCurve = "get fit curve";
constexpr const char* kDensityRangeText =
    "The VD from image is out of valid range. The error caused by image module!!!";
// Densities are percentages; the tolerance absorbs the back end's float
// rounding at the ends of the range.
constexpr float kDensityTolerance = 0.000001F;

UMeasImgInterface* ProgramInterface() { return UMeasImgInterfaceMng::GetInstance()->GetImgInterface(); }

void LogCall(const char* sz_call, const char* sz_stage)
{
    USysLog::Instance()->Info(kQALogger,
                              UStrLogItem("[%s][%s][%s]: %s %s", "Meas", "AurelMSCQA", "CallImgIf", sz_call, sz_stage));
}

void LogBegin(const char* sz_call) { LogCall(sz_call, "begin..."); }
void LogEnd(const char* sz_call) { LogCall(sz_call, "end..."); }
void LogFailed(const char* sz_call) { LogCall(sz_call, "Failed!!!"); }

bool IsFloatInValidRange(float f_value, float f_low, float f_high)
{
    return f_value >= f_low - kDensityTolerance && f_value <= f_high + kDensityTolerance;
}

// The back end sends alternating pairs; only the second value of each pair
// is a sample, so n floats give n / 2 samples.
void AppendSecondOfPairs(const float* p_data, int n_count, std::vector<float>& vec_out)
{
    if (p_data == nullptr)
    {
        return;
    }
    for (int i = 1; i < n_count; i += 2)
    {
        vec_out.push_back(p_data[i]);
    }
}

// A back-end array with a null data pointer holds nothing, whatever count
// comes with it.
int CountOf(const std::tuple<float*, int>& array)
{
    return std::get<0>(array) != nullptr && std::get<1>(array) > 0 ? std::get<1>(array) : 0;
}

uint32_t FrameOf(UMeasImgInterface* p_img, const UGUID& image, int32_t n_frame)
{
    return static_cast<uint32_t>(n_frame == -1 ? p_img->CineCurrentPos(image) : n_frame);
}
} // namespace

UMeasAurelMSCQAImgInterface::~UMeasAurelMSCQAImgInterface() = default;

float UMeasAurelMSCQAImgInterface::GetImgDistanceScale(const UGUID&) const
{
    UMeasImgInterface* p_img = ProgramInterface();
    return p_img != nullptr ? p_img->GetMMPerPixel() : 0.0F;
}

bool UMeasAurelMSCQAImgInterface::IsAurelMSCQAImg(const UGUID&) const
{
    UMeasImgInterface* p_img = ProgramInterface();
    return p_img != nullptr && p_img->IsFinegrainQAImage();
}

UGUID UMeasAurelMSCQAImgInterface::GetAurelMSCQAImgId() const
{
    UMeasImgInterface* p_img = ProgramInterface();
    if (p_img == nullptr)
    {
        return UGUID(0);
    }
    std::vector<UGUID> vec_list;
    const std::vector<UGUID> vec_images = p_img->GetGlobalImgList(vec_list);
    for (const UGUID& image : vec_images)
    {
        if (IsAurelMSCQAImg(image))
        {
            return image;
        }
    }
    return UGUID(0);
}

bool UMeasAurelMSCQAImgInterface::CanCurFramDoQA(const UGUID&) const
{
    UMeasImgInterface* p_img = ProgramInterface();
    return p_img != nullptr && p_img->IsFramePosInPlayRange();
}

void UMeasAurelMSCQAImgInterface::NotifyAurelMSCQAExit() const {}

void UMeasAurelMSCQAImgInterface::NotifyAurelMSCQAReturn() const {}

void UMeasAurelMSCQAImgInterface::SetImgWindLayout(const UGUID&, UAurelMSCQAImgWindLayoutType_e) const {}

void UMeasAurelMSCQAImgInterface::Convert2ImgCoord(const UGUID& image, const std::vector<UPoint>& vec_in,
                                                   std::vector<UPoint>& vec_out) const
{
    vec_out.clear();
    UMeasImgInterface* p_img = ProgramInterface();
    const URect bound = p_img != nullptr ? p_img->GetImgBoundRect(image) : URect();
    const auto n_left = static_cast<int16_t>(bound.Left());
    const auto n_top = static_cast<int16_t>(bound.Top());
    vec_out.reserve(vec_in.size());
    for (const UPoint& point : vec_in)
    {
        vec_out.emplace_back(static_cast<int16_t>(point.GetX() - n_left), static_cast<int16_t>(point.GetY() - n_top));
    }
}

bool UMeasAurelMSCQAImgInterface::GetVesselDistanceData(UMeasAurelMSCQAVesDistImgRetData& result,
                                                        const std::vector<UPoint>& vec_points, const UGUID& image,
                                                        int32_t n_frame) const
{
    if (!IsAurelMSCQAImg(image))
    {
        return false;
    }
    UMeasImgInterface* p_img = ProgramInterface();
    const uint32_t n_use_frame = FrameOf(p_img, image, n_frame);
    std::vector<UPoint> vec_img_points;
    Convert2ImgCoord(image, vec_points, vec_img_points);

    LogBegin(kCalcDistance);
    if (!p_img->ProcessForVessleDistance(image, n_use_frame, vec_img_points.data(),
                                         static_cast<uint32_t>(vec_img_points.size())))
    {
        LogFailed(kCalcDistance);
        return false;
    }
    LogEnd(kCalcDistance);

    LogBegin(kGetDistance);
    uint32_t n_max = 0;
    uint32_t n_max_index = 0;
    int n_max_curve = -1;
    uint32_t n_min = 0;
    uint32_t n_min_index = 0;
    int n_min_curve = -1;
    uint32_t n_mean = 0;
    std::tuple<float*, int> profile{nullptr, 0};
    std::vector<std::tuple<float*, int>> vec_curves;
    const bool b_got = p_img->GetVesselDistanceResult(image, n_use_frame, n_max, n_max_index, n_max_curve, n_min,
                                                      n_min_index, n_min_curve, n_mean, profile, vec_curves);
    const int n_profile_count = CountOf(profile);
    result.hasProfile = n_profile_count != 0;
    if (n_profile_count == 0)
    {
        LogFailed(kGetDistance);
        return false;
    }
    LogEnd(kGetDistance);
    result.maxValue = n_max;
    result.minValue = n_min;
    result.meanValue = n_mean;
    AppendSecondOfPairs(std::get<0>(profile), n_profile_count, result.profile);
    if (!b_got)
    {
        LogFailed(kFitCurve);
        return true;
    }

    result.maxValueIndex = n_max_index;
    result.maxFwhCurveIndex = n_max_curve;
    result.minValueIndex = n_min_index;
    result.minFwhCurveIndex = n_min_curve;
    const int n_curves = static_cast<int>(vec_curves.size());
    if (n_max_curve < 0 || n_max_curve >= n_curves)
    {
        USysLog::Instance()->Info(kQALogger,
                                  UStrLogItem("[Meas][AurelMSCQA] maxFwhCurveIndex == %d is not valid", n_max_curve));
    }
    if (n_min_curve < 0 || n_min_curve >= n_curves)
    {
        USysLog::Instance()->Info(kQALogger,
                                  UStrLogItem("[Meas][AurelMSCQA] minFwhCurveIndex == %d is not valid", n_min_curve));
    }
    result.fitCurves.resize(vec_curves.size());
    for (int i = 0; i < n_curves; ++i)
    {
        const int n_count = CountOf(vec_curves[i]);
        if (n_count <= 0)
        {
            continue;
        }
        AppendSecondOfPairs(std::get<0>(vec_curves[i]), n_count, result.fitCurves[i]);
        const char* sz_which = nullptr;
        uint32_t n_index = 0;
        if (i == n_max_curve)
        {
            sz_which = "The index of max value is ";
            n_index = n_max_index;
        }
        else if (i == n_min_curve)
        {
            sz_which = "The index of min value is ";
            n_index = n_min_index;
        }
        if (sz_which != nullptr && n_index >= static_cast<uint32_t>(n_count))
        {
            const std::string str_text = std::string(sz_which) + std::to_string(n_index) +
                                         ". But the length of fit curve" + std::to_string(i) + " is " +
                                         std::to_string(n_count) + ".";
            USysLog::Instance()->Info(kQALogger, UStrLogItem("[Meas][AurelMSCQA] Error: %s", str_text.c_str()));
        }
    }
    return true;
}

bool UMeasAurelMSCQAImgInterface::GetVesselDensity(float& f_density, const std::vector<UPoint>& vec_region,
                                                   UAurelMSCQARulerTypeIndex_e e_ruler, const UGUID& image,
                                                   int32_t n_frame) const
{
    if (!IsAurelMSCQAImg(image))
    {
        return false;
    }
    UMeasImgInterface* p_img = ProgramInterface();
    const uint32_t n_use_frame = FrameOf(p_img, image, n_frame);
    std::vector<UPoint> vec_img_region;
    Convert2ImgCoord(image, vec_region, vec_img_region);

    LogBegin(kCalcDensity);
    if (!p_img->ProcessForVessleDensity(image, n_use_frame, static_cast<uint32_t>(e_ruler), vec_img_region.data(),
                                        static_cast<uint32_t>(vec_img_region.size())))
    {
        LogFailed(kCalcDensity);
        return false;
    }
    LogEnd(kCalcDensity);

    LogBegin(kGetDensity);
    float f_first = 0.0F;
    float f_second = 0.0F;
    if (!p_img->GetVesselDensityResult(image, n_use_frame, f_first, f_second))
    {
        LogFailed(kGetDensity);
        return false;
    }
    LogEnd(kGetDensity);
    f_density = f_first;
    const float vd = f_density;
    ZUF_ASSERT_MSG(IsFloatInValidRange(vd, 0.0f, 100.0f), kDensityRangeText);
    return true;
}

bool UMeasAurelMSCQAImgInterface::GetVesselDensityRatio(float& f_density1, float& f_density2,
                                                        const std::vector<UPoint>& vec_region1,
                                                        const std::vector<UPoint>& vec_region2,
                                                        UAurelMSCQARulerTypeIndex_e e_ruler,
                                                        UAurelMSCQAMeasMethodIndex_e e_method, const UGUID& image,
                                                        int32_t n_frame) const
{
    if (!IsAurelMSCQAImg(image))
    {
        return false;
    }
    UMeasImgInterface* p_img = ProgramInterface();
    const uint32_t n_use_frame = FrameOf(p_img, image, n_frame);
    std::vector<UPoint> vec_img1;
    std::vector<UPoint> vec_img2;
    Convert2ImgCoord(image, vec_region1, vec_img1);
    Convert2ImgCoord(image, vec_region2, vec_img2);

    LogBegin(kCalcRatio);
    if (!p_img->ProcessForVessleDensityRatio(image, n_use_frame, static_cast<uint32_t>(e_ruler),
                                             static_cast<uint32_t>(e_method), vec_img1.data(),
                                             static_cast<uint32_t>(vec_img1.size()), vec_img2.data(),
                                             static_cast<uint32_t>(vec_img2.size())))
    {
        LogFailed(kCalcRatio);
        return false;
    }
    LogEnd(kCalcRatio);

    LogBegin(kGetRatio);
    float a_values[5] = {};
    if (!p_img->GetVesselDensityRatioResult(image, n_use_frame, a_values[0], a_values[1], a_values[2], a_values[3],
                                            a_values[4]))
    {
        LogFailed(kGetRatio);
        return false;
    }
    LogEnd(kGetRatio);
    f_density1 = a_values[0];
    f_density2 = a_values[2];
    const float vesselDensity1 = f_density1;
    const float vesselDensity2 = f_density2;
    ZUF_ASSERT_MSG(IsFloatInValidRange(vesselDensity1, 0.0f, 100.0f), kDensityRangeText);
    ZUF_ASSERT_MSG(IsFloatInValidRange(vesselDensity2, 0.0f, 100.0f), kDensityRangeText);
    return true;
}
