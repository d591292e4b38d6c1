// The pelvic-floor rulers with their landmark drawer and the calculators
// the factory binds: the preset's options per frame state, the show masks
// and the hide flags of message 5499, the finishing test, the first
// variant's orientation and the double-click pass-through.

#include "KeenPFDrawerShapeInfo.h"
#include "RulerTestKit.h"
#include "UKEenPFDrawer.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasPresetRecords.h"
#include "UPersistKeenPF.h"
#include "URulerCalculatorFactory.h"
#include "URulerFactoryImp.h"
#include "URulerKEenPFC1.h"
#include "URulerKEenPFC2.h"
#include "URulerKEenPFC3.h"
#include "URulerResultCalculator.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <typeinfo>

using namespace ruler_test;

namespace
{
// Turns eight flags into an option record by position. As the mask cases below show, index 0 is
// BSD, 2 is PUA, 4 is RA, 5 is UTA, 6 the cervix and 7 the rectum. The hide arrays of message 5499
// use the same positions.
UKeenPFMeasParamData Options(std::array<unsigned char, 8> flags)
{
    UKeenPFMeasParamData data;
    for (size_t i = 0; i < flags.size(); ++i)
        data.m_aSwitch[i] = flags[i];
    return data;
}

// The preset's option sets for the rest frame and the other frame state.
class PFPreset : public UMeasPresetInfoAccessor
{
public:
    // Each request is logged in vecAsked before it is answered, so a test can check which frame
    // state the ruler asked for and how often.
    UKeenPFMeasParamData GetKeenPFMeasParamData(bool b_rest) override
    {
        vecAsked.push_back(b_rest);
        return b_rest ? rest : other;
    }
    UKeenPFMeasParamData rest;
    UKeenPFMeasParamData other;
    std::vector<bool> vecAsked;
};

// Gives every test its own preset, whose two option sets can be changed before a ruler is made. A
// ruler takes its options while it is being built, so a change after Make does not reach it.
class KeenPFRulersTest : public RulerTest
{
protected:
    void SetUp() override
    {
        RulerTest::SetUp();
        Img().vecImgs.push_back(meas_test::FakeMeasImgInterface::MakeImg(7, 0));
        Img().fBDistanceScale = 0.05F;
        m_pView->fDistanceScale = 0.5F;
        m_pView->region = URect(0, 0, 640, 480);
        // The accessor manager is one instance for the whole process. An accessor left over from
        // another test would be replaced unnoticed here, so the set-up stops instead.
        ASSERT_EQ(UMeasPresetInfoAccessorMng::Instance()->GetAccessor(), nullptr);
        m_pPreset = new PFPreset();
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(m_pPreset);
    }
    void TearDown() override
    {
        // The base fixture is torn down while the preset is still registered. Unregistering
        // afterwards lets the next SetUp pass its check for a null accessor.
        RulerTest::TearDown();
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr);
    }
    // Builds a ruler of class R and binds the calculator the factory would choose for it. The type
    // number goes through m_info, so n_type has to be the one that belongs to R. m_info and
    // m_pPort are overwritten by each call, so m_pPort refers to the port of the ruler made last.
    template <typename R>
    std::unique_ptr<R> Make(int n_type, std::vector<int32_t> outputs = {127, 128, 129, 130, 131, 132, 0, 1})
    {
        m_info.m_eRulerType = static_cast<RULER_TYPE>(n_type);
        m_info.m_vecOutputItem = std::move(outputs);
        m_pPort = new meas_test::RecordingRulerUIProxy();
        auto ruler = std::make_unique<R>(m_pView.get(), -1, m_info, m_pPort);
        AttachFactoryCalculator(ruler.get());
        return ruler;
    }
    // Moves to the point before clicking it, as a real pointer would. A move alone already gives
    // the pending landmark a position, which the finishing test uses separately.
    void Place(URuler* p_ruler, const UPoint& p)
    {
        Move(p_ruler, p.GetX(), p.GetY());
        Click(p_ruler, p.GetX(), p.GetY());
    }
    // Looks up the meanings listed in s_anMeanings; a result with a meaning outside that list
    // would go unnoticed. The ruler must have a calculator, because the pointer is followed
    // without a check.
    bool ResultSetEmpty(URuler* p_ruler) const
    {
        for (int32_t n : URulerKEenPF::s_anMeanings)
        {
            if (p_ruler->GetRulerCalculator()->GetResultSet().FindResult(n) != nullptr)
                return false;
        }
        return true;
    }

    PFPreset* m_pPreset = nullptr;
    // Placed one after the other, these points fill the landmarks S, A, B and U. S to A is the
    // offset (30, 40), exactly 50 long, which keeps the reference-line arithmetic further down in
    // whole numbers.
    const UPoint m_s{200, 100};
    const UPoint m_a{230, 140};
    const UPoint m_b{260, 160};
    const UPoint m_u{300, 220};
};

TEST_F(KeenPFRulersTest, TheShowMaskNamesTheLandmarksAndGraphicsOfTheSwitchedOnOptions)
{
    // In the mask, bits 0 to 5 stand for the landmarks S, A, B, U, R and P, and bits 6 to 11 for
    // the graphics of the first six options. The cervix takes bits 12 and 14, leaving 13 and 15 to
    // the rectum. RA alone gives 0x400 for its graphic plus 0x04, 0x08 and 0x10 for B, U and R,
    // which is 0x41C.
    struct Case
    {
        int nType;
        std::array<unsigned char, 8> flags;
        uint32_t nMask;
        // The order in which landmarks are placed. S stays in it even when the mask is 0, as the
        // case of type 140 with just the cervix and rectum options shows.
        std::vector<UKEenPFDrawer::Landmark> order;
    };
    using L = UKEenPFDrawer;
    const std::vector<L::Landmark> all6 = {L::kS, L::kA, L::kB, L::kU, L::kR, L::kP};
    const Case cases[] = {
        {139, {1, 1, 1, 1, 1, 1, 1, 1}, 0xFFF, all6},
        {140, {1, 1, 1, 1, 1, 1, 1, 1}, 0xFFF, all6},
        {138, {1, 1, 1, 1, 1, 1, 1, 1}, 0xFFFF, {L::kS, L::kA, L::kB, L::kU, L::kR, L::kP, L::kCervix, L::kRectum}},
        {139, {0, 0, 0, 0, 1, 0, 0, 0}, 0x41C, {L::kB, L::kU, L::kR}},
        {138, {0, 0, 0, 0, 1, 0, 0, 0}, 0x41C, {L::kB, L::kU, L::kR}},
        // The first variant needs no A for BSD, and the cervix and rectum
        // options mean nothing to the others.
        {138, {1, 0, 0, 0, 0, 0, 0, 0}, 0x45, {L::kS, L::kB}},
        {139, {1, 0, 0, 0, 0, 0, 0, 0}, 0x47, {L::kS, L::kA, L::kB}},
        {140, {0, 0, 0, 0, 0, 0, 1, 1}, 0x0, {L::kS}},
        {138, {0, 0, 0, 0, 0, 0, 1, 0}, 0x5001, {L::kS, L::kCervix}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.nType) + " mask " + std::to_string(c.nMask));
        // Has to come before Make. The image's frame state is left at its default, for which the
        // ruler reads this set and not the rest set.
        m_pPreset->other = Options(c.flags);
        std::unique_ptr<URulerKEenPF> ruler;
        if (c.nType == 138)
            ruler = Make<URulerKEenPFC1>(138);
        else if (c.nType == 139)
            ruler = Make<URulerKEenPFC2>(139);
        else
            ruler = Make<URulerKEenPFC3>(140);
        EXPECT_EQ(ruler->GetShowMask(), c.nMask);
        ASSERT_NE(ruler->GetPFDrawer(), nullptr);
        EXPECT_EQ(ruler->GetOutliner(0), ruler->GetPFDrawer());
        // The ruler and its drawer hold separate masks. They agree here because no hide flags have
        // been applied yet.
        EXPECT_EQ(ruler->GetPFDrawer()->m_nShowMask, c.nMask);
        EXPECT_EQ(ruler->GetPFDrawer()->GetVariant(), c.nType - 138);
        EXPECT_EQ(ruler->GetPFDrawer()->GetOrder(), c.order);
        EXPECT_TRUE(ruler->IsKeenPFMeasRuler());
        EXPECT_FALSE(ruler->IsCursorAutoReposit());
    }
}

TEST_F(KeenPFRulersTest, ThePresetGivesTheOptionsOfTheImagesFrameState)
{
    // The two sets differ in one option, so the mask shows which was used: option 0 gives 0x47 (S,
    // A, B and graphic bit 6), option 1 gives 0xA3 (S, A, P and graphic bit 7).
    m_pPreset->rest = Options({1, 0, 0, 0, 0, 0, 0, 0});
    m_pPreset->other = Options({0, 1, 0, 0, 0, 0, 0, 0});
    Img().bKeenPFRest = true;
    auto at_rest = Make<URulerKEenPFC2>(139);
    EXPECT_EQ(at_rest->GetShowMask(), 0x47U);
    Img().bKeenPFRest = false;
    auto strained = Make<URulerKEenPFC2>(139);
    EXPECT_EQ(strained->GetShowMask(), 0xA3U);
    // Exactly one question per ruler, in the order they were built.
    EXPECT_EQ(m_pPreset->vecAsked, (std::vector<bool>{true, false}));
}

TEST_F(KeenPFRulersTest, HideFlagsNarrowWhatIsShownButNeverWidenIt)
{
    // RA switched off.
    m_pPreset->other = Options({1, 1, 1, 1, 0, 1, 1, 1});
    auto ruler = Make<URulerKEenPFC2>(139);
    // The message is ignored while the port is hidden.
    m_pPort->bVisible = true;
    UObject publisher(nullptr, 0);
    struct Case
    {
        const char* szWhy;
        // Any non-zero value hides, hence the 2 in one of the cases.
        std::array<unsigned char, 8> hide;
        uint32_t nMask;
    };
    const Case cases[] = {
        {"nothing hidden", {0, 0, 0, 0, 0, 0, 0, 0}, 0x47 | 0xA3 | 0x107 | 0x223 | 0x80F},
        {"RA, which is off, hidden", {0, 0, 0, 0, 1, 0, 0, 0}, 0x47 | 0xA3 | 0x107 | 0x223 | 0x80F},
        {"PUA and UTA hidden", {0, 0, 1, 0, 0, 2, 0, 0}, 0x47 | 0xA3 | 0x223},
        {"the cervix and rectum are no options here", {0, 0, 0, 0, 0, 0, 1, 1}, 0x47 | 0xA3 | 0x107 | 0x223 | 0x80F},
        {"everything hidden", {1, 1, 1, 1, 1, 1, 1, 1}, 0x0},
    };
    for (const Case& c : cases)
    {
        // The cases run on one ruler, and each message replaces the hide set before it: the fourth
        // case brings back the PUA and UTA that the third had hidden. Landmarks are dropped when
        // no remaining graphic needs them. With RA off, hiding UTA also removes U (0x08), while S,
        // A and B stay for BSD.
        SCOPED_TRACE(c.szWhy);
        publisher.PublishMessage(URulerKEenPF::s_nMsgHideFlags, 0,
                                 static_cast<long long>(reinterpret_cast<intptr_t>(c.hide.data())));
        EXPECT_EQ(ruler->GetPFDrawer()->m_nShowMask, c.nMask);
    }
    EXPECT_EQ(ruler->GetOptions(), Options({1, 1, 1, 1, 0, 1, 1, 1})) << "the options stay";
}

TEST_F(KeenPFRulersTest, TheFirstVariantHidesItsCervixAndRectumGraphics)
{
    auto ruler = Make<URulerKEenPFC1>(138);
    // Everything but the cervix is hidden. S survives with it, since 0x5001 is the two cervix bits
    // plus bit 0. The flags are applied by a direct call here, not through the message.
    const std::array<unsigned char, 8> hide = {1, 1, 1, 1, 1, 1, 0, 1};
    ruler->ApplyHideFlags(hide.data());
    EXPECT_EQ(ruler->GetPFDrawer()->m_nShowMask, 0x5001U);
}

// The message parameter carries the address of the eight flags as an integer, so the array must
// still exist when the message is handled.
long long HideParam(const std::array<unsigned char, 8>& hide)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(hide.data()));
}

TEST_F(KeenPFRulersTest, HideFlagsReachOnlyAVisibleRulerOnTheActiveImage)
{
    // The preset is left as constructed, which switches all options on and gives this variant
    // 0xFFF.
    auto ruler = Make<URulerKEenPFC3>(140);
    const std::array<unsigned char, 8> hide = {1, 1, 1, 1, 1, 1, 1, 1};
    UObject publisher(nullptr, 0);
    m_pPort->bVisible = false;
    publisher.PublishMessage(URulerKEenPF::s_nMsgHideFlags, 0, HideParam(hide));
    EXPECT_EQ(ruler->GetPFDrawer()->m_nShowMask, 0xFFFU) << "hidden port";
    m_pPort->bVisible = true;
    Img().vecImgs.back().bActive = false;
    publisher.PublishMessage(URulerKEenPF::s_nMsgHideFlags, 0, HideParam(hide));
    EXPECT_EQ(ruler->GetPFDrawer()->m_nShowMask, 0xFFFU) << "image not active";
    Img().vecImgs.back().bActive = true;
    // The same message now gets through, so the two refusals before it came from the port and the
    // image and not from the message itself.
    publisher.PublishMessage(URulerKEenPF::s_nMsgHideFlags, 0, HideParam(hide));
    EXPECT_EQ(ruler->GetPFDrawer()->m_nShowMask, 0x0U);
}

TEST_F(KeenPFRulersTest, FinishingNeedsAResultOfASwitchedOnOptionAndLeavesNoResults)
{
    // Only UTA on: its landmarks are S, A, B and U.
    m_pPreset->other = Options({0, 0, 0, 0, 0, 1, 0, 0});
    auto ruler = Make<URulerKEenPFC2>(139);
    EXPECT_FALSE(ruler->IsFinishing()) << "nothing placed";
    Place(ruler.get(), m_s);
    Place(ruler.get(), m_a);
    Place(ruler.get(), m_b);
    // BSD and PUA can be computed now, but they are off.
    ruler->CalculateResult();
    // Meaning 127 is BSD. The calculator works it out although its option is off, so IsFinishing
    // has to look at the options as well as at the results.
    EXPECT_NE(ruler->GetRulerCalculator()->GetResultSet().FindResult(127), nullptr);
    // Clears what the explicit calculation left, so that the empty set checked next says something
    // about IsFinishing alone.
    ruler->GetRulerCalculator()->ClearResult();
    EXPECT_FALSE(ruler->IsFinishing());
    EXPECT_TRUE(ResultSetEmpty(ruler.get()));
    Move(ruler.get(), m_u.GetX(), m_u.GetY());
    // The pending position of U is enough for UTA before the click. IsFinishing calculates on
    // trial and removes the results again, so asking has no lasting effect.
    EXPECT_TRUE(ruler->IsFinishing());
    EXPECT_TRUE(ResultSetEmpty(ruler.get()));
    Click(ruler.get(), m_u.GetX(), m_u.GetY());
    EXPECT_TRUE(ruler->IsFinished()) << "U is the last landmark of the order";

    // Without a calculator nothing is ever finishing.
    ruler->SetRulerCauculator(nullptr);
    EXPECT_FALSE(ruler->IsFinishing());
}

TEST_F(KeenPFRulersTest, TheFirstVariantsVerticalPointsUpOnAnImageShownTheRightWayUp)
{
    struct Case
    {
        int nRotation;
        bool bVRev;
        bool bUpward;
    };
    // The expected value follows one rule: upward when "rotated by 180" and "reversed" are both
    // true or both false. Rotations of 90 and 270 count as not rotated by 180, so 270 with
    // reversal points down just as 0 with reversal does.
    for (const Case& c : {Case{180, false, false}, Case{180, true, true}, Case{0, false, true}, Case{0, true, false},
                          Case{90, false, true}, Case{270, true, false}})
    {
        SCOPED_TRACE(std::to_string(c.nRotation) + (c.bVRev ? " reversed" : ""));
        // Set before Make, because the drawer is given its direction when the ruler is built.
        Img().nRotation = c.nRotation;
        Img().bVRev = c.bVRev;
        auto ruler = Make<URulerKEenPFC1>(138);
        EXPECT_EQ(ruler->GetPFDrawer()->m_bUpward, c.bUpward);
        std::unique_ptr<DrawerShapeInfo> info(ruler->GetPFDrawer()->GetDrawerShapeInfo());
        // The cast to a reference throws if the record is of another type, which fails the test.
        EXPECT_EQ(dynamic_cast<KeenPFDrawerShapeInfo&>(*info).m_bUpward, c.bUpward);
    }
    Img().nRotation = 0;
    Img().bVRev = false;
}

TEST_F(KeenPFRulersTest, ADoubleClickReachesTheDrawerOnlyOnceTheRulerHasStarted)
{
    auto ruler = Make<URulerKEenPFC2>(139);
    UMessage early = RulerMouse(m_s.GetX(), m_s.GetY());
    ruler->MouseLBDoubleClick(&early);
    EXPECT_FALSE(ruler->IsStarted()) << "not a click either";
    EXPECT_EQ(ruler->GetPFDrawer()->GetCurState(), 0);
    Place(ruler.get(), m_s);
    Place(ruler.get(), m_a);
    // Deliberately not the place of the double-click: B must end up at the click's own (258, 162)
    // and not at the last move's (255, 165).
    Move(ruler.get(), 255, 165);
    UMessage msg = RulerMouse(258, 162);
    ruler->MouseLBDoubleClick(&msg);
    EXPECT_TRUE(ruler->IsFinished());
    UKEenPFDrawer* p_drawer = ruler->GetPFDrawer();
    EXPECT_EQ(p_drawer->GetLandmark(UKEenPFDrawer::kB), UPoint(258, 162));
    // The ruler finishes three landmarks into its order, so U keeps its default value.
    EXPECT_EQ(p_drawer->GetLandmark(UKEenPFDrawer::kU), UPoint());
    // Its BSD went out with the finish.
    ASSERT_FALSE(m_controller.vecSets.empty());
}

TEST_F(KeenPFRulersTest, StoredLandmarksComeBackAndTheRecordNamesTheReferenceLines)
{
    auto ruler = Make<URulerKEenPFC3>(140);
    // The last two points are R and P, completing the order S, A, B, U, R, P.
    for (const UPoint& p : {m_s, m_a, m_b, m_u, UPoint(240, 200), UPoint(280, 170)})
        Place(ruler.get(), p);
    ASSERT_TRUE(ruler->IsFinished());
    UKEenPFDrawer* p_drawer = ruler->GetPFDrawer();
    std::unique_ptr<DrawerShapeInfo> info(p_drawer->GetDrawerShapeInfo());
    const auto& record = dynamic_cast<KeenPFDrawerShapeInfo&>(*info);
    EXPECT_EQ(record.m_ptR, UPoint(240, 200));
    // The horizontal from S; the second line from S across the axis S-A.
    EXPECT_EQ(record.m_refLine, ULine(200, 100, 600, 100));
    // Both lines are 400 long. The axis S-A has the direction (30, 40) / 50, so the one across it
    // is (40, -30) / 50; 400 times that is (320, -240), and added to S it gives (520, -140).
    EXPECT_EQ(record.m_secondRefLine, ULine(200, 100, 520, -140));

    UShapePersistObject* p_record = nullptr;
    ASSERT_TRUE(p_drawer->Save(p_record));
    // Save hands out a new record that the caller has to delete.
    std::unique_ptr<UShapePersistObject> stored(p_record);
    // The record has one slot per landmark, indexed by the enumeration, whatever the variant uses.
    // That is what lets a drawer with another mask pick its own landmarks out of it.
    ASSERT_EQ(p_record->m_nPointNum, 8);
    EXPECT_EQ(p_record->m_pScreenPoints[UKEenPFDrawer::kCervix].x, 0) << "no cervix in this variant";

    // The same record on a drawer that shows only RA takes B, U and R.
    UKEenPFDrawer ra_only(nullptr, 0x41C, 1);
    ASSERT_TRUE(ra_only.Load(p_record));
    EXPECT_TRUE(ra_only.IsFinished());
    EXPECT_EQ(ra_only.GetPoints(), (std::vector<UPoint>{m_b, m_u, UPoint(240, 200)}));
    UPersistKeenPF wrong;
    // A record needs eight points to be accepted, and the count alone is not enough: the next
    // record has eight but no landmark filled in.
    wrong.AllocPoints(6);
    EXPECT_FALSE(ra_only.Load(&wrong));
    UPersistKeenPF empty;
    empty.AllocPoints(8);
    EXPECT_FALSE(ra_only.Load(&empty));
}

TEST_F(KeenPFRulersTest, TheFactoryBuildsTheThreeVariants)
{
    URulerFactoryImp product;
    for (int n_type : {138, 139, 140})
    {
        SCOPED_TRACE(n_type);
        URulerInfo info = m_info;
        info.m_eRulerType = static_cast<RULER_TYPE>(n_type);
        // The factory returns a raw pointer that the caller owns.
        std::unique_ptr<URuler> ruler(product.CreateRawRuler(nullptr, info, new meas_test::RecordingRulerUIProxy()));
        ASSERT_NE(ruler, nullptr);
        const std::type_info& expected = n_type == 138   ? typeid(URulerKEenPFC1)
                                         : n_type == 139 ? typeid(URulerKEenPFC2)
                                                         : typeid(URulerKEenPFC3);
        const URuler& made = *ruler;
        // typeid on a reference to a polymorphic object gives its real class, so a base or derived
        // class in its place would not pass.
        EXPECT_EQ(typeid(made), expected);
        ASSERT_NE(ruler->GetOutliner(0), nullptr);
        const UOutliner& drawer = *ruler->GetOutliner(0);
        EXPECT_EQ(typeid(drawer), typeid(UKEenPFDrawer));
        EXPECT_EQ(static_cast<UKEenPFDrawer*>(ruler->GetOutliner(0))->GetVariant(), n_type - 138);
    }
}
} // namespace
