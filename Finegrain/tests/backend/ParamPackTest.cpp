/*
 * Checks LoadFinegrainVelmoraParamPack by a round trip: the rows of BEElements(), whole or
 * altered, are written to a temporary folder with WriteBEPack, loaded into a Pack and compared
 * with what was written. Fields() leads from a row's path to the pack's member, and Stored() turns
 * the row's value into what that member can hold. The tests tell three outcomes apart: a load that
 * answers true, one that answers false yet fills the pack, and one that answers false and leaves
 * the pack untouched. The last test looks at a pack that was never loaded.
 */
#include "BEFixture.h"
#include "FileTestSupport.h"
#include "UFinegrainVelmoraParamPack.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

namespace {
using Pack = UFinegrainVelmoraParamPack;

// Each scalar row of the fixture and where the pack keeps it.
const std::map<std::string, std::function<double(const Pack&)>>& Fields()
{
    // The keys must equal the fixture's paths letter for letter, since rows are found by path.
    // Every accessor returns double, so flags, integers and floats go through one comparison. G
    // takes key and member apart because the FreezeZoom rows sit one level deeper in the file but
    // in the same struct, and FreezeZoom/mfProbeAdaptZoomScale lands in a member of another name.
    // MapBars.at() throws when a bar is missing, which fails the test instead of reading past the
    // vector.
    static const std::map<std::string, std::function<double(const Pack&)>> f = {
        {"CurSmoothLeve", [](const Pack& p) { return p.CurSmoothLeve; }},
        {"TotalSmoothLevel", [](const Pack& p) { return p.TotalSmoothLevel; }},
        {"SmoothParamImg", [](const Pack& p) { return p.SmoothParamImg; }},
        {"Threforpks", [](const Pack& p) { return p.Threforpks; }},
        {"ThreforpksControl", [](const Pack& p) { return p.ThreforpksControl; }},
        {"ThreforIntensityDis", [](const Pack& p) { return p.ThreforIntensityDis; }},
        {"ThreforIntensityVD", [](const Pack& p) { return p.ThreforIntensityVD; }},
        {"ParaMode", [](const Pack& p) { return p.ParaMode; }},
        {"IsDualWin", [](const Pack& p) { return p.IsDualWin; }},
        {"IsHarmonicImgOnLeft", [](const Pack& p) { return p.IsHarmonicImgOnLeft; }},
        {"FinegrainImageDisplay", [](const Pack& p) { return p.FinegrainImageDisplay; }},
        {"SRCtsDispPointRange0", [](const Pack& p) { return p.SRCtsDispPointRange0; }},
        {"SRCtsDispPointRange1", [](const Pack& p) { return p.SRCtsDispPointRange1; }},
        {"SRCtsDispLineRange0", [](const Pack& p) { return p.SRCtsDispLineRange0; }},
        {"SRCtsDispLineRange1", [](const Pack& p) { return p.SRCtsDispLineRange1; }},
        {"MapBarSection/MapBarNum", [](const Pack& p) { return p.MapBarNum; }},
        {"MapBarSection/MapBarParam0/Max", [](const Pack& p) { return p.MapBars.at(0).Max; }},
        {"MapBarSection/MapBarParam0/Min", [](const Pack& p) { return p.MapBars.at(0).Min; }},
        {"MapBarSection/MapBarParam1/Max", [](const Pack& p) { return p.MapBars.at(1).Max; }},
        {"MapBarSection/MapBarParam1/Min", [](const Pack& p) { return p.MapBars.at(1).Min; }},
#define C(name) {"mCoordiConvertParam/" #name, [](const Pack& p) { return double(p.mCoordiConvertParam.name); }}
        C(mfBImageWidth), C(mnBImgShape), C(mfBTopAngle), C(mfBImgCR), C(mfBTotalDispLine), C(mnBSteerAngle),
        C(mfBDispPointRange0), C(mfBDispPointRange1), C(mfBDispLineRange0), C(mfBDispLineRange1),
        C(mfBTrapeziumAngle), C(mfBLineGap), C(mfCImageWidth), C(mnCImgShape), C(mfCTopAngle), C(mfCImgCR),
        C(mfCTotalDispLine), C(mnCSteerAngle), C(mfCenterZoomScale), C(mfSampPointGap),
        C(mfCompensatoryAngleToRotate), C(mfScanZoomScale),
#undef C
#define G(key, name) {"mCoordiConvertParam/mGeomTrans/" key, [](const Pack& p) { return double(p.mCoordiConvertParam.mGeomTrans.name); }}
        G("mbHReverse", mbHReverse), G("mbVReverse", mbVReverse), G("mnRotateAngle", mnRotateAngle),
        G("mnHOffset", mnHOffset), G("mnVOffset", mnVOffset), G("mfModeZoomScale", mfModeZoomScale),
        G("mnZoomState", mnZoomState), G("mnZoomIdx", mnZoomIdx), G("mfUserZoomScale", mfUserZoomScale),
        G("mfUserZoomScale_back", mfUserZoomScale_back), G("mfClipZoomScale", mfClipZoomScale),
        G("mfScanZoomAdaptZoomScale", mfScanZoomAdaptZoomScale), G("mfProbeAdaptZoomScale", mfProbeAdaptZoomScale),
        G("mfPixelDispHVRatio", mfPixelDispHVRatio), G("mnTopVOffset", mnTopVOffset),
        G("FreezeZoom/mfProbeAdaptZoomScale", mbFreezeZoomProbeAdapt),
        G("FreezeZoom/mfFreezeZoomAdaptZoomScale", mfFreezeZoomAdaptZoomScale),
        G("FreezeZoom/mFreezeZoom_PointRange0", mFreezeZoom_PointRange0),
        G("FreezeZoom/mFreezeZoom_PointRange1", mFreezeZoom_PointRange1),
        G("FreezeZoom/mFreezeZoom_LineRange0", mFreezeZoom_LineRange0),
        G("FreezeZoom/mFreezeZoom_LineRange1", mFreezeZoom_LineRange1),
#undef G
#define A(name) {"m2DParamArea/" #name, [](const Pack& p) { return double(p.m2DParamArea.name); }}
        A(mnVantix), A(mnNewVantix), A(mnRaybend), A(mfBDepth), A(mnBGain), A(mnCurDynamicLevel),
        A(mnDynamicRangeCount), A(mfFrameRateDisplay), A(mbBTactylOn), A(mfUserZoomScale), A(mbIsEchoBoostOn),
        A(mnEchoBoostAlgrithmSelected), A(mnTSI), A(mbFeTSIAutoAdujst),
#undef A
    };
    // Callers compare a find() from one call with an end() from another, which is only valid
    // because each call returns this same static map.
    return f;
}

// Gives the value a pack member should hold for a row, so that the comparison can be exact and
// needs no tolerance.
double Stored(const BEElement& e)
{
    switch (e.type) {
    // The fixture's value may have more digits than a float keeps: 0.1 comes back as
    // 0.100000001490116, and comparing that with the plain 0.1 would fail.
    case 'f': return double(float(e.value));
    // A flag reads back as 0 or 1 whatever non-zero number the row has, so 2 is expected as 1.
    case 'b': return e.value != 0 ? 1 : 0;
    default: return e.value;
    }
}

// GoogleTest builds a new fixture object for each test, so dir is a new folder every time. Tests
// that write several packs make further folders of their own.
struct ParamPack : ::testing::Test {
    ScopedTempDir dir;
};

TEST_F(ParamPack, EveryElementOfTheTablesIsRead)
{
    ASSERT_TRUE(WriteBEPack(dir.Path(), BEElements()));
    Pack pack;
    ASSERT_TRUE(LoadFinegrainVelmoraParamPack(dir.Path().c_str(), pack));
    int scalars = 0;
    for (const BEElement& e : BEElements()) {
        const auto field = Fields().find(e.path);
        // Rows without an accessor, such as names and arrays, are passed over here; a selection of
        // them is compared by hand after the loop.
        if (field == Fields().end())
            continue;
        ++scalars;
        EXPECT_EQ(field->second(pack), Stored(e)) << e.path;
    }
    // Without this count a mistyped key in Fields() would match no row and its member would go
    // unchecked with the test still passing.
    EXPECT_EQ(scalars, int(Fields().size())); // every accessor matched a row
    EXPECT_EQ(pack.Version, "3.1");
    EXPECT_EQ(pack.ParaModeName, "Flow-Velocity");
    EXPECT_EQ(pack.SmoothValueArray, BEArray(BERow("SmoothValueArray")));
    // An ASSERT, as the lines below index both bars and must not run on a shorter vector.
    ASSERT_EQ(pack.MapBars.size(), 2u);
    EXPECT_EQ(pack.MapBars[0].Name, "Density");
    EXPECT_EQ(pack.MapBars[1].Unit, "mm/s");
    // MapValue is a raw array without a size of its own, so the 256 entries are copied into a
    // vector of the series' element type to be compared in one go.
    EXPECT_EQ(std::vector<std::int32_t>(pack.MapBars[1].MapValue, pack.MapBars[1].MapValue + 256), BESeries(9, 256));
    EXPECT_EQ(pack.m2DParamArea.msBProbeFrqName, "H5.0");
    // This table is compared over 255 entries, one fewer than a bar's MapValue; the two lengths
    // are not interchangeable.
    EXPECT_EQ(std::vector<std::int32_t>(pack.m2DParamArea.mDynamicRange, pack.m2DParamArea.mDynamicRange + 255),
              BESeries(30, 255));
}

// Every row left out: counted rows make the load answer false, the others
// do not; the rest of the pack is read either way.
TEST_F(ParamPack, MissingElementsFailTheLoadOnlyWhenCounted)
{
    for (const BEElement& e : BEElements()) {
        // A new folder for each row, so that no file of the previous round can stand in for the
        // one under test.
        ScopedTempDir sub;
        ASSERT_TRUE(WriteBEPack(sub.Path(), BEWithout(e.path)));
        Pack pack;
        EXPECT_EQ(LoadFinegrainVelmoraParamPack(sub.Path().c_str(), pack), !e.counted) << e.path;
        // The fixture's ParaMode is 3. Finding it after another row was left out shows that the
        // load went on past the gap; only when ParaMode itself is missing does the pack show 0.
        EXPECT_EQ(pack.ParaMode, e.path == "ParaMode" ? 0 : 3) << e.path;
    }
}

TEST_F(ParamPack, AbsentSectionsAndTheirDefaults)
{
    struct Case {
        const char* label;
        std::vector<BEElement> elements;
        bool loads;
        std::function<void(const Pack&)> check;
    };
    // Four windows for the five levels.
    std::vector<BEElement> fourWindows = BEElements();
    for (BEElement& e : fourWindows)
        if (e.path == "SmoothValueArray")
            e.text = "0,3,5,7";
    // Builds a section that announces three bars but has rows for bars 0 and 2 only: bar 1's rows
    // are dropped, the count is raised to 3, and the old bar 1 is added again under index 2.
    std::vector<BEElement> gapped = BEWithout("MapBarSection/MapBarParam1");
    for (BEElement& e : gapped)
        if (e.path == "MapBarSection/MapBarNum")
            e.value = 3;
    // The rows are taken from the full table because gapped has already lost them, and appending
    // to gapped while looping over it would invalidate the loop's iterators.
    for (const char* leaf : {"Name", "Max", "Min", "MapValue", "Unit"})
        for (const BEElement& e : BEElements())
            if (e.path == std::string("MapBarSection/MapBarParam1/") + leaf) {
                BEElement moved = e;
                moved.path = std::string("MapBarSection/MapBarParam2/") + leaf;
                gapped.push_back(moved);
            }
    // Leaving out these sections or rows does not fail the load. The two false cases are those
    // where the array's length disagrees with TotalSmoothLevel; the array then has the announced
    // length in zeros, five for a level count of 5 and none for 0.
    const Case cases[] = {
        {"no map bar section", BEWithout("MapBarSection"), true,
         [](const Pack& p) { EXPECT_TRUE(p.MapBars.empty()); EXPECT_EQ(p.MapBarNum, 0); }},
        {"map bar 1 of 3 absent", gapped, true,
         [](const Pack& p) {
             // A failed ASSERT in a lambda leaves only the lambda, which is enough here to protect
             // the indexing below.
             ASSERT_EQ(p.MapBars.size(), 3u);
             EXPECT_EQ(p.MapBars[1].Name, "");
             // The absent bar keeps its place and the values of a fresh UFinegrainMapBarParam,
             // -9999 for both limits.
             EXPECT_EQ(p.MapBars[1].Max, -9999.0f);
             EXPECT_EQ(p.MapBars[1].Min, -9999.0f);
             EXPECT_EQ(p.MapBars[1].MapValue[255], 0u);
             // Velocity was bar 1 in the fixture. Finding it at index 2 shows that bars are placed
             // by the number in their path and do not close up over a gap.
             EXPECT_EQ(p.MapBars[2].Name, "Velocity");
         }},
        {"no freeze zoom", BEWithout("mCoordiConvertParam/mGeomTrans/FreezeZoom"), true,
         [](const Pack& p) { EXPECT_EQ(p.mCoordiConvertParam.mGeomTrans.mfFreezeZoomAdaptZoomScale, 1.0f); }},
        {"no saved user zoom", BEWithout("mCoordiConvertParam/mGeomTrans/mfUserZoomScale_back"), true,
         [](const Pack& p) { EXPECT_EQ(p.mCoordiConvertParam.mGeomTrans.mfUserZoomScale_back, 1.5f); }},
        {"no line gap", BEWithout("mCoordiConvertParam/mfBLineGap"), true,
         [](const Pack& p) { EXPECT_EQ(p.mCoordiConvertParam.mfBLineGap, 0.0f); }},
        {"no geometry", BEWithout("mCoordiConvertParam"), true,
         [](const Pack& p) { EXPECT_EQ(p.mCoordiConvertParam.mnBImgShape, 0); }},
        {"no 2-D area", BEWithout("m2DParamArea"), true, [](const Pack& p) { EXPECT_EQ(p.m2DParamArea.mnBGain, 0); }},
        {"smoothing array of another length", fourWindows, false,
         [](const Pack& p) { EXPECT_EQ(p.SmoothValueArray, std::vector<std::int32_t>(5, 0)); }},
        {"zero smoothing levels", BEWith("TotalSmoothLevel", 0), false, // the array of 5 no longer matches
         [](const Pack& p) { EXPECT_TRUE(p.SmoothValueArray.empty()); }},
    };
    for (const Case& c : cases) {
        ScopedTempDir sub;
        ASSERT_TRUE(WriteBEPack(sub.Path(), c.elements)) << c.label;
        // A fresh pack for each case, so that a default seen by check cannot be left over from the
        // case before.
        Pack pack;
        EXPECT_EQ(LoadFinegrainVelmoraParamPack(sub.Path().c_str(), pack), c.loads) << c.label;
        // Runs after a false answer too, because the failing cases also state what the pack must
        // contain.
        c.check(pack);
    }
}

// Counts that cannot be allocated, and missing files: false, and the pack
// keeps what it held before.
TEST_F(ParamPack, RefusedFilesLeaveThePackAsItWas)
{
    ScopedTempDir good;
    ASSERT_TRUE(WriteBEPack(good.Path(), BEElements()));
    struct Case {
        const char* label;
        std::function<void(const std::string&)> make;
    };
    // A level count of -1 or 4097 is refused outright, unlike the 0 of the test above, which fails
    // but still changes the pack. The file cases first write a ParaMode of 9, so anything taken
    // from the remaining file would show as 9 where 3 is expected.
    const Case cases[] = {
        {"negative smoothing levels", [](const std::string& f) { WriteBEPack(f, BEWith("TotalSmoothLevel", -1)); }},
        {"negative map bars", [](const std::string& f) { WriteBEPack(f, BEWith("MapBarSection/MapBarNum", -1)); }},
        {"too many smoothing levels", [](const std::string& f) { WriteBEPack(f, BEWith("TotalSmoothLevel", 4097)); }},
        {"too many map bars", [](const std::string& f) { WriteBEPack(f, BEWith("MapBarSection/MapBarNum", 1e9)); }},
        {"no text file", [](const std::string& f) { WriteBEPack(f, BEWith("ParaMode", 9)); std::filesystem::remove(f + "/FinegrainVelmoraBE.txt"); }},
        {"no binary file", [](const std::string& f) { WriteBEPack(f, BEWith("ParaMode", 9)); std::filesystem::remove(f + "/FinegrainVelmoraBE.bin"); }},
        {"not a tree", [](const std::string& f) { WriteBEPack(f, BEWith("ParaMode", 9)); WriteWholeFile(f + "/FinegrainVelmoraBE.txt", "UDTREE\r\n junk"); }},
    };
    for (const Case& c : cases) {
        Pack pack;
        // The pack is filled from the good folder first; on an empty pack, keeping the old
        // contents could not be told from resetting them.
        ASSERT_TRUE(LoadFinegrainVelmoraParamPack(good.Path().c_str(), pack));
        ScopedTempDir bad;
        c.make(bad.Path());
        EXPECT_FALSE(LoadFinegrainVelmoraParamPack(bad.Path().c_str(), pack)) << c.label;
        // Would read -1 or 4097 if the count were stored in the pack before it was found unusable.
        EXPECT_EQ(pack.TotalSmoothLevel, 5) << c.label;
        EXPECT_EQ(pack.SmoothValueArray, BEArray(BERow("SmoothValueArray"))) << c.label;
        EXPECT_EQ(pack.MapBarNum, 2) << c.label;
        EXPECT_EQ(pack.MapBars.size(), 2u) << c.label;
        EXPECT_EQ(pack.ParaMode, 3) << c.label;
    }
}

TEST(ParamPackDefaults, AFreshPackHoldsTheInitialValues)
{
    const Pack p;
    // Differs from the fixture's 3.1, so the first test's check of Version cannot pass on the
    // initial value.
    EXPECT_EQ(p.Version, "1.0");
    EXPECT_TRUE(p.SmoothParamImg);
    EXPECT_TRUE(p.IsDualWin);
    EXPECT_FALSE(p.IsHarmonicImgOnLeft);
    EXPECT_TRUE(p.FinegrainImageDisplay);
    EXPECT_TRUE(p.MapBars.empty());
    // The same limit that an announced but absent bar shows after a load.
    EXPECT_EQ(UFinegrainMapBarParam().Max, -9999.0f);
}
} // namespace
