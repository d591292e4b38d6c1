// The registry of the automatic calculation objects: one per image and
// table, the table picked by the image's automatic VTI state, the
// clearing that deletes, the removal that only forgets, and the current
// trace image.

#include "AutoCalcTestKit.h"
#include "UAutoCalcPWMarkHandler.h"
#include "UInGroupPtn.h"
#include "URulerKeenVTI.h"

#include <string>

using namespace autocalc_test;

namespace
{
// The fixture puts a second image with auto-calculation on behind the base's one, so the registry
// can hold two entries. bKeenVTI belongs to the fake interface and not to an image, so a test that
// wants a plain object for one image and an overlay for the other switches it between the two Add
// calls.
class AutoCalcRegistryTest : public AutoCalcTest
{
protected:
    void SetUp() override
    {
        // The base must run first: it pushes the image that Image() returns as the front entry,
        // which leaves index 1 for the one added here.
        AutoCalcTest::SetUp();
        meas_test::FakeImg second = meas_test::FakeMeasImgInterface::MakeImg(4, 2);
        second.bAutoCalc = true;
        second.bound = URect(0, 20, 1600, 420);
        m_img->vecImgs.push_back(second);
    }
    const UGUID& Second() const { return m_img->vecImgs[1].id; }
    UMeasAutoCalcMng* Mng() { return UMeasAutoCalcMng::GetInstance(); }
    // Lists of cleared results published so far: every deleted object
    // publishes one on its way out.
    int Cleared() { return Published().Count(URulerAutoCalc::s_nMsgResults, 0, 0); }
};
} // namespace

TEST_F(AutoCalcRegistryTest, AddingAnImageTwiceGivesTheSameObject)
{
    URulerAutoCalc* p_first = Mng()->AddAutoCalcRuler(Image(), m_pView.get());
    ASSERT_NE(p_first, nullptr);
    EXPECT_STREQ(p_first->GetClassName(), "URulerAutoCalc");
    EXPECT_EQ(Mng()->AddAutoCalcRuler(Image(), m_pView.get()), p_first);
    EXPECT_EQ(Mng()->GetAutoCalcRuler(Image()), p_first);
    EXPECT_EQ(Mng()->GetOnlyAutoCalcRuler(Image()), p_first);
    EXPECT_EQ(Mng()->GetKeenVTIRuler(Image()), nullptr);
    URulerAutoCalc* p_other = Mng()->AddAutoCalcRuler(Second(), m_pView.get());
    EXPECT_NE(p_other, p_first);
    // The list goes in with three stale ids, so the check fails if the call appends to it instead
    // of replacing its content.
    std::vector<UGUID> ids{Second(), Second(), Second()};
    Mng()->GetAllAutoCalcRulerImgId(ids, false);
    // The ids are expected in ascending order, whatever order the images were added in.
    EXPECT_EQ(ids, (std::vector<UGUID>{std::min(Image(), Second()), std::max(Image(), Second())}));
    Mng()->GetAllAutoCalcRulerImgId(ids, true);
    EXPECT_TRUE(ids.empty());
}

TEST_F(AutoCalcRegistryTest, AutomaticVTIMakesAnOverlayInATableOfItsOwn)
{
    m_img->bKeenVTI = true;
    URulerAutoCalc* p_keen = Mng()->AddAutoCalcRuler(Image(), m_pView.get());
    ASSERT_NE(p_keen, nullptr);
    EXPECT_NE(dynamic_cast<URulerKeenVTI*>(p_keen), nullptr);
    EXPECT_EQ(Mng()->AddAutoCalcRuler(Image(), m_pView.get()), p_keen);
    EXPECT_EQ(Mng()->GetKeenVTIRuler(Image()), p_keen);
    EXPECT_EQ(Mng()->GetAutoCalcRuler(Image()), p_keen);
    // The lookup that follows the image's state finds the overlay, but the one for the plain table
    // must not report it.
    EXPECT_EQ(Mng()->GetOnlyAutoCalcRuler(Image()), nullptr);
    std::vector<UGUID> ids;
    Mng()->GetAllAutoCalcRulerImgId(ids, true);
    EXPECT_EQ(ids, std::vector<UGUID>{Image()});
}

TEST_F(AutoCalcRegistryTest, SwitchingOneKindOnDeletesEveryObjectOfTheOther)
{
    // Plain objects for both images, then automatic VTI on: the platform
    // clears the plain table and adds the overlay.
    Mng()->AddAutoCalcRuler(Image(), m_pView.get());
    Mng()->AddAutoCalcRuler(Second(), m_pView.get());
    m_img->bKeenVTI = true;
    const int n_before = Cleared();
    Mng()->ClearAutoCalcRuler();
    // Two plain objects were registered, so two cleared lists go out although the flag already
    // says automatic VTI: the clearing goes by table, not by the image's state.
    EXPECT_EQ(Cleared() - n_before, 2);
    EXPECT_EQ(Mng()->GetOnlyAutoCalcRuler(Image()), nullptr);
    EXPECT_EQ(Mng()->GetOnlyAutoCalcRuler(Second()), nullptr);
    URulerAutoCalc* p_keen = Mng()->AddAutoCalcRuler(Image(), m_pView.get());
    EXPECT_EQ(Mng()->GetKeenVTIRuler(Image()), p_keen);

    // And back: auto-calculation on clears the overlays.
    m_img->bKeenVTI = false;
    const int n_keen = Cleared();
    Mng()->ClearKeenVTIRuler();
    // One and not two, because just the first image was given an overlay after the switch.
    EXPECT_EQ(Cleared() - n_keen, 1);
    EXPECT_EQ(Mng()->GetKeenVTIRuler(Image()), nullptr);
    URulerAutoCalc* p_plain = Mng()->AddAutoCalcRuler(Image(), m_pView.get());
    EXPECT_STREQ(p_plain->GetClassName(), "URulerAutoCalc");
    EXPECT_EQ(Mng()->GetOnlyAutoCalcRuler(Image()), p_plain);
}

TEST_F(AutoCalcRegistryTest, ClearingEverythingDeletesBothTables)
{
    Mng()->AddAutoCalcRuler(Image(), m_pView.get());
    // Switched between the two calls, the flag leaves the first image in the plain table and puts
    // the second in the overlay table, so the two deletions expected below are one from each.
    m_img->bKeenVTI = true;
    Mng()->AddAutoCalcRuler(Second(), m_pView.get());
    const int n_before = Cleared();
    Mng()->ClearAllRuler();
    EXPECT_EQ(Cleared() - n_before, 2);
    std::vector<UGUID> ids;
    Mng()->GetAllAutoCalcRulerImgId(ids, true);
    EXPECT_TRUE(ids.empty());
    Mng()->GetAllAutoCalcRulerImgId(ids, false);
    EXPECT_TRUE(ids.empty());
}

TEST_F(AutoCalcRegistryTest, RemovingTheCurrentTraceImageForgetsIt)
{
    // The pointers are kept because removal leaves the objects alive. The clearing in the
    // tear-down no longer finds them, so the test deletes them itself at the end.
    URulerAutoCalc* p_first = Mng()->AddAutoCalcRuler(Image(), m_pView.get());
    URulerAutoCalc* p_second = Mng()->AddAutoCalcRuler(Second(), m_pView.get());
    Mng()->SetCurDrawTraceImgId(Image());
    Mng()->RemoveAutoCalcRuler(Second());
    EXPECT_EQ(Mng()->GetCurDrawTraceImgId(), Image());
    EXPECT_EQ(Mng()->GetOnlyAutoCalcRuler(Second()), nullptr);
    const int n_before = Cleared();
    Mng()->RemoveAutoCalcRuler(Image());
    EXPECT_EQ(Mng()->GetCurDrawTraceImgId(), UGUID(0));
    // Removing only forgets: nothing was deleted.
    EXPECT_EQ(Cleared(), n_before);
    EXPECT_EQ(Mng()->GetOnlyAutoCalcRuler(Image()), nullptr);
    delete p_first;
    delete p_second;
}

TEST_F(AutoCalcRegistryTest, AnImageWithAutomaticVTIFindsNoPlainObject)
{
    URulerAutoCalc* p_plain = Mng()->AddAutoCalcRuler(Image(), m_pView.get());
    m_img->bKeenVTI = true;
    // The lookup follows the image's present state into the overlay table and does not fall back
    // to the plain object made earlier.
    EXPECT_EQ(Mng()->GetAutoCalcRuler(Image()), nullptr);
    EXPECT_EQ(Mng()->GetOnlyAutoCalcRuler(Image()), p_plain);
}

TEST_F(AutoCalcRegistryTest, ADeletedObjectLeavesTheRegistry)
{
    URulerAutoCalc* p_plain = Mng()->AddAutoCalcRuler(Image(), m_pView.get());
    Mng()->SetCurDrawTraceImgId(Image());
    // The object takes itself out of the registry on destruction. Without that, the tear-down's
    // ClearAllRuler would delete it a second time.
    delete p_plain;
    EXPECT_EQ(Mng()->GetOnlyAutoCalcRuler(Image()), nullptr);
    EXPECT_EQ(Mng()->GetCurDrawTraceImgId(), UGUID(0));
}

TEST_F(AutoCalcRegistryTest, TheOverlayFlagsAreKept)
{
    for (bool b : {true, false})
    {
        Mng()->SetKeenVTICanEdit(b);
        // This flag gets the opposite value of the other two, so a mix-up with either of them
        // shows.
        Mng()->SetIsKeenVTIGraphOn(!b);
        Mng()->SetVistelleStat(b);
        EXPECT_EQ(Mng()->GetKeenVTICanEdit(), b);
        EXPECT_EQ(Mng()->GetIsKeenVTIGraphOn(), !b);
        EXPECT_EQ(Mng()->GetVistelleStat(), b);
    }
}

TEST_F(AutoCalcRegistryTest, TheOverlayIsEditableAndItsTraceCanvasesTakeTheMouseExactlyWhileReady)
{
    m_img->bKeenVTI = true;
    ThreeCycles();
    URulerAutoCalc* p_keen = Mng()->AddAutoCalcRuler(Image(), m_pView.get());
    ASSERT_NE(p_keen, nullptr);
    Tick(p_keen, URulerAutoCalc::s_nTicksPerUpdate);
    std::vector<UInGroupPtn*> canvases;
    for (int n_index : {0, 1, 2})
    {
        UInGroupPtn* p_piece = nullptr;
        ASSERT_NE(p_keen->GetHandler(n_index), nullptr);
        // The lambda captures nothing, so the address of p_piece travels through the void pointer
        // and the child canvas comes back that way. A handler without a child leaves p_piece null
        // and fails the assertion below.
        p_keen->GetHandler(n_index)->TravelInGroup(
            [](UInGroupPtn* p_child, void* p_out) {
                *static_cast<UInGroupPtn**>(p_out) = p_child;
                return false;
            },
            &p_piece);
        ASSERT_NE(p_piece, nullptr);
        canvases.push_back(p_piece);
    }
    // The sequence passes through both changes, on to off and off to on, so a state that is
    // applied once and then sticks would fail.
    for (bool b_ready : {true, false, true})
    {
        p_keen->SetReadyToRspMouseEvent(b_ready);
        EXPECT_EQ(p_keen->GetEditAble(), b_ready);
        // The trace canvases follow the readiness; the label canvas never
        // takes the mouse.
        EXPECT_EQ(canvases[0]->GetMouseTransparent(), !b_ready);
        EXPECT_EQ(canvases[1]->GetMouseTransparent(), !b_ready);
        EXPECT_TRUE(canvases[2]->GetMouseTransparent());
    }
    // The plain calculation's editable state is not its readiness.
    m_img->bKeenVTI = false;
    // With the flag off again this call makes a plain object, while the first image's overlay is
    // still registered.
    URulerAutoCalc* p_plain = Mng()->AddAutoCalcRuler(Second(), m_pView.get());
    p_plain->SetReadyToRspMouseEvent(true);
    EXPECT_FALSE(p_plain->GetEditAble());
}
