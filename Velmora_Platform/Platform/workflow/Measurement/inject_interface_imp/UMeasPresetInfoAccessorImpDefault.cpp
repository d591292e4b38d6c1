/*
 * Works out the smallest rectangle around the stored image regions and answers the other preset
 * questions with constants. SetImgRegionInfo has to run before GetResultWindowScope can give a
 * real box, and again when the regions change, because the box is computed from the stored copy on
 * each call. The setters for colours, cursor and display options have empty bodies, so a getter
 * returns the same value before and after its setter runs. The region list is the one piece of
 * state the methods here use.
 */
#include "UMeasPresetInfoAccessorImpDefault.h"

#include "URect.h"

#include <algorithm>

namespace
{
// Green and white read the same whether red or blue sits in the low byte, so these two values do
// not depend on the channel order. A colour with unequal red and blue would.
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kWhite = 0xFFFFFF;
} // namespace

UMeasPresetInfoAccessorImpDefault::~UMeasPresetInfoAccessorImpDefault() = default;

// Replaces the whole list with a copy, so regions of an earlier frame do not pile up and the
// caller may change its vector afterwards. An empty vector brings back the (0, 0, 0, 0) answer.
void UMeasPresetInfoAccessorImpDefault::SetImgRegionInfo(const std::vector<URegionDcmFormat>& vec_regions)
{
    m_vecRegions = vec_regions;
}

void UMeasPresetInfoAccessorImpDefault::GetResultWindowScope(URect& rect)
{
    // This test has to come first: front() on an empty vector is undefined behaviour.
    if (m_vecRegions.empty())
    {
        rect = URect(0, 0, 0, 0);
        return;
    }
    // The box starts from a real region, not from zeros. With n_left starting at 0, std::min could
    // never raise it to the true left edge.
    uint32_t n_left = m_vecRegions.front().RegionLocationMinX0;
    uint32_t n_top = m_vecRegions.front().RegionLocationMinY0;
    uint32_t n_right = m_vecRegions.front().RegionLocationMaxX1;
    uint32_t n_bottom = m_vecRegions.front().RegionLocationMaxY1;
    // Regions (10, 20)-(100, 80) and (50, 5)-(200, 60) give (10, 5)-(200, 80). The box also takes
    // in any gaps between regions, so a point inside it need not lie in a region.
    for (const URegionDcmFormat& region : m_vecRegions)
    {
        n_left = std::min(n_left, region.RegionLocationMinX0);
        n_top = std::min(n_top, region.RegionLocationMinY0);
        n_right = std::max(n_right, region.RegionLocationMaxX1);
        n_bottom = std::max(n_bottom, region.RegionLocationMaxY1);
    }
    // The region fields are unsigned while URect is built from int here, hence the casts;
    // coordinates up to 2147483647 keep their value.
    rect = URect(static_cast<int>(n_left), static_cast<int>(n_top), static_cast<int>(n_right),
                 static_cast<int>(n_bottom));
}

bool UMeasPresetInfoAccessorImpDefault::IsCoxitisMeasUsable()
{
    return false;
}

bool UMeasPresetInfoAccessorImpDefault::IsEddDisplay()
{
    return false;
}

bool UMeasPresetInfoAccessorImpDefault::IsHistogramUsable()
{
    return false;
}

bool UMeasPresetInfoAccessorImpDefault::IsProfileMeasUseable()
{
    return false;
}

bool UMeasPresetInfoAccessorImpDefault::IsSdDisplay()
{
    return false;
}

bool UMeasPresetInfoAccessorImpDefault::IsShowVelocityABS()
{
    return false;
}

bool UMeasPresetInfoAccessorImpDefault::IsProcedoRunning()
{
    return false;
}

bool UMeasPresetInfoAccessorImpDefault::IsContentAndRulerCoherent()
{
    return true;
}

bool UMeasPresetInfoAccessorImpDefault::IsEllipseCursorDisplay()
{
    return true;
}

// The item is never looked at, so a null pointer gets the same answer as a real item.
bool UMeasPresetInfoAccessorImpDefault::IsItemUsable(UBaseMeasItemDefEx*)
{
    return true;
}

bool UMeasPresetInfoAccessorImpDefault::IsLineDisplay()
{
    return true;
}

bool UMeasPresetInfoAccessorImpDefault::IsOpItemUsable(UBaseMeasOpDef*)
{
    return true;
}

int32_t UMeasPresetInfoAccessorImpDefault::GetCursorSize()
{
    return 0;
}

int32_t UMeasPresetInfoAccessorImpDefault::GetDefaultAnimalType()
{
    return 0;
}

int32_t UMeasPresetInfoAccessorImpDefault::GetResultWindowBackColorType()
{
    return 0;
}

int32_t UMeasPresetInfoAccessorImpDefault::GetResultWindowDispMethod()
{
    return 0;
}

int64_t UMeasPresetInfoAccessorImpDefault::GetFixOBDAddr()
{
    return 0;
}

// The one signed setting answered with a negative number; callers must not use it as a count
// unchecked.
int32_t UMeasPresetInfoAccessorImpDefault::GetGACycleForEDD()
{
    return -1;
}

uint32_t UMeasPresetInfoAccessorImpDefault::GetSimulatedCursorColor()
{
    // The cast gives 0xFFFFFFFF, all 32 bits set. It differs from kWhite, whose top byte is zero,
    // so the two do not compare equal.
    return static_cast<uint32_t>(-1);
}

int32_t UMeasPresetInfoAccessorImpDefault::GetCardiacFunctionMethod()
{
    return 1;
}

int32_t UMeasPresetInfoAccessorImpDefault::GetResidualUrineFormula()
{
    return 1;
}

int32_t UMeasPresetInfoAccessorImpDefault::GetCursorType()
{
    return 1;
}

int32_t UMeasPresetInfoAccessorImpDefault::GetFollicleDiamMethod()
{
    return 2;
}

int32_t UMeasPresetInfoAccessorImpDefault::GetVolFlowMethod()
{
    return 2;
}

int32_t UMeasPresetInfoAccessorImpDefault::GetHRCycle()
{
    return 2;
}

int32_t UMeasPresetInfoAccessorImpDefault::GetTrendGraphLayout()
{
    return 2;
}

int32_t UMeasPresetInfoAccessorImpDefault::GetFollicleVolMethod()
{
    return 3;
}

// The exam mode is ignored: each mode gets the same region number.
int32_t UMeasPresetInfoAccessorImpDefault::GetAppRegion(const UGUID&)
{
    return 9;
}

uint32_t UMeasPresetInfoAccessorImpDefault::GetActiveResultColor()
{
    return kGreen;
}

uint32_t UMeasPresetInfoAccessorImpDefault::GetActiveRulerColor()
{
    return kGreen;
}

uint32_t UMeasPresetInfoAccessorImpDefault::GetRestingResultColor()
{
    return kWhite;
}

uint32_t UMeasPresetInfoAccessorImpDefault::GetRestingRulerColor()
{
    return kWhite;
}

void UMeasPresetInfoAccessorImpDefault::NotifyEndExamOnPresetReturn()
{
}

void UMeasPresetInfoAccessorImpDefault::SavePatInfoItem(const UMeasPatItemValue&)
{
}

void UMeasPresetInfoAccessorImpDefault::SetActiveResultColor(uint32_t)
{
}

void UMeasPresetInfoAccessorImpDefault::SetActiveRulerColor(uint32_t)
{
}

// Passing false has no effect; IsContentAndRulerCoherent still answers true.
void UMeasPresetInfoAccessorImpDefault::SetContentAndRulerCoherent(bool)
{
}

void UMeasPresetInfoAccessorImpDefault::SetCursorSize(int32_t)
{
}

void UMeasPresetInfoAccessorImpDefault::SetCursorType(int32_t)
{
}

void UMeasPresetInfoAccessorImpDefault::SetEddDisplay(bool)
{
}

void UMeasPresetInfoAccessorImpDefault::SetEllipseCursorDisplay(bool)
{
}

void UMeasPresetInfoAccessorImpDefault::SetGACycleForEDD(int32_t)
{
}

void UMeasPresetInfoAccessorImpDefault::SetLineDisplay(bool)
{
}

void UMeasPresetInfoAccessorImpDefault::SetRestingResultColor(uint32_t)
{
}

void UMeasPresetInfoAccessorImpDefault::SetRestingRulerColor(uint32_t)
{
}

void UMeasPresetInfoAccessorImpDefault::SetResultWindowBackColorType(int32_t)
{
}

void UMeasPresetInfoAccessorImpDefault::SetResultWindowDispMethod(int32_t)
{
}

void UMeasPresetInfoAccessorImpDefault::SetSdDisplay(bool)
{
}

void UMeasPresetInfoAccessorImpDefault::SetTrendGraphLayout(int32_t)
{
}
