/*
 * Turns a mask of on-screen view types into lists of native or study views, and decides from such
 * a mask whether a ruler may be offered. The mask decoding is layered: the array form feeds the
 * native list, which is folded into study views, from which the priority view is picked. The ruler
 * test takes one of two paths: some rulers depend on the live state of the image interface, the
 * others on their own view mask. Nothing is kept between calls, so an answer holds just for the
 * images and mask of that moment.
 */
#include "UMeasViewParser.h"

#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "URulerLib.h"
#include "URulerProperty.h"

#include "UException.h"

#include <algorithm>

namespace
{
constexpr int kRulerPwAutoTrace = 34;
constexpr int kRulerBreastAuto = 149;
constexpr int kRulerAutoHip = 151;
constexpr int kRulerKeenCalc = 179;

UMeasImgInterface* ImgInterface()
{
    return UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
}

bool ViewInRulerMask(unsigned int n_ruler_views, MEAS_VIEW_TYPE e_meas_view_type)
{
    ZUF_ASSERT(e_meas_view_type >= MEAS_VIEW_B && e_meas_view_type < UNDEF_MEAS_VIEW);
    // Repeats the assert's test so that an out-of-range view is refused where asserts do nothing;
    // the shift below needs a view number smaller than the width of the mask.
    if (e_meas_view_type < MEAS_VIEW_B || e_meas_view_type >= UNDEF_MEAS_VIEW)
        return false;
    return (n_ruler_views & (1U << static_cast<unsigned int>(e_meas_view_type))) != 0;
}
} // namespace

void UMeasViewParser::GetMeasViewTypesFromMask(int n_mask, int& n_count, MEAS_VIEW_TYPE* p_views)
{
    n_count = 0;
    for (int k = 0; k < s_nViewCount; ++k)
    {
        if ((static_cast<unsigned int>(n_mask) & (1U << k)) != 0)
            p_views[n_count++] = static_cast<MEAS_VIEW_TYPE>(k);
    }
}

// The array needs no bounds check because the loop that fills it tests s_nViewCount bits and
// writes at most one entry for each.
void UMeasViewParser::GetNativeViewTypesFromMask(int n_mask, std::vector<MEAS_VIEW_TYPE>& vec_views)
{
    MEAS_VIEW_TYPE a_views[s_nViewCount];
    int n_count = 0;
    GetMeasViewTypesFromMask(n_mask, n_count, a_views);
    vec_views.insert(vec_views.end(), a_views, a_views + n_count);
}

MEAS_VIEW_TYPE UMeasViewParser::GetTopStudyViewType(MEAS_VIEW_TYPE e_view)
{
    switch (e_view)
    {
    case MEAS_VIEW_M:
    case MEAS_VIEW_ANATOMY_M:
        return MEAS_VIEW_M;
    case MEAS_VIEW_D:
        return MEAS_VIEW_D;
    case MEAS_VIEW_TVI:
        return MEAS_VIEW_TVI;
    default:
        break;
    }
    // Views up to 10 without a case of their own count as B. A larger value is no bit of a valid
    // mask and comes back unchanged after the assert.
    if (e_view > 10)
    {
        ZUF_ASSERT(false);
        return e_view;
    }
    return MEAS_VIEW_B;
}

void UMeasViewParser::GetStudyViewTypesFromMask(int n_mask, std::vector<MEAS_VIEW_TYPE>& vec_views)
{
    std::vector<MEAS_VIEW_TYPE> vec_native;
    GetNativeViewTypesFromMask(n_mask, vec_native);
    std::vector<MEAS_VIEW_TYPE> vec_study;
    for (MEAS_VIEW_TYPE e_view : vec_native)
        vec_study.push_back(GetTopStudyViewType(e_view));
    // std::unique drops only neighbouring duplicates, so the sort must come first. Views M and
    // ANATOMY_M both fold to M and leave a single M. Working in a local vector keeps the caller's
    // entries out of the sort.
    std::sort(vec_study.begin(), vec_study.end());
    vec_study.erase(std::unique(vec_study.begin(), vec_study.end()), vec_study.end());
    vec_views.insert(vec_views.begin(), vec_study.begin(), vec_study.end());
}

MEAS_VIEW_TYPE UMeasViewParser::GetHighestPriViewType(int n_mask)
{
    std::vector<MEAS_VIEW_TYPE> vec_study;
    GetStudyViewTypesFromMask(n_mask, vec_study);
    for (MEAS_VIEW_TYPE e_view : {MEAS_VIEW_TVI, MEAS_VIEW_D, MEAS_VIEW_M, MEAS_VIEW_B})
    {
        if (std::find(vec_study.begin(), vec_study.end(), e_view) != vec_study.end())
            return e_view;
    }
    return MEAS_VIEW_B;
}

bool UMeasViewParser::IsAutoHipRulerSupported()
{
    UMeasImgInterface* p_img = ImgInterface();
    if (p_img == nullptr)
        return false;
    int n_cols = 0;
    int n_rows = 0;
    p_img->GetImgLayout(n_cols, n_rows);
    // More than one row rules the ruler out; the number of columns is not looked at.
    if (n_rows > 1)
        return false;
    std::vector<UGUID> vec_imgs;
    p_img->GetGlobalImgList(vec_imgs);
    int n_b_imgs = 0;
    for (const UGUID& img : vec_imgs)
    {
        const int n_type = p_img->GetImgType(img);
        // Measurable images of type 0 may number at most one; a type 0 image that cannot be
        // measured is passed over. Types 3 and 4 refuse at once, and with no images at all the
        // probe alone decides.
        if (n_type == 0 && p_img->IsSupportMeas(img))
        {
            if (++n_b_imgs > 1)
                return false;
        }
        else if (n_type == 3 || n_type == 4)
            return false;
    }
    return p_img->IsAutoHIPUsableInCurProbe();
}

bool UMeasViewParser::IsKeenCalcRulerSupported(unsigned int n_ruler_views, int n_mask)
{
    UMeasImgInterface* p_img = ImgInterface();
    if (p_img == nullptr)
        return false;
    std::vector<UGUID> vec_imgs;
    p_img->GetGlobalImgList(vec_imgs);
    bool b_colour_mode = false;
    int n_other_imgs = 0;
    for (const UGUID& img : vec_imgs)
    {
        if (p_img->GetImgType(img) != 0 || p_img->IsContrastOn(img))
            return false;
        const int n_mode = p_img->GetBCImgColorModeType(img);
        if (n_mode >= 1 && n_mode <= 4)
            b_colour_mode = true;
        else if (++n_other_imgs > 1)
            return false;
    }
    // Together with the loop this admits at most one image, of type 0, without contrast and
    // outside colour modes 1 to 4. An empty image list passes.
    if (b_colour_mode)
        return false;
    MEAS_VIEW_TYPE a_views[s_nViewCount];
    int n_count = 0;
    GetMeasViewTypesFromMask(n_mask, n_count, a_views);
    // Every view on screen must be in the ruler's mask, unlike the ordinary rulers, where one is
    // enough. With ruler mask 0b101, views 0b100 pass and views 0b110 fail on bit 1. An empty mask
    // passes here.
    for (int i = 0; i < n_count; ++i)
    {
        if (!ViewInRulerMask(n_ruler_views, a_views[i]))
            return false;
    }
    return true;
}

bool UMeasViewParser::IsRulerSupportedByViews(RULER_TYPE e_ruler, int n_mask)
{
    // These three rulers are answered before the property lookup, so neither their property nor
    // n_mask has a say.
    if (e_ruler == kRulerPwAutoTrace)
    {
        UMeasImgInterface* p_img = ImgInterface();
        return p_img != nullptr && p_img->IsSupportPwAutoTraceMeas();
    }
    if (e_ruler == kRulerBreastAuto)
    {
        UMeasImgInterface* p_img = ImgInterface();
        return p_img != nullptr && p_img->IsBreastAutoUsable();
    }
    if (e_ruler == kRulerAutoHip)
        return IsAutoHipRulerSupported();
    const URulerProperty* p_property = URulerLib::GetRulerProperty(e_ruler);
    if (p_property == nullptr)
        return false;
    if (e_ruler == kRulerKeenCalc)
        return IsKeenCalcRulerSupported(p_property->GetViewMask(), n_mask);
    MEAS_VIEW_TYPE a_views[s_nViewCount];
    int n_count = 0;
    GetMeasViewTypesFromMask(n_mask, n_count, a_views);
    // One shared view is enough, so an empty mask supports no ordinary ruler.
    for (int i = 0; i < n_count; ++i)
    {
        if (ViewInRulerMask(p_property->GetViewMask(), a_views[i]))
            return true;
    }
    return false;
}

void UMeasViewParser::FilterRulerByViews(std::vector<RULER_TYPE>& vec_rulers, int n_mask)
{
    std::erase_if(vec_rulers, [n_mask](RULER_TYPE e_ruler) { return !IsRulerSupportedByViews(e_ruler, n_mask); });
}
