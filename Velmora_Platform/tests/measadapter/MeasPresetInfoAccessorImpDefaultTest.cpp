#include "UMeasPresetInfoAccessorImpDefault.h"

#include "UGUID.h"
#include "URect.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
using Accessor = UMeasPresetInfoAccessorImpDefault;

URegionDcmFormat DcmRegion(uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1)
{
    URegionDcmFormat region;
    region.RegionLocationMinX0 = x0;
    region.RegionLocationMinY0 = y0;
    region.RegionLocationMaxX1 = x1;
    region.RegionLocationMaxY1 = y1;
    return region;
}

URect Scope(Accessor& accessor)
{
    URect rect(-7, -7, -7, -7);
    accessor.GetResultWindowScope(rect);
    return rect;
}

struct SettingCase
{
    const char* szName;
    std::function<int64_t(Accessor&)> fnGet;
    int64_t nAnswer;
    // Tries to change the setting; the programs keep none, so nothing changes.
    std::function<void(Accessor&)> fnSet;
};

const std::vector<SettingCase>& SettingCases()
{
    static const std::vector<SettingCase> cases = {
        {"IsCoxitisMeasUsable", [](Accessor& a) { return a.IsCoxitisMeasUsable(); }, 0, nullptr},
        {"IsEddDisplay", [](Accessor& a) { return a.IsEddDisplay(); }, 0, [](Accessor& a) { a.SetEddDisplay(true); }},
        {"IsHistogramUsable", [](Accessor& a) { return a.IsHistogramUsable(); }, 0, nullptr},
        {"IsProfileMeasUseable", [](Accessor& a) { return a.IsProfileMeasUseable(); }, 0, nullptr},
        {"IsSdDisplay", [](Accessor& a) { return a.IsSdDisplay(); }, 0, [](Accessor& a) { a.SetSdDisplay(true); }},
        {"IsShowVelocityABS", [](Accessor& a) { return a.IsShowVelocityABS(); }, 0, nullptr},
        {"IsProcedoRunning", [](Accessor& a) { return a.IsProcedoRunning(); }, 0, nullptr},
        {"IsContentAndRulerCoherent", [](Accessor& a) { return a.IsContentAndRulerCoherent(); }, 1,
         [](Accessor& a) { a.SetContentAndRulerCoherent(false); }},
        {"IsEllipseCursorDisplay", [](Accessor& a) { return a.IsEllipseCursorDisplay(); }, 1,
         [](Accessor& a) { a.SetEllipseCursorDisplay(false); }},
        {"IsItemUsable", [](Accessor& a) { return a.IsItemUsable(nullptr); }, 1, nullptr},
        {"IsLineDisplay", [](Accessor& a) { return a.IsLineDisplay(); }, 1, [](Accessor& a) { a.SetLineDisplay(false); }},
        {"IsOpItemUsable", [](Accessor& a) { return a.IsOpItemUsable(nullptr); }, 1, nullptr},
        {"GetCursorSize", [](Accessor& a) { return a.GetCursorSize(); }, 0, [](Accessor& a) { a.SetCursorSize(4); }},
        {"GetDefaultAnimalType", [](Accessor& a) { return a.GetDefaultAnimalType(); }, 0, nullptr},
        {"GetResultWindowBackColorType", [](Accessor& a) { return a.GetResultWindowBackColorType(); }, 0,
         [](Accessor& a) { a.SetResultWindowBackColorType(3); }},
        {"GetResultWindowDispMethod", [](Accessor& a) { return a.GetResultWindowDispMethod(); }, 0,
         [](Accessor& a) { a.SetResultWindowDispMethod(3); }},
        {"GetFixOBDAddr", [](Accessor& a) { return a.GetFixOBDAddr(); }, 0, nullptr},
        {"GetGACycleForEDD", [](Accessor& a) { return a.GetGACycleForEDD(); }, -1,
         [](Accessor& a) { a.SetGACycleForEDD(5); }},
        {"GetSimulatedCursorColor", [](Accessor& a) { return a.GetSimulatedCursorColor(); }, 0xFFFFFFFF, nullptr},
        {"GetCardiacFunctionMethod", [](Accessor& a) { return a.GetCardiacFunctionMethod(); }, 1, nullptr},
        {"GetResidualUrineFormula", [](Accessor& a) { return a.GetResidualUrineFormula(); }, 1, nullptr},
        {"GetCursorType", [](Accessor& a) { return a.GetCursorType(); }, 1, [](Accessor& a) { a.SetCursorType(3); }},
        {"GetFollicleDiamMethod", [](Accessor& a) { return a.GetFollicleDiamMethod(); }, 2, nullptr},
        {"GetVolFlowMethod", [](Accessor& a) { return a.GetVolFlowMethod(); }, 2, nullptr},
        {"GetHRCycle", [](Accessor& a) { return a.GetHRCycle(); }, 2, nullptr},
        {"GetTrendGraphLayout", [](Accessor& a) { return a.GetTrendGraphLayout(); }, 2,
         [](Accessor& a) { a.SetTrendGraphLayout(0); }},
        {"GetFollicleVolMethod", [](Accessor& a) { return a.GetFollicleVolMethod(); }, 3, nullptr},
        {"GetAppRegion", [](Accessor& a) { return a.GetAppRegion(UGUID(0)); }, 9, nullptr},
        {"GetActiveResultColor", [](Accessor& a) { return a.GetActiveResultColor(); }, 0x00FF00,
         [](Accessor& a) { a.SetActiveResultColor(0x123456); }},
        {"GetActiveRulerColor", [](Accessor& a) { return a.GetActiveRulerColor(); }, 0x00FF00,
         [](Accessor& a) { a.SetActiveRulerColor(0x123456); }},
        {"GetRestingResultColor", [](Accessor& a) { return a.GetRestingResultColor(); }, 0xFFFFFF,
         [](Accessor& a) { a.SetRestingResultColor(0x123456); }},
        {"GetRestingRulerColor", [](Accessor& a) { return a.GetRestingRulerColor(); }, 0xFFFFFF,
         [](Accessor& a) { a.SetRestingRulerColor(0x123456); }},
    };
    return cases;
}
} // namespace

TEST(MeasPresetInfoAccessorImpDefault, ResultWindowScopeIsTheBoxOfAllRegions)
{
    Accessor accessor;
    EXPECT_EQ(Scope(accessor), URect(0, 0, 0, 0));

    accessor.SetImgRegionInfo({DcmRegion(10, 20, 100, 200), DcmRegion(5, 30, 90, 250)});
    EXPECT_EQ(Scope(accessor), URect(5, 20, 100, 250));

    accessor.SetImgRegionInfo({DcmRegion(40, 50, 60, 70)});
    EXPECT_EQ(Scope(accessor), URect(40, 50, 60, 70));

    accessor.SetImgRegionInfo({});
    EXPECT_EQ(Scope(accessor), URect(0, 0, 0, 0));
}

TEST(MeasPresetInfoAccessorImpDefault, KeepsItsOwnCopyOfTheRegions)
{
    Accessor accessor;
    std::vector<URegionDcmFormat> regions = {DcmRegion(1, 2, 3, 4)};
    accessor.SetImgRegionInfo(regions);
    regions[0].RegionLocationMaxX1 = 300;
    EXPECT_EQ(Scope(accessor), URect(1, 2, 3, 4));
}

TEST(MeasPresetInfoAccessorImpDefault, FixedSettingsWhichSettersDoNotChange)
{
    Accessor accessor;
    for (const SettingCase& setting : SettingCases())
    {
        SCOPED_TRACE(setting.szName);
        EXPECT_EQ(setting.fnGet(accessor), setting.nAnswer);
        if (setting.fnSet)
        {
            setting.fnSet(accessor);
            EXPECT_EQ(setting.fnGet(accessor), setting.nAnswer);
        }
    }
    accessor.NotifyEndExamOnPresetReturn();
}
