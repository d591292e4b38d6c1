/*
 * Answers the measurement package's questions about images from a list of regions and from two
 * optional implementations that are plugged in and owned here. Region questions look up an image
 * by id; elasto and vessel questions are forwarded, and with nothing plugged in they give a
 * neutral value or leave the outputs untouched. The methods at the end work on filled lines: they
 * split two shapes into rows, merge the x boundaries of each row and keep the stretches that just
 * one shape covers. Arrays they hand out come from new[] and belong to the caller.
 */
#include "UMeasImgInterfaceImpAdapter.h"

#include "USRCMeasImgInterface.h"
#include "USWElaMeasImgInterface.h"

#include "UException.h"

#include <algorithm>
#include <utility>

namespace
{
// A line list is a flat array with three values per segment: x start, x end and y. Its count is
// the number of int16_t values, not of segments.
constexpr int kTripleSize = 3;

// The number of values of a line list that form whole triples; a missing
// list has none.
int WholeTriples(const int16_t* p_list, int n_count)
{
    if (p_list == nullptr || n_count < kTripleSize)
        return 0;
    // A count of 8 gives 6: the two values left over are ignored, so reading p_list[i + 2] in the
    // loops stays inside the list.
    return n_count - n_count % kTripleSize;
}

// The list handed out: the values copied into an array made with new[], or
// none when there are no values.
void HandOut(const std::vector<int16_t>& vec_values, int16_t*& p_out, int& n_out)
{
    // The old value of p_out is overwritten without being freed, so it must not own an array on
    // entry. Null with a count of 0 is the empty result, and delete[] accepts it.
    if (vec_values.empty())
    {
        p_out = nullptr;
        n_out = 0;
        return;
    }
    p_out = new int16_t[vec_values.size()];
    std::copy(vec_values.begin(), vec_values.end(), p_out);
    n_out = static_cast<int>(vec_values.size());
}

// x start and x end of every segment, in list order.
std::vector<int16_t> XBoundaries(const int16_t* p_list, int n_count)
{
    // The y values are dropped, so the list should hold a single row. For example {3, 7, 5, 9, 12,
    // 5} gives {3, 7, 9, 12}.
    std::vector<int16_t> vec_xs;
    const int n_values = WholeTriples(p_list, n_count);
    for (int i = 0; i < n_values; i += kTripleSize)
    {
        vec_xs.push_back(p_list[i]);
        vec_xs.push_back(p_list[i + 1]);
    }
    return vec_xs;
}

// Deletes the implementation being replaced, unless it is plugged in again.
template <typename Interface>
void Replace(Interface*& p_held, Interface* p_new)
{
    // Without this test, setting the same pointer twice would delete the object and then keep a
    // dangling pointer to it.
    if (p_held != p_new)
        delete p_held;
    p_held = p_new;
}
} // namespace

UMeasImgInterfaceImpAdapter::UMeasImgInterfaceImpAdapter() = default;

UMeasImgInterfaceImpAdapter::~UMeasImgInterfaceImpAdapter()
{
    // Both objects belong to the adapter from the moment they are set, so whoever supplied them
    // must not delete them as well.
    delete m_pSWElaMeasImgInterfaceImp;
    m_pSWElaMeasImgInterfaceImp = nullptr;
    delete m_pSRCMeasImgInterfaceImp;
    m_pSRCMeasImgInterfaceImp = nullptr;
    m_vImgRegionInfo.clear();
}

void UMeasImgInterfaceImpAdapter::SetImgRegionInfo(std::vector<UImgRegionInfo> vec_regions)
{
    // Replaces the whole list, so pointers and references into the old regions become invalid. The
    // order counts: GetBImgDistanceScale2 reads the first region and UpdateImgBoundRectGUID
    // assigns ids by position.
    m_vImgRegionInfo = std::move(vec_regions);
}

std::vector<UImgRegionInfo>& UMeasImgInterfaceImpAdapter::GetImgRegionInfo()
{
    // The caller gets the live list, so edits through this reference change the later answers at
    // once.
    return m_vImgRegionInfo;
}

void UMeasImgInterfaceImpAdapter::SetSWElaMeasImgInterfaceImp(USWElaMeasImgInterface* p_swela_interface)
{
    ZUF_ASSERT(p_swela_interface);
    // Ownership passes to the adapter here, and the implementation held before is deleted, so no
    // pointer to that one may be used afterwards.
    Replace(m_pSWElaMeasImgInterfaceImp, p_swela_interface);
}

void UMeasImgInterfaceImpAdapter::SetSRCMeasImgInterfaceImp(USRCMeasImgInterface* p_src_interface)
{
    ZUF_ASSERT(p_src_interface);
    Replace(m_pSRCMeasImgInterfaceImp, p_src_interface);
}

const UImgRegionInfo* UMeasImgInterfaceImpAdapter::FindRegion(const UGUID& img) const
{
    // The first region wins if two carry the same id. The pointer returned points into
    // m_vImgRegionInfo and holds only until that list is changed.
    for (const UImgRegionInfo& region : m_vImgRegionInfo)
    {
        if (region.m_ImgId == img)
            return &region;
    }
    return nullptr;
}

std::vector<UGUID> UMeasImgInterfaceImpAdapter::GetGlobalImgList(std::vector<UGUID>& vec_imgs)
{
    // Appends without clearing: a vector that already holds one id has three after a call with two
    // regions. The returned copy includes the earlier entries too.
    for (const UImgRegionInfo& region : m_vImgRegionInfo)
        vec_imgs.push_back(region.m_ImgId);
    return vec_imgs;
}

void UMeasImgInterfaceImpAdapter::GetRelativeImgList(UGUID, std::vector<UGUID>& vec_imgs)
{
    // The given image plays no part, so the list contains every region, that image's own included.
    // The returned copy is not needed, as vec_imgs is filled by reference.
    GetGlobalImgList(vec_imgs);
}

UImgParaForMeas::ImageType UMeasImgInterfaceImpAdapter::GetImgType(UGUID img)
{
    const UImgRegionInfo* p_region = FindRegion(img);
    return p_region != nullptr ? p_region->m_nImgType : UImgRegionInfo::kNoImageType;
}

URect UMeasImgInterfaceImpAdapter::GetImgBoundRect(UGUID img)
{
    const UImgRegionInfo* p_region = FindRegion(img);
    // An unknown image gets a default-built rectangle rather than an error.
    return p_region != nullptr ? p_region->m_BoundRect : URect();
}

float UMeasImgInterfaceImpAdapter::GetBImgDistanceScale(UGUID img)
{
    const UImgRegionInfo* p_region = FindRegion(img);
    // 0.0F is the answer for an unknown image and also for a region whose scale was never set, so
    // a caller should test for it before dividing.
    return p_region != nullptr ? p_region->m_fDistanceScale : 0.0F;
}

float UMeasImgInterfaceImpAdapter::GetBImgDistanceScaleY(UGUID img)
{
    const UImgRegionInfo* p_region = FindRegion(img);
    if (p_region == nullptr)
        return 0.0F;
    // With 0.2 along the row and no value for the column, this gives 0.2. A column scale stored as
    // 0.0 counts as present and is returned as 0.0, without falling back.
    return p_region->m_DistanceScaleY.value_or(p_region->m_fDistanceScale);
}

bool UMeasImgInterfaceImpAdapter::CanEnterMeas()
{
    std::vector<UGUID> vec_imgs;
    GetGlobalImgList(vec_imgs);
    // One supported image is enough. With no regions the list is empty and any_of gives false, so
    // measuring cannot be entered.
    return std::any_of(vec_imgs.begin(), vec_imgs.end(), [this](const UGUID& img) { return IsSupportMeas(img); });
}

UGUID UMeasImgInterfaceImpAdapter::GetCurExamMode()
{
    return ExamModeFromName("ADULT_ABD_EXAM");
}

int32_t UMeasImgInterfaceImpAdapter::GetPageNo(UGUID, int32_t n_page)
{
    // The value -1 is passed through, and any other page number, such as 3, becomes page 0.
    return n_page == -1 ? -1 : 0;
}

bool UMeasImgInterfaceImpAdapter::IsImgExist(UGUID)
{
    // True even for an id that no region carries, so this cannot be used to tell whether the
    // region lookups will find the image.
    return true;
}

bool UMeasImgInterfaceImpAdapter::TryToFreezeUltraSys()
{
    // Nothing is frozen, unfrozen or stopped by this method and the next two; they report success
    // so that the caller carries on.
    return true;
}

bool UMeasImgInterfaceImpAdapter::TryToUnfreezeUltraSys()
{
    return true;
}

bool UMeasImgInterfaceImpAdapter::TryToStopAutoPlay()
{
    return true;
}

bool UMeasImgInterfaceImpAdapter::IsECGImgLapWithBImg()
{
    // From here to GetAutoFHRSwitchState the answers are fixed and look at no region: false for
    // the yes or no questions, 0 for scales, depth, length and base line, and -1 for the reference
    // coordinate and the frame numbers.
    return false;
}

bool UMeasImgInterfaceImpAdapter::IsSupportIMT(UGUID)
{
    return false;
}

bool UMeasImgInterfaceImpAdapter::HasTEImg()
{
    return false;
}

bool UMeasImgInterfaceImpAdapter::IsEnterAutoEF()
{
    return false;
}

bool UMeasImgInterfaceImpAdapter::CanBindImg(UGUID)
{
    return false;
}

float UMeasImgInterfaceImpAdapter::GetMImgTimeScale(UGUID)
{
    return 0.0F;
}

float UMeasImgInterfaceImpAdapter::GetMImgDistanceScale(UGUID)
{
    return 0.0F;
}

float UMeasImgInterfaceImpAdapter::GetMImgStartDepth(UGUID)
{
    return 0.0F;
}

float UMeasImgInterfaceImpAdapter::GetDImgTimeScale(UGUID)
{
    return 0.0F;
}

float UMeasImgInterfaceImpAdapter::GetDImgVolocityScale(UGUID)
{
    return 0.0F;
}

float UMeasImgInterfaceImpAdapter::GetECGImgTimeScale(UGUID)
{
    return 0.0F;
}

double UMeasImgInterfaceImpAdapter::GetBImgQASROILength(UGUID)
{
    return 0.0;
}

int UMeasImgInterfaceImpAdapter::GetDImgBaseLinePos(UGUID)
{
    return 0;
}

int UMeasImgInterfaceImpAdapter::GetKeenPFRefCoord(UGUID)
{
    return -1;
}

int UMeasImgInterfaceImpAdapter::GetKeenPFRestFrmNo(UGUID)
{
    return -1;
}

int UMeasImgInterfaceImpAdapter::GetKeenPFValsalvaFrmNo(UGUID)
{
    return -1;
}

int UMeasImgInterfaceImpAdapter::GetCineCurFrmNumber(UGUID)
{
    return -1;
}

void UMeasImgInterfaceImpAdapter::GetAutoFHRSwitchState(bool& b_on)
{
    b_on = false;
}

UGUID UMeasImgInterfaceImpAdapter::GetActiveBImg()
{
    // A fresh identifier: no image of the programs is the active B image.
    return UGUID();
}

// Both references keep the values the caller gave them, so they need to be initialised before the
// call.
void UMeasImgInterfaceImpAdapter::GetImgLayout(int&, int&)
{
}

void UMeasImgInterfaceImpAdapter::SetKeenVTIDImgSpeedEdge(UGUID, int, int, int16_t*)
{
}

// Neither array is written, so the caller must not read them as results unless it filled them
// beforehand.
void UMeasImgInterfaceImpAdapter::GetDImgValidCyclePosInfo(UGUID, int16_t, int16_t, int*, int*, int)
{
}

UGUID UMeasImgInterfaceImpAdapter::GetMasterImgGUID()
{
    // If both implementations are plugged in, this one answers and the other is not asked.
    // CineCurrentPos uses the same order, so the two answers come from the same source.
    if (m_pSWElaMeasImgInterfaceImp != nullptr)
        return m_pSWElaMeasImgInterfaceImp->GetMasterImgGUID();
    if (m_pSRCMeasImgInterfaceImp != nullptr)
        return m_pSRCMeasImgInterfaceImp->GetMasterImgGUID();
    return UGUID(0);
}

int UMeasImgInterfaceImpAdapter::CineCurrentPos(UGUID img)
{
    if (m_pSWElaMeasImgInterfaceImp != nullptr)
        return m_pSWElaMeasImgInterfaceImp->CineCurrentPos(img);
    if (m_pSRCMeasImgInterfaceImp != nullptr)
        return m_pSRCMeasImgInterfaceImp->CineCurrentPos(img);
    return 0;
}

bool UMeasImgInterfaceImpAdapter::IsElastoOn(UGUID img)
{
    // The null test has to come first: && then skips the call when nothing is plugged in. The
    // forwarding yes or no methods below depend on the same order.
    return m_pSWElaMeasImgInterfaceImp != nullptr && m_pSWElaMeasImgInterfaceImp->IsElastoOn(img);
}

bool UMeasImgInterfaceImpAdapter::IsElastoOn()
{
    return m_pSWElaMeasImgInterfaceImp != nullptr && m_pSWElaMeasImgInterfaceImp->IsElastoOn();
}

int UMeasImgInterfaceImpAdapter::GetElastoType(UGUID img)
{
    // A missing implementation gives 0 here, and the caller cannot tell that from an
    // implementation that answers 0 itself.
    return m_pSWElaMeasImgInterfaceImp != nullptr ? m_pSWElaMeasImgInterfaceImp->GetElastoType(img) : 0;
}

int UMeasImgInterfaceImpAdapter::GetElastoType()
{
    return m_pSWElaMeasImgInterfaceImp != nullptr ? m_pSWElaMeasImgInterfaceImp->GetElastoType() : 0;
}

void UMeasImgInterfaceImpAdapter::CalculateEIResult(const UShape* p_shape, const UGUID* p_img, const URect* p_rect,
                                                    double& d_mean, int& n_count, int* p_hist, int n_hist,
                                                    double& d_sd, double& d_min, double& d_max, int n_mode)
{
    // With nothing plugged in, neither the references nor p_hist are written and no failure is
    // reported, so the caller has to initialise them all. The same holds for the other Calculate
    // methods that forward.
    if (m_pSWElaMeasImgInterfaceImp != nullptr)
        m_pSWElaMeasImgInterfaceImp->CalculateEIResult(p_shape, p_img, p_rect, d_mean, n_count, p_hist, n_hist, d_sd,
                                                       d_min, d_max, n_mode);
}

void UMeasImgInterfaceImpAdapter::CalculateShellEIResult(const UShape* p_inner, const UShape* p_outer,
                                                         const UGUID* p_img, const URect* p_rect, double& d_mean,
                                                         int& n_count, int* p_hist, int n_hist, double& d_sd,
                                                         double& d_min, double& d_max, int n_mode)
{
    // The inner shape goes before the outer one. Both have the same type, so a swap would compile
    // without complaint.
    if (m_pSWElaMeasImgInterfaceImp != nullptr)
        m_pSWElaMeasImgInterfaceImp->CalculateShellEIResult(p_inner, p_outer, p_img, p_rect, d_mean, n_count, p_hist,
                                                            n_hist, d_sd, d_min, d_max, n_mode);
}

void UMeasImgInterfaceImpAdapter::CalculateEIRatioResult(const UShape* p_shape, const UGUID* p_img,
                                                         const URect* p_rect, int n_mode, double& d_ratio,
                                                         double& d_a, double& d_b, int& n_count)
{
    // Here n_mode comes before the outputs, unlike in the two methods above, where it is last. The
    // three double outputs share a type, so only their position tells them apart.
    if (m_pSWElaMeasImgInterfaceImp != nullptr)
        m_pSWElaMeasImgInterfaceImp->CalculateEIRatioResult(p_shape, p_img, p_rect, n_mode, d_ratio, d_a, d_b,
                                                            n_count);
}

void UMeasImgInterfaceImpAdapter::CalculateSTERLBResult(const UShape* p_shape, const UGUID* p_img,
                                                        const URect* p_rect, int n_mode, int& n_first, int& n_second)
{
    if (m_pSWElaMeasImgInterfaceImp != nullptr)
        m_pSWElaMeasImgInterfaceImp->CalculateSTERLBResult(p_shape, p_img, p_rect, n_mode, n_first, n_second);
}

bool UMeasImgInterfaceImpAdapter::GetElastoImgParaForColorBar(UGUID img, int& n_min, int& n_max,
                                                              uint32_t*& p_colours)
{
    // When this is false because nothing is plugged in, the range and p_colours are unchanged;
    // read them only after true.
    return m_pSWElaMeasImgInterfaceImp != nullptr &&
           m_pSWElaMeasImgInterfaceImp->GetElastoImgParaForColorBar(img, n_min, n_max, p_colours);
}

int UMeasImgInterfaceImpAdapter::GetSWEIElasType(UGUID img)
{
    return m_pSWElaMeasImgInterfaceImp != nullptr ? m_pSWElaMeasImgInterfaceImp->GetSWEIElasType(img) : 0;
}

int UMeasImgInterfaceImpAdapter::GetSWEIElasType()
{
    return m_pSWElaMeasImgInterfaceImp != nullptr ? m_pSWElaMeasImgInterfaceImp->GetSWEIElasType() : 0;
}

void UMeasImgInterfaceImpAdapter::GetSWElastoScale(UGUID img, float& f_min, float& f_max)
{
    // Both limits keep the caller's values when nothing is plugged in, and the void return does
    // not show it.
    if (m_pSWElaMeasImgInterfaceImp != nullptr)
        m_pSWElaMeasImgInterfaceImp->GetSWElastoScale(img, f_min, f_max);
}

const char* UMeasImgInterfaceImpAdapter::GetSWElasTypeName()
{
    // Gives null, not an empty string, when nothing is plugged in, so test the pointer before
    // building a std::string from it.
    return m_pSWElaMeasImgInterfaceImp != nullptr ? m_pSWElaMeasImgInterfaceImp->GetSWElasTypeName() : nullptr;
}

int UMeasImgInterfaceImpAdapter::GetSWElasUnitType()
{
    return m_pSWElaMeasImgInterfaceImp != nullptr ? m_pSWElaMeasImgInterfaceImp->GetSWElasUnitType() : 0;
}

void UMeasImgInterfaceImpAdapter::NotifyAutoRimResult(float f_rim)
{
    if (m_pSWElaMeasImgInterfaceImp != nullptr)
        m_pSWElaMeasImgInterfaceImp->NotifyAutoRimResult(f_rim);
}

bool UMeasImgInterfaceImpAdapter::IsSWEIDualImageMode()
{
    return m_pSWElaMeasImgInterfaceImp != nullptr && m_pSWElaMeasImgInterfaceImp->IsSWEIDualImageMode();
}

bool UMeasImgInterfaceImpAdapter::IsElastoDualMode()
{
    return m_pSWElaMeasImgInterfaceImp != nullptr && m_pSWElaMeasImgInterfaceImp->IsElastoDualMode();
}

bool UMeasImgInterfaceImpAdapter::IsElastoDualModeVertical()
{
    return m_pSWElaMeasImgInterfaceImp != nullptr && m_pSWElaMeasImgInterfaceImp->IsElastoDualModeVertical();
}

bool UMeasImgInterfaceImpAdapter::IsElastoDualModeHorizontal()
{
    return m_pSWElaMeasImgInterfaceImp != nullptr && m_pSWElaMeasImgInterfaceImp->IsElastoDualModeHorizontal();
}

bool UMeasImgInterfaceImpAdapter::IsElasHQEOn()
{
    return m_pSWElaMeasImgInterfaceImp != nullptr && m_pSWElaMeasImgInterfaceImp->IsElasHQEOn();
}

bool UMeasImgInterfaceImpAdapter::IsSWEIQualityMapImage(UGUID img)
{
    return m_pSWElaMeasImgInterfaceImp != nullptr && m_pSWElaMeasImgInterfaceImp->IsSWEIQualityMapImage(img);
}

bool UMeasImgInterfaceImpAdapter::HasSTEQualityMapImage()
{
    return m_pSWElaMeasImgInterfaceImp != nullptr && m_pSWElaMeasImgInterfaceImp->HasSTEQualityMapImage();
}

bool UMeasImgInterfaceImpAdapter::IsElasSupportGeneralShadow()
{
    return m_pSWElaMeasImgInterfaceImp != nullptr && m_pSWElaMeasImgInterfaceImp->IsElasSupportGeneralShadow();
}

bool UMeasImgInterfaceImpAdapter::IsElasSupportMetric(int n_metric)
{
    return m_pSWElaMeasImgInterfaceImp != nullptr && m_pSWElaMeasImgInterfaceImp->IsElasSupportMetric(n_metric);
}

bool UMeasImgInterfaceImpAdapter::GetElastoRoiCenterPos(UGUID img, int16_t& x, int16_t& y)
{
    return m_pSWElaMeasImgInterfaceImp != nullptr && m_pSWElaMeasImgInterfaceImp->GetElastoRoiCenterPos(img, x, y);
}

void UMeasImgInterfaceImpAdapter::GetElasLSTData(UGUID img, UElasRptTableData& table)
{
    // The table is neither filled nor cleared without an implementation, so one that is reused
    // still shows its earlier content.
    if (m_pSWElaMeasImgInterfaceImp != nullptr)
        m_pSWElaMeasImgInterfaceImp->GetElasLSTData(img, table);
}

bool UMeasImgInterfaceImpAdapter::GetSTQData(UGUID img, std::vector<UElasSpcMeasGroupData>& groups, bool b_all)
{
    return m_pSWElaMeasImgInterfaceImp != nullptr && m_pSWElaMeasImgInterfaceImp->GetSTQData(img, groups, b_all);
}

void UMeasImgInterfaceImpAdapter::NotifySTEQImgEnterMeas()
{
    if (m_pSWElaMeasImgInterfaceImp != nullptr)
        m_pSWElaMeasImgInterfaceImp->NotifySTEQImgEnterMeas();
}

ElasModeForMeas::ModeType UMeasImgInterfaceImpAdapter::GetElasMode()
{
    // A missing implementation is shown by -1 here and in GetElasImgType, while GetElastoType and
    // GetSWEIElasType give 0 for the same case.
    return m_pSWElaMeasImgInterfaceImp != nullptr ? m_pSWElaMeasImgInterfaceImp->GetElasMode() : -1;
}

ElasImgForMeas::ImgType UMeasImgInterfaceImpAdapter::GetElasImgType(UGUID img)
{
    return m_pSWElaMeasImgInterfaceImp != nullptr ? m_pSWElaMeasImgInterfaceImp->GetElasImgType(img) : -1;
}

bool UMeasImgInterfaceImpAdapter::IsSTEHREOnOff(const UGUID* p_img)
{
    return m_pSWElaMeasImgInterfaceImp != nullptr && m_pSWElaMeasImgInterfaceImp->IsSTEHREOnOff(p_img);
}

bool UMeasImgInterfaceImpAdapter::GetBImgProjectionOfPoint(UGUID img, const UPoint* p_point, UPoint* p_projection)
{
    // p_projection is not written when nothing is plugged in, so use the point only after true.
    return m_pSWElaMeasImgInterfaceImp != nullptr &&
           m_pSWElaMeasImgInterfaceImp->GetBImgProjectionOfPoint(img, p_point, p_projection);
}

float UMeasImgInterfaceImpAdapter::GetMMPerPixel()
{
    // From here to IsFinegrainQAImage the other implementation, m_pSRCMeasImgInterfaceImp, decides
    // the answer. A scale of 0.0F means that it is not plugged in, so test before dividing.
    return m_pSRCMeasImgInterfaceImp != nullptr ? m_pSRCMeasImgInterfaceImp->GetMMPerPixel() : 0.0F;
}

bool UMeasImgInterfaceImpAdapter::ProcessForVessleDistance(UGUID img, uint32_t n_index, const UPoint* p_points,
                                                           uint32_t n_points)
{
    // False covers two cases, no implementation and one that returned false itself; the processing
    // methods below do the same.
    return m_pSRCMeasImgInterfaceImp != nullptr &&
           m_pSRCMeasImgInterfaceImp->ProcessForVessleDistance(img, n_index, p_points, n_points);
}

bool UMeasImgInterfaceImpAdapter::ProcessForVessleDistanceSmooth(UGUID img, const UPoint* p_points,
                                                                 uint32_t n_points)
{
    return m_pSRCMeasImgInterfaceImp != nullptr &&
           m_pSRCMeasImgInterfaceImp->ProcessForVessleDistanceSmooth(img, p_points, n_points);
}

bool UMeasImgInterfaceImpAdapter::ProcessForVessleDensity(UGUID img, uint32_t n_index, uint32_t n_kind,
                                                          const UPoint* p_points, uint32_t n_points)
{
    return m_pSRCMeasImgInterfaceImp != nullptr &&
           m_pSRCMeasImgInterfaceImp->ProcessForVessleDensity(img, n_index, n_kind, p_points, n_points);
}

bool UMeasImgInterfaceImpAdapter::ProcessForVessleDensityRatio(UGUID img, uint32_t n_index, uint32_t n_kind,
                                                               uint32_t n_other, const UPoint* p_first,
                                                               uint32_t n_first, const UPoint* p_second,
                                                               uint32_t n_second)
{
    return m_pSRCMeasImgInterfaceImp != nullptr &&
           m_pSRCMeasImgInterfaceImp->ProcessForVessleDensityRatio(img, n_index, n_kind, n_other, p_first, n_first,
                                                                   p_second, n_second);
}

bool UMeasImgInterfaceImpAdapter::GetVesselDistanceResult(UGUID img, uint32_t n_index, uint32_t& n_a, uint32_t& n_b,
                                                          int& n_c, uint32_t& n_d, uint32_t& n_e, int& n_f,
                                                          uint32_t& n_g, std::tuple<float*, int>& curve,
                                                          std::vector<std::tuple<float*, int>>& curves)
{
    // The float pointers in curve and curves are passed through as they are; the adapter neither
    // copies nor frees what they point to. On false from a missing implementation all outputs keep
    // their old values.
    return m_pSRCMeasImgInterfaceImp != nullptr &&
           m_pSRCMeasImgInterfaceImp->GetVesselDistanceResult(img, n_index, n_a, n_b, n_c, n_d, n_e, n_f, n_g, curve,
                                                              curves);
}

bool UMeasImgInterfaceImpAdapter::GetVesselDensityResult(UGUID img, uint32_t n_index, float& f_density,
                                                         float& f_area)
{
    return m_pSRCMeasImgInterfaceImp != nullptr &&
           m_pSRCMeasImgInterfaceImp->GetVesselDensityResult(img, n_index, f_density, f_area);
}

bool UMeasImgInterfaceImpAdapter::GetVesselDensityRatioResult(UGUID img, uint32_t n_index, float& f_a, float& f_b,
                                                              float& f_c, float& f_d, float& f_e)
{
    return m_pSRCMeasImgInterfaceImp != nullptr &&
           m_pSRCMeasImgInterfaceImp->GetVesselDensityRatioResult(img, n_index, f_a, f_b, f_c, f_d, f_e);
}

bool UMeasImgInterfaceImpAdapter::IsFramePosInPlayRange()
{
    return m_pSRCMeasImgInterfaceImp != nullptr && m_pSRCMeasImgInterfaceImp->IsFramePosInPlayRange();
}

bool UMeasImgInterfaceImpAdapter::IsFinegrainQAImage()
{
    // The implementation is not asked anything: having one plugged in is the whole answer, so
    // setting it switches this to true.
    return m_pSRCMeasImgInterfaceImp != nullptr;
}

void UMeasImgInterfaceImpAdapter::UpdateImgBoundRectGUID(const std::vector<UGUID>& guids)
{
    ZUF_ASSERT(m_vImgRegionInfo.size() == guids.size());
    // Ids are paired with regions by position, so guids must follow the region order. The shorter
    // length bounds the loop if the sizes differ: with three regions and two ids the third region
    // keeps its old id.
    const size_t n_common = std::min(m_vImgRegionInfo.size(), guids.size());
    for (size_t i = 0; i < n_common; ++i)
        m_vImgRegionInfo[i].m_ImgId = guids[i];
}

float UMeasImgInterfaceImpAdapter::GetBImgDistanceScale2()
{
    // Takes no image and uses the first region's row scale, or 0.0F when there are no regions,
    // because front() on an empty vector is undefined.
    return m_vImgRegionInfo.empty() ? 0.0F : m_vImgRegionInfo.front().m_fDistanceScale;
}

bool UMeasImgInterfaceImpAdapter::IsElastoCompareDualLive(const UGUID& img)
{
    return m_pSWElaMeasImgInterfaceImp != nullptr && m_pSWElaMeasImgInterfaceImp->IsElastoCompareDualLive(img);
}

void UMeasImgInterfaceImpAdapter::NotifyVTEReportDataBeClear()
{
}

bool UMeasImgInterfaceImpAdapter::IsKeenEAOn(const UGUID&)
{
    return false;
}

void UMeasImgInterfaceImpAdapter::GetFLQSubModeData(const UGUID&, std::vector<UElasSpcMeasGroupData>&, bool)
{
}

bool UMeasImgInterfaceImpAdapter::GetFLQLAANormFreqAndUnit(const UGUID&, float&, int&)
{
    // The two outputs are not set, so they mean nothing after this answer.
    return false;
}

void UMeasImgInterfaceImpAdapter::CalcLAAShapeResult(const UGUID*, const UShape*, int, double&, int&, double&,
                                                     double&, double&, int*)
{
}

void UMeasImgInterfaceImpAdapter::GetOvaryFollicleMeasOptions(const UGUID&, std::vector<int>&)
{
}

bool UMeasImgInterfaceImpAdapter::IsPointInLineList(int16_t x, const int16_t* p_list, int n_count)
{
    // The y value is not looked at, so the list should already be cut down to one row, as
    // GetFilledLineByY does. A null or empty list contains no point.
    const int n_values = WholeTriples(p_list, n_count);
    for (int i = 0; i < n_values; i += kTripleSize)
    {
        // Both ends belong to the segment: with {3, 7, 5} the points 3 and 7 are inside and 8 is
        // not.
        if (p_list[i] <= x && x <= p_list[i + 1])
            return true;
    }
    return false;
}

void UMeasImgInterfaceImpAdapter::GetFilledLineByY(const int16_t* p_list, int n_count, int16_t y, int16_t*& p_out,
                                                   int& n_out)
{
    std::vector<int16_t> vec_row;
    const int n_values = WholeTriples(p_list, n_count);
    for (int i = 0; i < n_values; i += kTripleSize)
    {
        // Whole triples are kept, y included, so the result is a line list again and can go to the
        // other methods here. All segments are scanned, so this step does not need them sorted by
        // y.
        if (p_list[i + 2] == y)
            vec_row.insert(vec_row.end(), p_list + i, p_list + i + kTripleSize);
    }
    // A row that the shape does not touch gives null and 0. Otherwise the caller has to release
    // the array with delete[].
    HandOut(vec_row, p_out, n_out);
}

void UMeasImgInterfaceImpAdapter::AssembleUsefulPoints(const int16_t* p_list_a, int n_count_a,
                                                       const int16_t* p_list_b, int n_count_b, const int16_t* p_xs,
                                                       int n_xs, int16_t y, std::vector<int16_t>& vec_out)
{
    if (p_xs == nullptr)
        return;
    // Takes each pair of neighbouring boundaries as one stretch, so p_xs must be in ascending
    // order. With fewer than two values there is no pair and nothing is added.
    for (int i = 0; i + 1 < n_xs; ++i)
    {
        // Halved in int, so the midpoint is truncated toward zero.
        const auto mid = static_cast<int16_t>((p_xs[i] + p_xs[i + 1]) / 2);
        // One sample at the midpoint decides for the whole stretch, which is kept if exactly one
        // list contains it. With {2, 10, 5} and {4, 8, 5} the boundaries are 2, 4, 8, 10:
        // midpoints 3 and 9 lie in the first list only and are kept, while 6 lies in both and is
        // dropped.
        if (IsPointInLineList(mid, p_list_a, n_count_a) != IsPointInLineList(mid, p_list_b, n_count_b))
        {
            // Added behind what is already there, so the calls for successive rows build up one
            // list.
            vec_out.push_back(p_xs[i]);
            vec_out.push_back(p_xs[i + 1]);
            vec_out.push_back(y);
        }
    }
}

void UMeasImgInterfaceImpAdapter::UniteToOneList(const int16_t* p_list_a, int n_count_a, const int16_t* p_list_b,
                                                 int n_count_b, int16_t*& p_out, int& n_out)
{
    // The result is a plain run of x values, not a line list, so it must not be passed on as
    // triples. For {2, 10, 5} and {4, 8, 5} it is {2, 4, 8, 10}; equal values are kept as
    // duplicates.
    const std::vector<int16_t> vec_a = XBoundaries(p_list_a, n_count_a);
    std::vector<int16_t> vec_united = XBoundaries(p_list_b, n_count_b);
    // If only one list has values they are handed out in list order without sorting, so the
    // segments of a row have to run from left to right already.
    if (vec_united.empty())
    {
        HandOut(vec_a, p_out, n_out);
        return;
    }
    if (!vec_a.empty())
    {
        // The second list's values first, so that they stay ahead on a tie.
        vec_united.insert(vec_united.end(), vec_a.begin(), vec_a.end());
        std::stable_sort(vec_united.begin(), vec_united.end());
    }
    HandOut(vec_united, p_out, n_out);
}

void UMeasImgInterfaceImpAdapter::GetShellFilledLine(const int16_t* p_points, int n_count,
                                                     const int16_t* p_shell_points, int n_shell_count,
                                                     int16_t*& p_out, int& n_out)
{
    // Set before anything can end the method early, so each early return leaves the caller with a
    // valid empty result.
    p_out = nullptr;
    n_out = 0;
    // A null list is accepted when its count is 0; null with any other count is reported as an
    // error.
    const bool b_points_missing = (p_points == nullptr && n_count != 0) ||
                                  (p_shell_points == nullptr && n_shell_count != 0);
    if (b_points_missing)
        UException::Assert("p_points != NULL && p_shell_points != NULL", "", __FILE__, __LINE__);
    const int n_values = WholeTriples(p_points, n_count);
    const int n_shell_values = WholeTriples(p_shell_points, n_shell_count);
    // Ends the method even if Assert returns. When either shape has no whole triple the result is
    // empty; the other shape is not handed out alone.
    if (b_points_missing || n_values == 0 || n_shell_values == 0)
        return;

    // The first triple supplies the lowest y and the last triple the highest, so both lists must
    // be sorted by ascending y, or rows outside that span are never visited. Rows 5 to 20 and 8 to
    // 12 give a run from 5 to 20. At least one whole triple in each list is needed for these
    // indexes.
    const int n_first_y = std::min(p_points[2], p_shell_points[2]);
    const int n_last_y = std::max(p_points[n_values - 1], p_shell_points[n_shell_values - 1]);
    std::vector<int16_t> vec_shell;
    // The counter is an int because y can reach 32767, where an int16_t could not go past the end
    // and the loop would not stop. The cast back in the loop loses nothing, since y stays between
    // two int16_t values.
    for (int y = n_first_y; y <= n_last_y; ++y)
    {
        const auto row_y = static_cast<int16_t>(y);
        int16_t* p_row = nullptr;
        int n_row = 0;
        int16_t* p_shell_row = nullptr;
        int n_shell_row = 0;
        int16_t* p_xs = nullptr;
        int n_xs = 0;
        // Both full lists are scanned again for every row, so the time grows with the number of
        // rows times the length of the lists.
        GetFilledLineByY(p_points, n_values, row_y, p_row, n_row);
        GetFilledLineByY(p_shell_points, n_shell_values, row_y, p_shell_row, n_shell_row);
        UniteToOneList(p_row, n_row, p_shell_row, n_shell_row, p_xs, n_xs);
        // Needs the two rows as well as the merged boundaries, because the midpoints are tested
        // against the rows; the arrays can be released only after this call.
        AssembleUsefulPoints(p_row, n_row, p_shell_row, n_shell_row, p_xs, n_xs, row_y, vec_shell);
        // The three arrays are made anew for each row and come from new[], so they need delete[].
        // A row without segments left a null pointer, which delete[] ignores.
        delete[] p_xs;
        delete[] p_shell_row;
        delete[] p_row;
    }
    // The triples come out by ascending y and have the same layout as the input. For {2, 10, 5}
    // and {4, 8, 5} the result is {2, 4, 5, 8, 10, 5} with a count of 6, and the caller must
    // release it with delete[].
    HandOut(vec_shell, p_out, n_out);
}
