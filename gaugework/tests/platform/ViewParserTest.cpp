// View masks to view types and study views, rulers on views, and which
// operations may be offered on the images on screen.

#include "FakeMeasLayer.h"
#include "PlatformFixture.h"
#include "ScopedAssertRecorder.h"
#include "UBaseMeasOpDef.h"
#include "UMeasItemImgTypeMatchTester.h"
#include "UMeasViewParser.h"
#include "URulerLib.h"
#include "URulerProperty.h"

#include <gtest/gtest.h>

using meas_test::FakeMeasImgInterface;
using platform_test::PlatformTest;

namespace
{
// Turns a view number into its mask bit: Bit(3) is 8, and Bit(11) - 1 is 0x7FF, the mask with
// views 0 to 10 all set.
constexpr int Bit(int k) { return 1 << k; }

// The priority rule written out from the view numbers: TVI, then the
// spectrum view, then the M views (1 and anatomy M 8), else B.
MEAS_VIEW_TYPE ExpectedPriority(int n_mask)
{
    // The order of these tests is the rule itself. A mask of 0x4A has views 1, 3 and 6 set and
    // returns TVI here, before the spectrum and M tests are reached.
    if (n_mask & Bit(6))
        return MEAS_VIEW_TVI;
    if (n_mask & Bit(3))
        return MEAS_VIEW_D;
    if (n_mask & (Bit(1) | Bit(8)))
        return MEAS_VIEW_M;
    // B is also the answer for an empty mask and for views that have no rank of their own, such as
    // Bit(2) | Bit(4).
    return MEAS_VIEW_B;
}

constexpr RULER_TYPE kSpectrumRuler = static_cast<RULER_TYPE>(18);
constexpr RULER_TYPE kImageRuler = static_cast<RULER_TYPE>(1);
} // namespace

TEST(ViewParserTest, PartCases)
{
    // The native list names each set bit as it is. The study list folds related views together, so
    // it can be shorter than the native one.
    struct Case
    {
        int nMask;
        std::vector<MEAS_VIEW_TYPE> native;
        std::vector<MEAS_VIEW_TYPE> study;
        MEAS_VIEW_TYPE eHighest;
    };
    // 0x0B is bits 0, 1 and 3, hence B, M and D. In the study lists anatomy M becomes M, while C
    // and wide together give a single B. View 10 has no enumerator here and is written as a cast;
    // its study view is B, which comes before TVI although bit 6 is the lower bit.
    const Case cases[] = {
        {0x0B, {MEAS_VIEW_B, MEAS_VIEW_M, MEAS_VIEW_D}, {MEAS_VIEW_B, MEAS_VIEW_M, MEAS_VIEW_D}, MEAS_VIEW_D},
        {Bit(8), {MEAS_VIEW_ANATOMY_M}, {MEAS_VIEW_M}, MEAS_VIEW_M},
        {0, {}, {}, MEAS_VIEW_B},
        {Bit(2) | Bit(4), {MEAS_VIEW_C, MEAS_VIEW_WIDE}, {MEAS_VIEW_B}, MEAS_VIEW_B},
        {Bit(6) | Bit(10), {MEAS_VIEW_TVI, static_cast<MEAS_VIEW_TYPE>(10)}, {MEAS_VIEW_B, MEAS_VIEW_TVI}, MEAS_VIEW_TVI},
    };
    for (const Case& c : cases)
    {
        // Both vectors are made anew for each case, because the parser adds to what a vector
        // already holds and views of the previous case would stay in it.
        std::vector<MEAS_VIEW_TYPE> native;
        std::vector<MEAS_VIEW_TYPE> study;
        UMeasViewParser::GetNativeViewTypesFromMask(c.nMask, native);
        UMeasViewParser::GetStudyViewTypesFromMask(c.nMask, study);
        EXPECT_EQ(c.native, native) << c.nMask;
        EXPECT_EQ(c.study, study) << c.nMask;
        EXPECT_EQ(c.eHighest, UMeasViewParser::GetHighestPriViewType(c.nMask)) << c.nMask;
    }
}

TEST(ViewParserTest, EveryMaskAgainstThePriorityRule)
{
    // Runs through all 2048 combinations of views 0 to 10. The ASSERT forms stop at the first bad
    // mask instead of reporting up to 2048 of them.
    for (int n_mask = 0; n_mask < Bit(11); ++n_mask)
    {
        ASSERT_EQ(ExpectedPriority(n_mask), UMeasViewParser::GetHighestPriViewType(n_mask)) << n_mask;
        std::vector<MEAS_VIEW_TYPE> native;
        UMeasViewParser::GetNativeViewTypesFromMask(n_mask, native);
        // Putting the bits of the decoded views together again must give the mask back, which
        // shows that no view was lost and none added. The sort check below adds that they come in
        // ascending order.
        int n_rebuilt = 0;
        for (MEAS_VIEW_TYPE e_view : native)
            n_rebuilt |= Bit(e_view);
        ASSERT_EQ(n_mask, n_rebuilt);
        ASSERT_TRUE(std::is_sorted(native.begin(), native.end()));
    }
}

TEST(ViewParserTest, BitsAbove10AreIgnored)
{
    // The mask is the layer's answer: whatever it sets above view 10 must
    // not grow the decoded list past the 11 views.
    for (int n_high : {Bit(11), Bit(15) | Bit(20), static_cast<int>(0xFFFFF800), -1})
    {
        // The first three high masks have bits 0 to 10 clear, so 0x41 (views 0 and 6) is mixed in
        // and must be all that is decoded. With -1 the low bits are set already, so the
        // expectation has to be the full 0x7FF.
        const int n_low = n_high == -1 ? Bit(11) - 1 : 0x41;
        std::vector<MEAS_VIEW_TYPE> native;
        std::vector<MEAS_VIEW_TYPE> expected;
        UMeasViewParser::GetNativeViewTypesFromMask(n_high | n_low, native);
        UMeasViewParser::GetNativeViewTypesFromMask(n_low, expected);
        EXPECT_EQ(expected, native) << n_high;
        EXPECT_EQ(ExpectedPriority(n_low), UMeasViewParser::GetHighestPriViewType(n_high | n_low));
    }
}

TEST(ViewParserTest, StudyViewsGoInFrontOfWhatTheVectorHolds)
{
    // The two decoders treat a filled vector differently: study views are inserted in front,
    // native views are appended. Views 1 and 8 both fold to M, which appears once, so the result
    // is M, D and then the TVI that was there.
    std::vector<MEAS_VIEW_TYPE> views{MEAS_VIEW_TVI};
    UMeasViewParser::GetStudyViewTypesFromMask(Bit(3) | Bit(1) | Bit(8), views);
    EXPECT_EQ((std::vector<MEAS_VIEW_TYPE>{MEAS_VIEW_M, MEAS_VIEW_D, MEAS_VIEW_TVI}), views);
    std::vector<MEAS_VIEW_TYPE> native{MEAS_VIEW_TVI};
    UMeasViewParser::GetNativeViewTypesFromMask(Bit(0), native);
    EXPECT_EQ((std::vector<MEAS_VIEW_TYPE>{MEAS_VIEW_TVI, MEAS_VIEW_B}), native);
}

TEST_F(PlatformTest, OrdinaryRulersNeedOneOfTheirViews)
{
    // The expectations below only make sense for a ruler of views 3 and 6, so the test stops here
    // if the ruler library says otherwise.
    ASSERT_EQ(static_cast<uint32_t>(Bit(3) | Bit(6)), URulerLib::GetRulerProperty(kSpectrumRuler)->GetViewMask());
    EXPECT_TRUE(UMeasViewParser::IsRulerSupportedByViews(kSpectrumRuler, Bit(0) | Bit(3)));
    EXPECT_FALSE(UMeasViewParser::IsRulerSupportedByViews(kSpectrumRuler, Bit(0)));
    // An empty mask offers none of the ruler's views and is refused. A ruler number without a
    // definition is refused as well, whatever the mask.
    EXPECT_FALSE(UMeasViewParser::IsRulerSupportedByViews(kSpectrumRuler, 0));
    EXPECT_FALSE(UMeasViewParser::IsRulerSupportedByViews(static_cast<RULER_TYPE>(9999), Bit(0)));
    // The filter works on the vector in place and keeps order and duplicates: the spectrum ruler
    // and the unknown 9999 go, both copies of the image ruler stay.
    std::vector<RULER_TYPE> rulers{kSpectrumRuler, kImageRuler, static_cast<RULER_TYPE>(9999), kImageRuler};
    UMeasViewParser::FilterRulerByViews(rulers, Bit(0));
    EXPECT_EQ((std::vector<RULER_TYPE>{kImageRuler, kImageRuler}), rulers);
}

TEST_F(PlatformTest, SpecialRulersAskTheImageSide)
{
    const RULER_TYPE pw_auto = static_cast<RULER_TYPE>(34);
    const RULER_TYPE breast = static_cast<RULER_TYPE>(149);
    // The spectrum view alone does not admit this ruler. Once the flag of the image side is set
    // even mask 0 passes, so the flag decides and not the mask.
    EXPECT_FALSE(UMeasViewParser::IsRulerSupportedByViews(pw_auto, Bit(3)));
    m_pImg->bPwAutoTrace = true;
    EXPECT_TRUE(UMeasViewParser::IsRulerSupportedByViews(pw_auto, 0));
    EXPECT_FALSE(UMeasViewParser::IsRulerSupportedByViews(breast, Bit(0)));
    m_pImg->bBreastAuto = true;
    EXPECT_TRUE(UMeasViewParser::IsRulerSupportedByViews(breast, 0));
    // Both flags were true up to here, so the two refusals below come from there being no image
    // side at all. The member is cleared together with the registration, so that the rest of the
    // test cannot go through it.
    UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(nullptr);
    m_pImg = nullptr;
    EXPECT_FALSE(UMeasViewParser::IsRulerSupportedByViews(pw_auto, Bit(3)));
    EXPECT_FALSE(UMeasViewParser::IsRulerSupportedByViews(breast, Bit(0)));
}

TEST_F(PlatformTest, AutoHipRulerWantsOneMeasurableBImage)
{
    const RULER_TYPE hip = static_cast<RULER_TYPE>(151);
    m_pImg->bAutoHip = true;
    auto b1 = FakeMeasImgInterface::MakeImg(1, 0);
    auto b2 = FakeMeasImgInterface::MakeImg(2, 0);
    auto other = FakeMeasImgInterface::MakeImg(3, 2);
    auto type3 = FakeMeasImgInterface::MakeImg(4, 3);
    struct Case
    {
        std::vector<meas_test::FakeImg> imgs;
        int nRows;
        bool bHipUsable;
        bool bExpected;
    };
    // Changes a copy, so that b2 itself still supports measuring in the case {b1, b2}, which must
    // be refused.
    auto b2_no_meas = b2;
    b2_no_meas.bSupportMeas = false;
    // What counts is that there are not two competing images. A second image of type 0 or 3
    // refuses the ruler, while one of type 2 or one that cannot be measured is ignored. Two layout
    // rows or an unusable hip function refuse it as well. With no image at all it passes.
    const Case cases[] = {
        {{b1}, 1, true, true},          {{b1, other}, 1, true, true}, {{b1, b2}, 1, true, false},
        {{b1, b2_no_meas}, 1, true, true}, {{b1, type3}, 1, true, false}, {{b1}, 2, true, false},
        {{b1}, 1, false, false},        {{}, 1, true, true},
    };
    for (const Case& c : cases)
    {
        // One fake serves all cases, so every setting is written again each time and nothing
        // carries over from the case before.
        m_pImg->vecImgs = c.imgs;
        m_pImg->nLayoutRows = c.nRows;
        m_pImg->bAutoHip = c.bHipUsable;
        EXPECT_EQ(c.bExpected, UMeasViewParser::IsRulerSupportedByViews(hip, 0))
            << c.imgs.size() << " rows " << c.nRows;
    }
}

TEST_F(PlatformTest, KeenCalcRulerWantsPlainBImagesAndAllItsViews)
{
    const RULER_TYPE keen = static_cast<RULER_TYPE>(179);
    // An undefined ruler number could give the refusals below for the wrong reason, so the
    // definition must exist first.
    ASSERT_NE(nullptr, URulerLib::GetRulerProperty(keen));
    auto b1 = FakeMeasImgInterface::MakeImg(1, 0);
    m_pImg->vecImgs = {b1};
    EXPECT_TRUE(UMeasViewParser::IsRulerSupportedByViews(keen, 0)) << "an empty mask passes";
    EXPECT_TRUE(UMeasViewParser::IsRulerSupportedByViews(keen, Bit(0)));
    // Here each view of the mask has to belong to the ruler: adding view 3 to the accepted Bit(0)
    // turns the answer around. An ordinary ruler is content with one common view.
    EXPECT_FALSE(UMeasViewParser::IsRulerSupportedByViews(keen, Bit(0) | Bit(3)));
    // Each variation below changes one thing about the image that has just passed, and uses mask
    // 0, so the view check cannot be what refuses it.
    auto colour = b1;
    colour.nColourMode = 2;
    m_pImg->vecImgs = {colour};
    EXPECT_FALSE(UMeasViewParser::IsRulerSupportedByViews(keen, 0));
    auto contrast = b1;
    contrast.bContrast = true;
    m_pImg->vecImgs = {contrast};
    EXPECT_FALSE(UMeasViewParser::IsRulerSupportedByViews(keen, 0));
    // A second image refuses the ruler whether its type is 0 or 2. The hip ruler is less strict
    // and overlooks type 2.
    m_pImg->vecImgs = {b1, FakeMeasImgInterface::MakeImg(2, 0)};
    EXPECT_FALSE(UMeasViewParser::IsRulerSupportedByViews(keen, 0));
    m_pImg->vecImgs = {b1, FakeMeasImgInterface::MakeImg(2, 2)};
    EXPECT_FALSE(UMeasViewParser::IsRulerSupportedByViews(keen, 0));
}

TEST_F(PlatformTest, StudyMatchesOnAllOrOneOfItsOps)
{
    UBaseMeasOpDef* p_study = Op(2101); // a spectrum op and a 2-D op
    ASSERT_NE(nullptr, p_study);
    struct Case
    {
        int nMask;
        bool bAll;
        bool bExpected;
    };
    // With bAll each operation of the study must fit the mask: Bit(0) serves only the 2-D one and
    // fails, Bit(0) | Bit(3) serves both and passes. Without bAll one fitting operation is enough.
    // Bit(1) serves neither, so it fails both ways.
    const Case cases[] = {{Bit(0), true, false},  {Bit(0), false, true}, {Bit(3), true, false},
                          {Bit(3), false, true},  {Bit(0) | Bit(3), true, true}, {Bit(1), false, false},
                          {Bit(1), true, false}};
    for (const Case& c : cases)
        EXPECT_EQ(c.bExpected, UMeasItemImgTypeMatchTester::IsOpItemMatchImgType(p_study, c.nMask, c.bAll))
            << c.nMask << " all " << c.bAll;
    EXPECT_TRUE(UMeasItemImgTypeMatchTester::IsOpItemMatchImgType(Op(3102), Bit(0), true));
    EXPECT_FALSE(UMeasItemImgTypeMatchTester::IsOpItemMatchImgType(Op(3102), Bit(3), true));
    EXPECT_FALSE(UMeasItemImgTypeMatchTester::IsOpItemMatchImgType(nullptr, Bit(0), true));
}

TEST_F(PlatformTest, OpsOfAVeterinaryRegionFitTheirSpecies)
{
    class SpeciesPreset : public UMeasPresetInfoAccessor
    {
    public:
        int32_t nAnimal = 0;
        int32_t GetDefaultAnimalType() override { return nAnimal; }
    };
    // The raw pointer is kept so that the loop can change the species of the accessor while it is
    // registered.
    auto* p_preset = new SpeciesPreset();
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(p_preset);
    UBaseMeasOpDef* p_vet = Op(3103);     // parameter 1 is 12
    UBaseMeasOpDef* p_general = Op(3102); // no region
    ASSERT_NE(nullptr, p_vet);
    struct Case
    {
        int nSpecies;
        bool bVet;
    };
    // Only species 2 fits the region of 3103; another species, 0 and the unknown 9 do not. The
    // full match uses the same Bit(0) throughout and passes for species 2, so a refusal comes from
    // the species and not from the view.
    for (const Case& c : {Case{2, true}, Case{3, false}, Case{0, false}, Case{9, false}})
    {
        p_preset->nAnimal = c.nSpecies;
        EXPECT_EQ(c.bVet, UMeasItemImgTypeMatchTester::MenuItemMatchedVetType(p_vet)) << c.nSpecies;
        EXPECT_TRUE(UMeasItemImgTypeMatchTester::MenuItemMatchedVetType(p_general)) << c.nSpecies;
        EXPECT_EQ(c.bVet, UMeasItemImgTypeMatchTester::IsOpItemMatchImgType(p_vet, Bit(0), true)) << c.nSpecies;
    }
    EXPECT_TRUE(UMeasItemImgTypeMatchTester::MenuItemMatchedVetType(Op(2101))) << "a study always fits";
}

TEST_F(PlatformTest, CppCopyNeedsAFormerCppOperation)
{
    UBaseMeasOpDef* p_copy = Op(3104);
    ASSERT_NE(nullptr, p_copy);
    auto colour = FakeMeasImgInterface::MakeImg(1, 0);
    colour.nColourMode = 1;
    m_pImg->vecImgs = {colour};
    m_pImg->bFrozen = true;
    EXPECT_FALSE(UMeasItemImgTypeMatchTester::IsOpItemMatchImgType(p_copy, Bit(0), true)) << "after start-up";
    // SetUp has made the parameter manager anew, so until these two calls there is no former
    // operation to copy, which is why the check above fails with a fitting image.
    UMeasParamMng::GetInstance()->SetLastCPPOpId(11);
    UMeasParamMng::GetInstance()->SetLastCPPOpPoints({UPoint(1, 2)});
    EXPECT_TRUE(UMeasItemImgTypeMatchTester::IsOpItemMatchImgType(p_copy, Bit(0), true));
    m_pImg->bFrozen = false;
    EXPECT_FALSE(UMeasItemImgTypeMatchTester::IsOpItemMatchImgType(p_copy, Bit(0), true));
    // Frozen again, so that the 2 x 2 layout is the only difference from the state accepted above.
    m_pImg->bFrozen = true;
    m_pImg->nLayoutCols = 2;
    m_pImg->nLayoutRows = 2;
    EXPECT_FALSE(UMeasItemImgTypeMatchTester::IsOpItemMatchImgType(p_copy, Bit(0), true));
    m_pImg->nLayoutRows = 1;
    m_pImg->vecImgs[0].nColourMode = 3;
    EXPECT_FALSE(UMeasItemImgTypeMatchTester::IsOpItemMatchImgType(p_copy, Bit(0), true));
}

TEST_F(PlatformTest, AutoTraceOpFollowsTheImageSide)
{
    UBaseMeasOpDef* p_auto = Op(3105);
    ASSERT_NE(nullptr, p_auto);
    EXPECT_FALSE(UMeasItemImgTypeMatchTester::IsOpItemMatchImgType(p_auto, Bit(3), true));
    m_pImg->bAutoTrace = true;
    EXPECT_TRUE(UMeasItemImgTypeMatchTester::IsOpItemMatchImgType(p_auto, Bit(3), true));
    // The flag is still set here, yet view 0 is refused: the image side's consent does not replace
    // the view check.
    EXPECT_FALSE(UMeasItemImgTypeMatchTester::IsOpItemMatchImgType(p_auto, Bit(0), true)) << "views first";
}

TEST_F(PlatformTest, ViewsOfTheLayersAnswer)
{
    // The mask is whatever the layer answers; a hostile one with every bit
    // set decodes to the 11 views and no more.
    meas_test::FakeMeasLayer layer;
    struct Case
    {
        int64_t nAnswer;
        size_t nViews;
        MEAS_VIEW_TYPE eHighest;
    };
    // The answer -1 decodes to all 11 views with TVI ranking highest. 0x7FFFF800 sets only bits
    // above view 10, so it ends like an answer of 0: no views, and B as the highest.
    const Case cases[] = {{Bit(0) | Bit(3), 2, MEAS_VIEW_D}, {-1, 11, MEAS_VIEW_TVI}, {0, 0, MEAS_VIEW_B},
                          {0x7FFFF800, 0, MEAS_VIEW_B}};
    for (const Case& c : cases)
    {
        layer.nViewMask = c.nAnswer;
        UObject sender;
        // The layer is reached by its object id and answers before the call returns. The 64-bit
        // answer is then narrowed to the int mask the parser takes; -1 stays -1.
        const int n_mask = static_cast<int>(
            sender.SendSyncMessage(meas_test::FakeMeasLayer::s_nId, meas_test::FakeMeasLayer::s_nMsgViewMask, 0, 0));
        std::vector<MEAS_VIEW_TYPE> native;
        UMeasViewParser::GetNativeViewTypesFromMask(n_mask, native);
        EXPECT_EQ(c.nViews, native.size()) << c.nAnswer;
        EXPECT_EQ(c.eHighest, UMeasViewParser::GetHighestPriViewType(n_mask)) << c.nAnswer;
    }
}

TEST_F(PlatformTest, RapCaptionMatchesEveryView)
{
    UBaseMeasOpDef* p_rap = Op(3106);
    ASSERT_NE(nullptr, p_rap);
    for (int n_mask : {0, Bit(0), Bit(1), Bit(3)})
        EXPECT_TRUE(UMeasItemImgTypeMatchTester::IsOpItemMatchImgType(p_rap, n_mask, true)) << n_mask;
    // The counterpart: an operation that is refused on view 0 shows that the tester does not
    // simply accept everything.
    EXPECT_FALSE(UMeasItemImgTypeMatchTester::IsOpItemMatchImgType(Op(3101), Bit(0), true));
}
