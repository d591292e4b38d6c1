#include "RecordingPlugIns.h"

#include "ScopedAssertRecorder.h"
#include "UElasRptTableData.h"
#include "UElasSpcMeasGroupData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace adapter_test;

namespace
{
enum class PlugIn
{
    Elasto,
    SuperResolution
};

// One forwarded question: asks the adapter, checks the answer (the plug-in's
// when `b_plugged`, otherwise the answer without one) and returns the call
// the plug-in must have seen.
struct ForwardCase
{
    const char* szName;
    PlugIn eTarget;
    std::function<std::string(UMeasImgInterfaceImpAdapter&, bool b_plugged)> fnAsk;
};

// A shape is only passed on, never looked at.
struct PassedShape : UShape
{
    void ScanConvert() override {}
};

const UGUID& Img()
{
    static const UGUID img("11111111-2222-3333-4444-555555555555");
    return img;
}

// A question whose whole check is its answer: the plug-in's `answer` when
// plugged, `none` without it; `call` is what the plug-in must have seen.
template <class Ask, class R>
ForwardCase Question(const char* sz_name, PlugIn e_target, std::string call, Ask ask, R answer, R none)
{
    return {sz_name, e_target, [call, ask, answer, none](UMeasImgInterfaceImpAdapter& a, bool p) {
                EXPECT_EQ(std::invoke(ask, a), p ? answer : none);
                return call;
            }};
}

// A question without arguments whose call is noted under its own name.
template <class Ask, class R>
ForwardCase PlainQuestion(const char* sz_name, PlugIn e_target, Ask ask, R answer, R none)
{
    return Question(sz_name, e_target, Call(sz_name), ask, answer, none);
}

std::vector<ForwardCase> ForwardCases()
{
    using A = UMeasImgInterfaceImpAdapter;
    return {
        Question("IsElastoOn(img)", PlugIn::Elasto, Call("IsElastoOn", Img()),
                 [](A& a) { return a.IsElastoOn(Img()); }, true, false),
        Question("IsElastoOn()", PlugIn::Elasto, Call("IsElastoOn"), [](A& a) { return a.IsElastoOn(); }, true, false),
        Question("GetElastoType(img)", PlugIn::Elasto, Call("GetElastoType", Img()),
                 [](A& a) { return a.GetElastoType(Img()); }, kIntAnswer, 0),
        Question("GetElastoType()", PlugIn::Elasto, Call("GetElastoType"),
                 [](A& a) { return a.GetElastoType(); }, kIntAnswer, 0),
        {"CalculateEIResult", PlugIn::Elasto,
         [](A& a, bool) {
             PassedShape shape;
             URect rect(1, 2, 3, 4);
             double d_mean = 1.0;
             double d_sd = 2.0;
             double d_min = 3.0;
             double d_max = 4.0;
             int n_count = 5;
             int hist[4] = {};
             a.CalculateEIResult(&shape, &Img(), &rect, d_mean, n_count, hist, 4, d_sd, d_min, d_max, 6);
             EXPECT_EQ(d_mean, 1.0);
             EXPECT_EQ(n_count, 5);
             return Call("CalculateEIResult", &shape, &Img(), &rect, &d_mean, &n_count, hist, 4, &d_sd, &d_min, &d_max,
                         6);
         }},
        {"CalculateShellEIResult", PlugIn::Elasto,
         [](A& a, bool) {
             PassedShape inner;
             PassedShape outer;
             URect rect(1, 2, 3, 4);
             double d_mean = 1.0;
             double d_sd = 2.0;
             double d_min = 3.0;
             double d_max = 4.0;
             int n_count = 5;
             int hist[4] = {};
             a.CalculateShellEIResult(&inner, &outer, &Img(), &rect, d_mean, n_count, hist, 4, d_sd, d_min, d_max, 7);
             EXPECT_EQ(d_max, 4.0);
             return Call("CalculateShellEIResult", &inner, &outer, &Img(), &rect, &d_mean, &n_count, hist, 4, &d_sd,
                         &d_min, &d_max, 7);
         }},
        {"CalculateEIRatioResult", PlugIn::Elasto,
         [](A& a, bool) {
             PassedShape shape;
             URect rect(1, 2, 3, 4);
             double d_ratio = 1.0;
             double d_a = 2.0;
             double d_b = 3.0;
             int n_count = 4;
             a.CalculateEIRatioResult(&shape, &Img(), &rect, 8, d_ratio, d_a, d_b, n_count);
             EXPECT_EQ(d_ratio, 1.0);
             return Call("CalculateEIRatioResult", &shape, &Img(), &rect, 8, &d_ratio, &d_a, &d_b, &n_count);
         }},
        {"CalculateSTERLBResult", PlugIn::Elasto,
         [](A& a, bool) {
             PassedShape shape;
             URect rect(1, 2, 3, 4);
             int n_first = 1;
             int n_second = 2;
             a.CalculateSTERLBResult(&shape, &Img(), &rect, 9, n_first, n_second);
             EXPECT_EQ(n_first, 1);
             return Call("CalculateSTERLBResult", &shape, &Img(), &rect, 9, &n_first, &n_second);
         }},
        {"GetElastoImgParaForColorBar", PlugIn::Elasto,
         [](A& a, bool p) {
             int n_min = 1;
             int n_max = 2;
             uint32_t* p_colours = nullptr;
             EXPECT_EQ(a.GetElastoImgParaForColorBar(Img(), n_min, n_max, p_colours), p);
             EXPECT_EQ(n_min, 1);
             return Call("GetElastoImgParaForColorBar", Img(), &n_min, &n_max, &p_colours);
         }},
        Question("GetSWEIElasType(img)", PlugIn::Elasto, Call("GetSWEIElasType", Img()),
                 [](A& a) { return a.GetSWEIElasType(Img()); }, kIntAnswer, 0),
        Question("GetSWEIElasType()", PlugIn::Elasto, Call("GetSWEIElasType"),
                 [](A& a) { return a.GetSWEIElasType(); }, kIntAnswer, 0),
        {"GetSWElastoScale", PlugIn::Elasto,
         [](A& a, bool) {
             float f_min = 1.0F;
             float f_max = 2.0F;
             a.GetSWElastoScale(Img(), f_min, f_max);
             EXPECT_EQ(f_min, 1.0F);
             EXPECT_EQ(f_max, 2.0F);
             return Call("GetSWElastoScale", Img(), &f_min, &f_max);
         }},
        PlainQuestion("GetSWElasTypeName", PlugIn::Elasto, &A::GetSWElasTypeName, kTypeName,
                      static_cast<const char*>(nullptr)),
        PlainQuestion("GetSWElasUnitType", PlugIn::Elasto, &A::GetSWElasUnitType, kIntAnswer, 0),
        {"NotifyAutoRimResult", PlugIn::Elasto,
         [](A& a, bool) {
             a.NotifyAutoRimResult(3.25F);
             return Call("NotifyAutoRimResult", 3.25F);
         }},
        PlainQuestion("IsSWEIDualImageMode", PlugIn::Elasto, &A::IsSWEIDualImageMode, true, false),
        PlainQuestion("IsElastoDualMode", PlugIn::Elasto, &A::IsElastoDualMode, true, false),
        PlainQuestion("IsElastoDualModeVertical", PlugIn::Elasto, &A::IsElastoDualModeVertical, true, false),
        PlainQuestion("IsElastoDualModeHorizontal", PlugIn::Elasto, &A::IsElastoDualModeHorizontal, true, false),
        PlainQuestion("IsElasHQEOn", PlugIn::Elasto, &A::IsElasHQEOn, true, false),
        Question("IsSWEIQualityMapImage", PlugIn::Elasto, Call("IsSWEIQualityMapImage", Img()),
                 [](A& a) { return a.IsSWEIQualityMapImage(Img()); }, true, false),
        PlainQuestion("HasSTEQualityMapImage", PlugIn::Elasto, &A::HasSTEQualityMapImage, true, false),
        PlainQuestion("IsElasSupportGeneralShadow", PlugIn::Elasto, &A::IsElasSupportGeneralShadow, true, false),
        Question("IsElasSupportMetric", PlugIn::Elasto, Call("IsElasSupportMetric", 12),
                 [](A& a) { return a.IsElasSupportMetric(12); }, true, false),
        {"GetElastoRoiCenterPos", PlugIn::Elasto,
         [](A& a, bool p) {
             int16_t x = 5;
             int16_t y = 6;
             EXPECT_EQ(a.GetElastoRoiCenterPos(Img(), x, y), p);
             EXPECT_EQ(x, 5);
             EXPECT_EQ(y, 6);
             return Call("GetElastoRoiCenterPos", Img(), &x, &y);
         }},
        Question("IsElastoCompareDualLive", PlugIn::Elasto, Call("IsElastoCompareDualLive", Img()),
                 [](A& a) { return a.IsElastoCompareDualLive(Img()); }, true, false),
        Question("IsSTEHREOnOff", PlugIn::Elasto, Call("IsSTEHREOnOff", &Img()),
                 [](A& a) { return a.IsSTEHREOnOff(&Img()); }, true, false),
        {"GetElasLSTData", PlugIn::Elasto,
         [](A& a, bool) {
             UElasRptTableData table;
             a.GetElasLSTData(Img(), table);
             return Call("GetElasLSTData", Img(), &table);
         }},
        {"GetSTQData", PlugIn::Elasto,
         [](A& a, bool p) {
             std::vector<UElasSpcMeasGroupData> groups(1);
             EXPECT_EQ(a.GetSTQData(Img(), groups, true), p);
             EXPECT_EQ(groups.size(), 1U);
             return Call("GetSTQData", Img(), &groups, true);
         }},
        {"NotifySTEQImgEnterMeas", PlugIn::Elasto,
         [](A& a, bool) {
             a.NotifySTEQImgEnterMeas();
             return Call("NotifySTEQImgEnterMeas");
         }},
        PlainQuestion("GetElasMode", PlugIn::Elasto, &A::GetElasMode, kIntAnswer, -1),
        Question("GetElasImgType", PlugIn::Elasto, Call("GetElasImgType", Img()),
                 [](A& a) { return a.GetElasImgType(Img()); }, kIntAnswer, -1),
        {"GetBImgProjectionOfPoint", PlugIn::Elasto,
         [](A& a, bool p) {
             const UPoint point(3, 4);
             UPoint projection(7, 8);
             EXPECT_EQ(a.GetBImgProjectionOfPoint(Img(), &point, &projection), p);
             EXPECT_EQ(projection, UPoint(7, 8));
             return Call("GetBImgProjectionOfPoint", Img(), &point, &projection);
         }},
        PlainQuestion("GetMMPerPixel", PlugIn::SuperResolution, &A::GetMMPerPixel, kFloatAnswer, 0.0F),
        {"ProcessForVessleDistance", PlugIn::SuperResolution,
         [](A& a, bool p) {
             const UPoint points[2] = {UPoint(1, 2), UPoint(3, 4)};
             EXPECT_EQ(a.ProcessForVessleDistance(Img(), 3U, points, 2U), p);
             return Call("ProcessForVessleDistance", Img(), 3U, points, 2U);
         }},
        {"ProcessForVessleDistanceSmooth", PlugIn::SuperResolution,
         [](A& a, bool p) {
             const UPoint points[2] = {UPoint(1, 2), UPoint(3, 4)};
             EXPECT_EQ(a.ProcessForVessleDistanceSmooth(Img(), points, 2U), p);
             return Call("ProcessForVessleDistanceSmooth", Img(), points, 2U);
         }},
        {"ProcessForVessleDensity", PlugIn::SuperResolution,
         [](A& a, bool p) {
             const UPoint points[1] = {UPoint(1, 2)};
             EXPECT_EQ(a.ProcessForVessleDensity(Img(), 4U, 5U, points, 1U), p);
             return Call("ProcessForVessleDensity", Img(), 4U, 5U, points, 1U);
         }},
        {"ProcessForVessleDensityRatio", PlugIn::SuperResolution,
         [](A& a, bool p) {
             const UPoint first[1] = {UPoint(1, 2)};
             const UPoint second[2] = {UPoint(3, 4), UPoint(5, 6)};
             EXPECT_EQ(a.ProcessForVessleDensityRatio(Img(), 4U, 5U, 6U, first, 1U, second, 2U), p);
             return Call("ProcessForVessleDensityRatio", Img(), 4U, 5U, 6U, first, 1U, second, 2U);
         }},
        {"GetVesselDistanceResult", PlugIn::SuperResolution,
         [](A& a, bool p) {
             uint32_t n_a = 1;
             uint32_t n_b = 2;
             int n_c = 3;
             uint32_t n_d = 4;
             uint32_t n_e = 5;
             int n_f = 6;
             uint32_t n_g = 7;
             std::tuple<float*, int> curve(nullptr, 0);
             std::vector<std::tuple<float*, int>> curves;
             EXPECT_EQ(a.GetVesselDistanceResult(Img(), 8U, n_a, n_b, n_c, n_d, n_e, n_f, n_g, curve, curves), p);
             EXPECT_EQ(n_a, 1U);
             EXPECT_EQ(n_g, 7U);
             return Call("GetVesselDistanceResult", Img(), 8U, &n_a, &n_b, &n_c, &n_d, &n_e, &n_f, &n_g, &curve,
                         &curves);
         }},
        {"GetVesselDensityResult", PlugIn::SuperResolution,
         [](A& a, bool p) {
             float f_density = 1.0F;
             float f_area = 2.0F;
             EXPECT_EQ(a.GetVesselDensityResult(Img(), 9U, f_density, f_area), p);
             EXPECT_EQ(f_density, 1.0F);
             return Call("GetVesselDensityResult", Img(), 9U, &f_density, &f_area);
         }},
        {"GetVesselDensityRatioResult", PlugIn::SuperResolution,
         [](A& a, bool p) {
             float f_a = 1.0F;
             float f_b = 2.0F;
             float f_c = 3.0F;
             float f_d = 4.0F;
             float f_e = 5.0F;
             EXPECT_EQ(a.GetVesselDensityRatioResult(Img(), 10U, f_a, f_b, f_c, f_d, f_e), p);
             EXPECT_EQ(f_e, 5.0F);
             return Call("GetVesselDensityRatioResult", Img(), 10U, &f_a, &f_b, &f_c, &f_d, &f_e);
         }},
        PlainQuestion("IsFramePosInPlayRange", PlugIn::SuperResolution, &A::IsFramePosInPlayRange, true, false),
    };
}
} // namespace

TEST(MeasImgInterfaceImpAdapterForwarding, EachQuestionReachesItsPlugInOnceWithTheSameArguments)
{
    for (const ForwardCase& forward_case : ForwardCases())
    {
        SCOPED_TRACE(forward_case.szName);
        PlugInLog swela_log;
        PlugInLog src_log;
        UMeasImgInterfaceImpAdapter adapter;
        adapter.SetSWElaMeasImgInterfaceImp(new RecordingSWEla(&adapter, swela_log));
        adapter.SetSRCMeasImgInterfaceImp(new RecordingSRC(&adapter, src_log));

        const std::string expected = forward_case.fnAsk(adapter, true);
        const bool b_elasto = forward_case.eTarget == PlugIn::Elasto;
        EXPECT_EQ(b_elasto ? swela_log.vecCalls : src_log.vecCalls, std::vector<std::string>{expected});
        EXPECT_TRUE((b_elasto ? src_log.vecCalls : swela_log.vecCalls).empty());
    }
}

TEST(MeasImgInterfaceImpAdapterForwarding, WithoutItsPlugInEachQuestionGetsTheNotAvailableAnswer)
{
    for (const ForwardCase& forward_case : ForwardCases())
    {
        SCOPED_TRACE(forward_case.szName);
        {
            UMeasImgInterfaceImpAdapter bare;
            forward_case.fnAsk(bare, false);
        }
        // Only the other family plugged in: it is not asked either.
        PlugInLog other_log;
        UMeasImgInterfaceImpAdapter adapter;
        if (forward_case.eTarget == PlugIn::Elasto)
        {
            adapter.SetSRCMeasImgInterfaceImp(new RecordingSRC(&adapter, other_log));
        }
        else
        {
            adapter.SetSWElaMeasImgInterfaceImp(new RecordingSWEla(&adapter, other_log));
        }
        forward_case.fnAsk(adapter, false);
        EXPECT_TRUE(other_log.vecCalls.empty());
    }
}

TEST(MeasImgInterfaceImpAdapterForwarding, FinegrainImageExactlyWhenSuperResolutionIsPlugged)
{
    PlugInLog log;
    UMeasImgInterfaceImpAdapter adapter;
    EXPECT_FALSE(adapter.IsFinegrainQAImage());
    adapter.SetSWElaMeasImgInterfaceImp(new RecordingSWEla(&adapter, log));
    EXPECT_FALSE(adapter.IsFinegrainQAImage());
    adapter.SetSRCMeasImgInterfaceImp(new RecordingSRC(&adapter, log));
    EXPECT_TRUE(adapter.IsFinegrainQAImage());
}

TEST(MeasImgInterfaceImpAdapterForwarding, CinePositionAndMasterImageAskElastographyFirst)
{
    struct PlugCase
    {
        const char* szName;
        bool bElasto;
        bool bSuperResolution;
    };
    const PlugCase cases[] = {
        {"both", true, true}, {"elastography only", true, false}, {"super-resolution only", false, true}};
    for (const PlugCase& plug_case : cases)
    {
        SCOPED_TRACE(plug_case.szName);
        PlugInLog swela_log;
        PlugInLog src_log;
        UMeasImgInterfaceImpAdapter adapter;
        RecordingSWEla* p_swela = nullptr;
        RecordingSRC* p_src = nullptr;
        if (plug_case.bElasto)
        {
            p_swela = new RecordingSWEla(&adapter, swela_log);
            adapter.SetSWElaMeasImgInterfaceImp(p_swela);
        }
        if (plug_case.bSuperResolution)
        {
            p_src = new RecordingSRC(&adapter, src_log);
            adapter.SetSRCMeasImgInterfaceImp(p_src);
        }
        const UGUID expected_master = p_swela != nullptr ? p_swela->m_MasterId : p_src->m_MasterId;
        EXPECT_EQ(adapter.CineCurrentPos(Img()), kIntAnswer);
        EXPECT_EQ(adapter.GetMasterImgGUID(), expected_master);
        const std::vector<std::string> expected = {Call("CineCurrentPos", Img()), Call("GetMasterImgGUID")};
        EXPECT_EQ(plug_case.bElasto ? swela_log.vecCalls : src_log.vecCalls, expected);
        EXPECT_TRUE((plug_case.bElasto ? src_log.vecCalls : swela_log.vecCalls).empty());
    }

    UMeasImgInterfaceImpAdapter bare;
    EXPECT_EQ(bare.CineCurrentPos(Img()), 0);
    EXPECT_TRUE(bare.GetMasterImgGUID().IsNull());
}

TEST(MeasImgInterfaceImpAdapterForwarding, PlugInBasesGiveTheNotAvailableAnswers)
{
    UMeasImgInterfaceImpAdapter adapter;
    // Plain bases plugged in answer as if nothing were plugged in, except for
    // the identifiers, which are fresh.
    adapter.SetSWElaMeasImgInterfaceImp(new USWElaMeasImgInterface(&adapter));
    for (const ForwardCase& forward_case : ForwardCases())
    {
        SCOPED_TRACE(forward_case.szName);
        forward_case.fnAsk(adapter, false);
    }
    const UGUID first = adapter.GetMasterImgGUID();
    EXPECT_FALSE(first.IsNull());
    EXPECT_NE(first, adapter.GetMasterImgGUID());
    EXPECT_EQ(adapter.CineCurrentPos(Img()), 0);

    UMeasImgInterfaceImpAdapter src_adapter;
    src_adapter.SetSRCMeasImgInterfaceImp(new USRCMeasImgInterface(&src_adapter));
    for (const ForwardCase& forward_case : ForwardCases())
    {
        if (forward_case.eTarget != PlugIn::SuperResolution)
            continue;
        SCOPED_TRACE(forward_case.szName);
        forward_case.fnAsk(src_adapter, false);
    }
    EXPECT_FALSE(src_adapter.GetMasterImgGUID().IsNull());
    EXPECT_EQ(src_adapter.CineCurrentPos(Img()), 0);
}
