// The soft-menu manager scripted through its messages, the soft-key
// layouts, the multi-button specs and the menu delegate.

#include "FakeMeasImgInterface.h"
#include "MenuStandIns.h"
#include "MenuTestSupport.h"
#include "ScriptedDefinitionSuite.h"

#include "UCascadingMenuData.h"
#include "UCmdMultiButtonSpec.h"
#include "UCmdSelectableItemData.h"
#include "UElemPackagetData.h"
#include "UExpandItemData.h"
#include "UMail.h"
#include "UMeasIdConvertAccessor.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasMenuCreateInfo.h"
#include "UMeasMenuFuncDel.h"
#include "UMeasMenuManager.h"
#include "UMeasMenuSpecFactory.h"
#include "UMeasParamFormatters.h"
#include "UMeasParamMng.h"
#include "UMeasSoftKeyLayoutMng.h"
#include "UMeasStudyDesc.h"
#include "UMultiButtonPackageSpec.h"
#include "UParamMultiButtonSpec.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <set>

using namespace menu_test;

namespace
{
constexpr int16_t kOn = 0x0001;
constexpr int16_t kOff = 0x0101;

class MenuManagerTest : public ::testing::Test
{
protected:
    // Runs once for the suite, so the scripted definitions are shared by the TEST_F cases. The
    // plain TEST cases below do not pass through here.
    static void SetUpTestSuite() { meas_test::ScriptedDefinitionSuite::Start("menu/menu-items.sql"); }
    static void TearDownTestSuite() { meas_test::ScriptedDefinitionSuite::Stop(); }
    void SetUp() override
    {
        // The parameter singleton outlives a test, so it is dropped on both sides. Otherwise an
        // elastography state set by one test would be the starting state of the next.
        UMeasParamMng::DelInstance();
        UMail::TheMailBox.Clear();
        m_desc.AddMenuItems({MenuEntry(kDistA, "Dist A"), MenuEntry(kDistB, "Dist B")});
        m_desc.SetViewType(MEAS_VIEW_B);
        m_manager.mapDescs[{kTop}] = &m_desc;
        // Samples Dist B's ruler at the moment a start request arrives. Reading the descriptor
        // after Send returns could not show whether the ruler was written before or after the
        // request left.
        m_manager.onStart = [this] {
            m_vecRulersAtStart.push_back(static_cast<int32_t>(m_desc.GetItemById(kDistB)->m_eRulerType));
        };
    }
    void TearDown() override
    {
        // The mailbox is global. A message posted during a test and not fetched would otherwise be
        // the first one the next test gets.
        UMail::TheMailBox.Clear();
        UMeasParamMng::DelInstance();
    }

    // The message is handled before this returns, so callers may pass the address of a local as
    // the parameter. The return value is whatever the receiver left as the result.
    long long Send(int n_message, int16_t n_wparam, long long n_lparam)
    {
        UObject sender(nullptr, 0);
        return sender.SendSyncMessage(UMeasMenuManager::s_nObjectId, n_message, n_wparam, n_lparam);
    }
    void Announce(int32_t n_study = kTop)
    {
        // The info lives on the stack for the length of the call, which is enough because 5415
        // goes out synchronously. Its view type matches the one SetUp gives the descriptor.
        UMeasMenuCreateInfo info;
        info.m_nPackageId = 1001;
        info.m_nStudyId = n_study;
        info.m_eViewType = MEAS_VIEW_B;
        info.m_bAppMeas = true;
        Send(5415, 1, ParamOf(&info));
    }
    // A result of 0 turns into a null pointer, which the tests read as no menu. The menu stays the
    // manager's: tests compare the pointer between calls and never delete it.
    UCascadingMenuData* ShownMenu() { return FromParam<UCascadingMenuData>(Send(5416, 0, 0)); }

    ScopedMenuWorld m_world{new ProgramsIdConvertAccessor()};
    ScopedAssertRecorder m_asserts;
    meas_test::ScopedImgInterface m_img;
    ManagerStandIn m_manager;
    LayerStandIn m_layer;
    UiCentreStandIn m_centre;
    TouchBuilderStandIn m_builder;
    UMeasStudyDesc m_desc{UDefaultMeasStrategy::NONE_ITEM_STRATEGY};
    // Constructed under the object id that Send addresses, after everything it may send messages
    // to.
    UMeasMenuManager m_menus{nullptr, UMeasMenuManager::s_nObjectId};
    std::vector<int32_t> m_vecRulersAtStart;
};
} // namespace

TEST_F(MenuManagerTest, AnnouncementOpensTheMenuOnlyWhileMeasuringAndEnabled)
{
    m_manager.bMeasuring = false;
    Announce();
    EXPECT_EQ(ShownMenu(), nullptr);

    m_manager.bMeasuring = true;
    // 26244 serves both ways: with 4 it stores the flag given as the last argument, with 0 it
    // returns the flag. Each write is read back so that a missing menu can be put down to the
    // flag.
    Send(26244, 4, 0);
    EXPECT_EQ(Send(26244, 0, 0), 0);
    Announce();
    EXPECT_EQ(ShownMenu(), nullptr);

    Send(26244, 4, 1);
    EXPECT_EQ(Send(26244, 0, 0), 1);
    Announce();
    UCascadingMenuData* p_menu = ShownMenu();
    ASSERT_NE(p_menu, nullptr);
    EXPECT_EQ(std::string(p_menu->GetHeaderSpec()->GetCaption().CStr()), "Soft Top");
    EXPECT_EQ(p_menu->GetBodySpec()->GetChildCount(), 2);
    // Three announcements but a single descriptor request: the two refused ones stop before the
    // measurement manager is asked.
    EXPECT_EQ(m_manager.vecDescAsked, (std::vector<std::vector<int32_t>>{{kTop}}));

    // Leaving measurement turns the manager on again and keeps the menu.
    Send(26244, 4, 0);
    Send(5372, 0, 0);
    EXPECT_EQ(Send(26244, 0, 0), 1);
    EXPECT_EQ(ShownMenu(), p_menu);
}

TEST_F(MenuManagerTest, StudyWithoutDefinitionGetsAnEmptyMeasurementMenu)
{
    Announce(999999);
    UCascadingMenuData* p_menu = ShownMenu();
    ASSERT_NE(p_menu, nullptr);
    EXPECT_EQ(std::string(p_menu->GetHeaderSpec()->GetCaption().CStr()), "Measurement");
    EXPECT_EQ(p_menu->GetBodySpec()->GetChildCount(), 0);
    ASSERT_NE(p_menu->GetFooterSpec(), nullptr);
    // An unknown study is settled before any descriptor is requested, so the empty menu with its
    // default caption comes from the menu manager alone.
    EXPECT_TRUE(m_manager.vecDescAsked.empty());
}

TEST_F(MenuManagerTest, BeginAndEndLightTheSoftKeyOfTheItem)
{
    // Paths in 5450 to 5454 run from the item up to the top study. This is the reverse of the
    // descriptor routes in mapDescs, which start at the top study.
    const std::vector<int32_t> path{100040, kTop};
    Send(5451, 1, ParamOf(&path));
    // No menu has been announced here, so this one record is the soft key alone. The menu entry
    // and the short key add records of their own in the next test.
    EXPECT_EQ(m_centre.vecRecords, (std::vector<CentreRecord>{{16781347, kOn, 1000846}}));
    m_centre.vecRecords.clear();
    Send(5451, 0, ParamOf(&path));
    EXPECT_EQ(m_centre.vecRecords, (std::vector<CentreRecord>{{16781347, kOff, 1000846}}));
}

TEST_F(MenuManagerTest, BeginLightsTheMenuEntryAndTheShortKeyAskedFor)
{
    Announce();
    // Asks for a short key for 100040. From here on a begin of that item has two keys to light,
    // while Dist A still lights only its menu entry.
    Send(26299, 0, 100040);
    const std::vector<int32_t> path_a{kDistA, kTop};
    Send(5451, 1, ParamOf(&path_a));
    EXPECT_EQ(m_centre.vecRecords, (std::vector<CentreRecord>{{16781347, kOn, 101000}}));
    m_centre.vecRecords.clear();

    // The short key of 100040 lights with its soft key, and goes out once.
    const std::vector<int32_t> path_key{100040, kTop};
    Send(5451, 1, ParamOf(&path_key));
    Send(5451, 0, ParamOf(&path_key));
    Send(5451, 0, ParamOf(&path_key));
    // Five records from three messages. The begin lights soft key and short key, both under
    // 1000846; the first end puts both out; the second end repeats only the soft key, as the short
    // key has already been put out.
    EXPECT_EQ(m_centre.vecRecords, (std::vector<CentreRecord>{{16781347, kOn, 1000846},
                                                              {16781347, kOn, 1000846},
                                                              {16781347, kOff, 1000846},
                                                              {16781347, kOff, 1000846},
                                                              {16781347, kOff, 1000846}}));
    // A path too short to name an item is reported.
    m_asserts.Clear();
    // The recorder is emptied just before, so a report found afterwards can come only from this
    // one-element path, which has an item but no study above it.
    const std::vector<int32_t> path_short{kDistA};
    Send(5451, 1, ParamOf(&path_short));
    EXPECT_FALSE(m_asserts.Reported().empty());
}

TEST_F(MenuManagerTest, CheckedAndEnabledStatesReachTheUiCentre)
{
    Announce();
    const std::vector<int32_t> path_b{kDistB, kTop};
    Send(5450, 1, ParamOf(&path_b));
    // Not const, unlike path_b, because 5452 may empty the vector it is handed, as the shear wave
    // test below shows. ParamOf takes a pointer to const and drops the constness, so the compiler
    // would not object to a const path.
    std::vector<int32_t> path_enable{kDistB, kTop};
    Send(5452, 0, ParamOf(&path_enable));
    EXPECT_EQ(m_centre.vecRecords, (std::vector<CentreRecord>{
                                       {16781355, 1, 101001}, {16781346, 1, 101001}, {16781347, kOff, 101001}}));
    // 5453 turns a path into its function id. Dist B is the second entry, hence 101000 + 1, and a
    // path that matches no entry gives -1 rather than 0.
    EXPECT_EQ(Send(5453, 0, ParamOf(&path_b)), 101001);
    const std::vector<int32_t> path_unknown{kDistB, 2971};
    EXPECT_EQ(Send(5453, 0, ParamOf(&path_unknown)), -1);
}

TEST_F(MenuManagerTest, PressedItemsBecomeStartRequests)
{
    Announce();
    // Three cases of the ruler argument: 0 adds no parameter, 5 travels as "Ruler", and 26148 with
    // -1 marks the request as a ruler switch without naming a ruler.
    Send(26146, 0, 101000);
    Send(26146, 5, 101001);
    Send(26148, -1, 101000);
    ASSERT_EQ(m_manager.vecStarts.size(), 3U);
    EXPECT_EQ(m_manager.vecStarts[0].vecChain, std::vector<int32_t>{kDistA});
    EXPECT_TRUE(m_manager.vecStarts[0].mapParams.empty());
    EXPECT_FALSE(m_manager.vecStarts[0].bRulerSwitched);
    EXPECT_EQ(m_manager.vecStarts[1].vecChain, std::vector<int32_t>{kDistB});
    EXPECT_EQ(m_manager.vecStarts[1].mapParams, (std::map<std::string, int32_t>{{"Ruler", 5}}));
    EXPECT_EQ(m_manager.vecStarts[2].vecChain, std::vector<int32_t>{kDistA});
    EXPECT_TRUE(m_manager.vecStarts[2].bRulerSwitched);
    EXPECT_TRUE(m_manager.vecStarts[2].mapParams.empty());
    // The chosen ruler is taken over by the descriptor's entry before the
    // request leaves.
    EXPECT_EQ(m_vecRulersAtStart, (std::vector<int32_t>{1, 5, 5}));
    // Dist A was pressed twice, with 0 and with -1, and still holds ruler 1: neither value is
    // written to the entry. The 5 went only to Dist B, the entry that was pressed with it.
    EXPECT_EQ(m_desc.GetItemById(kDistA)->m_eRulerType, static_cast<RULER_TYPE>(1));
    size_t n_layer_ruler = 0;
    for (const auto& m : m_layer.vecMessages)
        n_layer_ruler += m.nMessage == 26162 ? 1 : 0;
    // The layer gets 26162 once for each start, including the two that choose no ruler.
    EXPECT_EQ(n_layer_ruler, 3U);
}

TEST_F(MenuManagerTest, ChoicesCarryTheirNamedParameter)
{
    Announce();
    // Subscribed after the announcement, so the list starts with what the choices themselves
    // publish.
    meas_test::MeasSubscriber subscriber{5417, 5395};
    Send(26149, 2, 101000);
    Send(26150, 4, 101000);
    Send(26151, 6, 101001);
    ASSERT_EQ(m_manager.vecStarts.size(), 3U);
    EXPECT_EQ(m_manager.vecStarts[0].mapParams, (std::map<std::string, int32_t>{{"Angle", 2}}));
    EXPECT_EQ(m_manager.vecStarts[1].mapParams, (std::map<std::string, int32_t>{{"HRCycle", 4}}));
    EXPECT_EQ(m_manager.vecStarts[2].mapParams, (std::map<std::string, int32_t>{{"Position", 6}}));
    EXPECT_EQ(m_manager.vecStarts[2].vecChain, std::vector<int32_t>{kDistB});
    // Three choices were made but 26350 arrives twice, so the count must not be read as one for
    // each start request.
    EXPECT_EQ(m_manager.CountOf(26350), 2U);
    ASSERT_EQ(subscriber.vecMessages.size(), 2U);
    EXPECT_EQ(subscriber.vecMessages[0].nMessage, 5417);
    EXPECT_EQ(subscriber.vecMessages[1], (meas_test::RecordedMessage{5395, 25, 2}));
    const UMeasItemInfo* p_dist_a = m_desc.GetItemById(kDistA);
    // The chosen angle of 2 must land on the entry, but either side is accepted: the test does not
    // fix which of the two angles is written.
    EXPECT_TRUE(p_dist_a->m_nLeftAngle == 2 || p_dist_a->m_nRightAngle == 2);
}

TEST_F(MenuManagerTest, SubStudiesAndTreeNodesAreStartedByRoute)
{
    UMeasMenuFuncPackage* p_package = UMeasMenuFuncPackage::GetInstance();
    // SetMeasFuncItem returns the function id that the menu would send. The last argument is the
    // parent study, so these two calls form the chain kTop, 2971, kDistA without building a menu.
    const int32_t n_sub = p_package->SetMeasFuncItem(CmdItem(26147, 2971), 0, kTop);
    const int32_t n_item = p_package->SetMeasFuncItem(CmdItem(26146, kDistA), 0, 2971);
    Send(26147, 0, n_sub);
    Send(26152, 0, n_item);
    // A route begins at the chosen node and leaves out the top study: 2971 under kTop gives
    // {2971}, and kDistA below it gives {kDistA, 2971}.
    EXPECT_EQ(m_manager.vecRoutes, (std::vector<std::vector<int32_t>>{{2971}, {kDistA, 2971}}));
    EXPECT_EQ(m_manager.CountOf(26141), 1U);
    EXPECT_EQ(m_manager.CountOf(26143), 1U);
}

TEST_F(MenuManagerTest, JumpIsPostedAndScrollsUnlessTheLayerIsBusy)
{
    Announce();
    const std::vector<int32_t> path_b{kDistB, kTop};
    // The jump takes two steps: 5454 resolves the path and only posts 5455 to the manager itself,
    // with the function id. The test fetches that message here and sends 5455 by hand below.
    Send(5454, 0, ParamOf(&path_b));
    UMessage posted{};
    ASSERT_TRUE(UMail::TheMailBox.Get(posted));
    EXPECT_EQ(posted.ReceiverId(), UMeasMenuManager::s_nObjectId);
    EXPECT_EQ(posted.Message, 5455);
    EXPECT_EQ(posted.LParam, 101001);

    // Of the three sends only the last may scroll: the first meets a busy layer, the second
    // carries -1, the value for an unresolved path.
    m_layer.bBusy = true;
    Send(5455, 0, 101001);
    m_layer.bBusy = false;
    Send(5455, 0, -1);
    Send(5455, 0, 101001);
    std::vector<meas_test::RecordedMessage> vec_jumped;
    for (const auto& m : m_layer.vecMessages)
    {
        // The layer is also asked whether it is busy, and those queries land in the same list, so
        // only the scroll messages are picked out.
        if (m.nMessage == 26259)
            vec_jumped.push_back(m);
    }
    // The 1 agrees with Dist B's zero-based place in the menu: 101001 - 101000.
    EXPECT_EQ(vec_jumped, (std::vector<meas_test::RecordedMessage>{{26259, 0, 1}}));
}

TEST_F(MenuManagerTest, ForwardsTouchMessagesAndReportsUnusedOnes)
{
    EXPECT_EQ(Send(26191, 3, 12), 77);
    EXPECT_EQ(m_builder.vecMessages, (std::vector<meas_test::RecordedMessage>{{26191, 3, 12}}));
    Send(16781399, 0, 0);
    Send(16781518, 0, 0);
    EXPECT_EQ(m_asserts.Reported(), (std::vector<std::string>{"false", "false"}));
}

TEST(SoftKeyLayoutTest, ApplicationLayoutWithEveryKeyAccepted)
{
    std::map<int32_t, int32_t> map_keys;
    UMeasSoftKeyLayoutMng::CalcLayout(UMeasSoftKeyLayoutMng::s_AppPackageLayout,
                                      static_cast<int32_t>(std::size(UMeasSoftKeyLayoutMng::s_AppPackageLayout)),
                                      map_keys, [](int32_t) { return true; });
    // Positions read as rows of five, so a position is row * 5 + column. For example 20 is row 4
    // in column 0, and 8 is row 1 in column 3. Columns fill from the top and differ in length, so
    // position 6 stays empty.
    EXPECT_EQ(map_keys, (std::map<int32_t, int32_t>{{0, 105},
                                                    {5, 107},
                                                    {10, 109},
                                                    {15, 110},
                                                    {20, 113},
                                                    {1, 100},
                                                    {2, 103},
                                                    {7, 115},
                                                    {3, 112},
                                                    {8, 104},
                                                    {4, 106}}));
}

TEST(SoftKeyLayoutTest, RejectedKeysLeaveNoGap)
{
    const std::set<int32_t> set_rejected = {105, 109, 103};
    std::map<int32_t, int32_t> map_keys;
    UMeasSoftKeyLayoutMng::CalcLayout(UMeasSoftKeyLayoutMng::s_GeneralLayout,
                                      static_cast<int32_t>(std::size(UMeasSoftKeyLayoutMng::s_GeneralLayout)),
                                      map_keys, [&](int32_t n_id) { return set_rejected.count(n_id) == 0; });
    // Keys stay packed within their column: column 0 uses 0 and 5, column 3 uses 3, 8 and 13. A
    // rejected key gives its place to the next accepted one instead of leaving a hole.
    EXPECT_EQ(map_keys, (std::map<int32_t, int32_t>{
                            {0, 108}, {5, 113}, {1, 154}, {2, 115}, {3, 136}, {8, 112}, {13, 104}}));
}

TEST_F(MenuManagerTest, KeysFollowTheStudyAndTheFunctionLibrary)
{
    // Only ids present in the function library can be laid out, so these five bound what the
    // study-dependent queries below may return.
    for (int32_t n_id : {100, 106, 108, 154, 110})
        m_world.Library().Add(n_id, ScopedMenuFuncLibrary::ParamFunc, "key");
    m_desc.SetQualifier({2, 14});
    std::map<int32_t, int32_t> map_keys;
    UMeasSoftKeyLayoutMng::QueryKeys(true, &m_desc, map_keys);
    // 110 has no pole qualifier, 105 and 107 have no function.
    EXPECT_EQ(map_keys, (std::map<int32_t, int32_t>{{0, 108}, {1, 100}, {4, 106}}));
    map_keys.clear();
    UMeasSoftKeyLayoutMng::QueryKeys(false, &m_desc, map_keys);
    // The first argument selects the layout. With the same study and library, true gave 100 at
    // position 1 and 106 at 4, while false gives 154 at 1 and no 106.
    EXPECT_EQ(map_keys, (std::map<int32_t, int32_t>{{0, 108}, {1, 154}}));
    map_keys.clear();
    UMeasSoftKeyLayoutMng::QueryKeys(false, nullptr, map_keys);
    EXPECT_TRUE(map_keys.empty());
    // 128 and 129 were not added to the library, yet both appear: this layout depends on neither
    // the library nor a study.
    UMeasSoftKeyLayoutMng::QueryTouchPadEditModeKeys(map_keys);
    EXPECT_EQ(map_keys, (std::map<int32_t, int32_t>{{1, 128}, {2, 129}}));
}

TEST_F(MenuManagerTest, IsEnabledReadsTheImagesAndTheStudy)
{
    m_img->vecImgs = {meas_test::FakeImg{}};
    EXPECT_TRUE(UMeasSoftKeyLayoutMng::IsEnabled(103, &m_desc));
    // Switching to real time turns 103 off while 116 stays available, so the image state is judged
    // key by key.
    m_img->bRealTime = true;
    EXPECT_FALSE(UMeasSoftKeyLayoutMng::IsEnabled(103, &m_desc));
    EXPECT_TRUE(UMeasSoftKeyLayoutMng::IsEnabled(116, &m_desc));
    EXPECT_FALSE(UMeasSoftKeyLayoutMng::IsEnabled(120, &m_desc));
    EXPECT_FALSE(UMeasSoftKeyLayoutMng::IsEnabled(114, &m_desc));
    m_img->bElastoOn = true;
    m_img->nElastoType = 1;
    EXPECT_TRUE(UMeasSoftKeyLayoutMng::IsEnabled(114, &m_desc));
    EXPECT_TRUE(m_asserts.Reported().empty());
    // A key without a rule of its own counts as enabled but is also reported. The empty check just
    // before pins the single report on 131.
    EXPECT_TRUE(UMeasSoftKeyLayoutMng::IsEnabled(131, &m_desc));
    EXPECT_EQ(m_asserts.Reported(), std::vector<std::string>{"false"});
    EXPECT_FALSE(UMeasSoftKeyLayoutMng::IsEnabled(100, nullptr));
}

TEST(MultiSpecTest, PlacesOfTheSoftKeys)
{
    ScopedMenuWorld world(new ProgramsIdConvertAccessor());
    // CreateMultiSpec returns a raw pointer that the caller owns. The child count is the highest
    // position plus one, so positions 0 and 2 give three children, with 999 filling position 1.
    std::unique_ptr<UMultiButtonPackageSpec> p_spec(UMeasMenuManager::CreateMultiSpec({{0, 108}, {2, 104}}));
    ASSERT_EQ(p_spec->GetChildCount(), 3);
    auto* p_wall = dynamic_cast<UParamMultiButtonSpec*>(p_spec->GetChild(0));
    ASSERT_NE(p_wall, nullptr);
    EXPECT_EQ(p_wall->GetFuncId(), 108);
    EXPECT_EQ(p_wall->GetParamToStr(), meas_param_formatters::Wall());
    EXPECT_EQ(p_wall->GetProgressType(), UCurProgressParam::PROGRESS_NOT_ASKED);
    EXPECT_EQ(p_wall->GetClickFuncId(), -10);
    auto* p_gap = dynamic_cast<UCmdMultiButtonSpec*>(p_spec->GetChild(1));
    ASSERT_NE(p_gap, nullptr);
    EXPECT_EQ(p_gap->GetFuncId(), 999);
    auto* p_scope = dynamic_cast<UParamMultiButtonSpec*>(p_spec->GetChild(2));
    ASSERT_NE(p_scope, nullptr);
    EXPECT_EQ(p_scope->GetFuncId(), 104);

    // Resetting destroys the first package, so p_wall, p_gap and p_scope must not be used from
    // here on. An empty map still yields one 999 filler, not a package without children.
    p_spec.reset(UMeasMenuManager::CreateMultiSpec({}));
    ASSERT_EQ(p_spec->GetChildCount(), 1);
    EXPECT_EQ(p_spec->GetChild(0)->GetFuncId(), 999);
    EXPECT_NE(dynamic_cast<UCmdMultiButtonSpec*>(p_spec->GetChild(0)), nullptr);
}

TEST(MultiSpecTest, ProgressTypeLinkedKeyAndKeysWithoutFormatter)
{
    ScopedMenuWorld world(new ProgramsIdConvertAccessor());
    std::unique_ptr<UMultiButtonPackageSpec> p_spec(
        UMeasMenuManager::CreateMultiSpec({{0, 125}, {1, 124}, {2, 112}, {3, 116}}));
    ASSERT_EQ(p_spec->GetChildCount(), 4);
    auto* p_cycles = dynamic_cast<UParamMultiButtonSpec*>(p_spec->GetChild(0));
    auto* p_layout = dynamic_cast<UParamMultiButtonSpec*>(p_spec->GetChild(1));
    auto* p_thick = dynamic_cast<UParamMultiButtonSpec*>(p_spec->GetChild(2));
    ASSERT_TRUE(p_cycles != nullptr && p_layout != nullptr && p_thick != nullptr);
    EXPECT_EQ(p_cycles->GetProgressType(), UCurProgressParam::PROGRESS_ASKED);
    EXPECT_EQ(static_cast<int>(p_layout->GetProgressType()), 0);
    EXPECT_EQ(p_thick->GetProgressType(), UCurProgressParam::PROGRESS_NOT_ASKED);
    // 112 is linked to key 130 for its click, whereas 108 in the test above has -10 there.
    EXPECT_EQ(p_thick->GetClickFuncId(), 130);
    auto* p_plain = dynamic_cast<UCmdMultiButtonSpec*>(p_spec->GetChild(3));
    ASSERT_NE(p_plain, nullptr);
    // A key without a formatter becomes a command button but keeps its own id, which distinguishes
    // it from the 999 filler of the same class.
    EXPECT_EQ(p_plain->GetFuncId(), 116);
}

TEST_F(MenuManagerTest, DelegateRepaintsEntriesOfTheSameMeasurementTogether)
{
    UMeasMenuFuncPackage* p_package = UMeasMenuFuncPackage::GetInstance();
    const int32_t n_real = p_package->SetMeasFuncItem(CmdItem(26146, kDistA), 0, kTop);
    // Registered under a different item id, but it counts as the same measurement as kDistA, so
    // repainting one must repaint the other.
    const int32_t n_pseudo = p_package->SetMeasFuncItem(CmdItem(26146, kDistACopy), 1, kTop);
    const int32_t n_other = p_package->SetMeasFuncItem(CmdItem(26146, kDistB), 2, kTop);
    const int32_t n_unknown = p_package->SetMeasFuncItem(CmdItem(26146, 888888), 3, kTop);
    UMeasMenuFuncDel* p_del = UMeasMenuFuncDel::GetInstance();
    // Equal ids need an update even when, like 7, they were not registered here. The exception is
    // -1, which does not match even itself.
    EXPECT_TRUE(p_del->NeedUpdate(7, 7));
    EXPECT_FALSE(p_del->NeedUpdate(-1, -1));
    EXPECT_TRUE(p_del->NeedUpdate(n_real, n_pseudo));
    EXPECT_TRUE(p_del->NeedUpdate(n_pseudo, n_real));
    EXPECT_FALSE(p_del->NeedUpdate(n_real, n_other));
    // A function whose measurement cannot be resolved, or an id with no entry such as 555, matches
    // nothing rather than everything.
    EXPECT_FALSE(p_del->NeedUpdate(n_unknown, n_real));
    EXPECT_FALSE(p_del->NeedUpdate(n_real, 555));
}

TEST_F(MenuManagerTest, CppItemsHandTheSoftKeysToTheTouchPage)
{
    m_world.Library().Add(108, ScopedMenuFuncLibrary::ParamFunc, "wall");
    m_desc.SetQualifier({14});
    Announce();
    const std::vector<int32_t> path{kCppEllipse, kTop};
    Send(5451, 1, ParamOf(&path));
    EXPECT_EQ(m_manager.CountOf(26183), 0U);
    Send(5451, 0, ParamOf(&path));
    // Begin and end each hand over the current keys, hence two equal maps. Only 108 has a function
    // in the library, so it stands alone at position 0. The manager gets 26183 at the end only.
    EXPECT_EQ(m_builder.vecSoftKeys, (std::vector<std::map<int32_t, int32_t>>{{{0, 108}}, {{0, 108}}}));
    EXPECT_EQ(m_manager.CountOf(26183), 1U);
    // Other items leave the touch page alone.
    const std::vector<int32_t> path_a{kDistA, kTop};
    Send(5451, 0, ParamOf(&path_a));
    EXPECT_EQ(m_builder.vecSoftKeys.size(), 2U);
}

TEST_F(MenuManagerTest, ShearWaveRacStatesAskTheStudyOrStopTheItem)
{
    UMeasMenuFuncPackage* p_package = UMeasMenuFuncPackage::GetInstance();
    // There is no announcement in this test, so the study and its item are registered by hand to
    // give the paths something to resolve to.
    p_package->SetMeasFuncItem(CmdItem(26147, kRacStudy), 0, kTop);
    p_package->SetMeasFuncItem(CmdItem(26146, kRacSag), 0, kRacStudy);
    std::vector<int32_t> path_study{kRacStudy, kTop};
    Send(5452, 1, ParamOf(&path_study));
    // For the study itself the handler empties the caller's vector, so the path cannot be used
    // again after this message.
    EXPECT_TRUE(path_study.empty());
    ASSERT_EQ(m_manager.vecDescAsked.size(), 1U);
    // The descriptor route is the path turned round: {kRacStudy, kTop} is asked for as {kTop,
    // kRacStudy}.
    EXPECT_EQ(m_manager.vecDescAsked[0], (std::vector<int32_t>{kTop, kRacStudy}));

    std::vector<int32_t> path_op{kRacSag, kRacStudy};
    // For an item of the study, enabling sends no 26163; disabling sends one that carries the
    // item's id, and the path keeps both of its elements.
    Send(5452, 1, ParamOf(&path_op));
    EXPECT_EQ(m_manager.CountOf(26163), 0U);
    Send(5452, 0, ParamOf(&path_op));
    ASSERT_EQ(m_manager.CountOf(26163), 1U);
    EXPECT_EQ(m_manager.vecMessages.back(), (meas_test::RecordedMessage{26163, 0, kRacSag}));
    EXPECT_EQ(path_op.size(), 2U);
}

TEST_F(MenuManagerTest, ShownMenuCarriesTheHostsIds)
{
    // Must be registered before the announcement, since that is when the menu is built with the
    // ids it will show.
    UMeasIdConvertAccessorMng::Instance()->RegisterAccessor(new OffsetIdConvertAccessor());
    Announce();
    UCascadingMenuData* p_menu = ShownMenu();
    ASSERT_NE(p_menu, nullptr);
    ASSERT_EQ(p_menu->GetBodySpec()->GetChildCount(), 2);
    EXPECT_EQ(p_menu->GetBodySpec()->GetChildAt(0)->GetItemId(), 101000 + OffsetIdConvertAccessor::kOffset);
    EXPECT_EQ(p_menu->GetBodySpec()->GetChildAt(1)->GetItemId(), 101001 + OffsetIdConvertAccessor::kOffset);
}

TEST_F(MenuManagerTest, ShownMenuCarriesTheHostsChoiceIds)
{
    // A choice entry at the top and one inside a sub-study.
    UMeasStudyDesc sub_desc{UDefaultMeasStrategy::NONE_ITEM_STRATEGY};
    sub_desc.AddMenuItems({MenuEntry(kFHR, "FHR")});
    // The sub-study's descriptor is looked up by its whole route from the top study, so it needs
    // an entry of its own beside {kTop}.
    m_manager.mapDescs[{kTop, kSub}] = &sub_desc;
    UMeasItemInfo sub = MenuEntry(kSub, "Soft Sub", 1);
    sub.m_bExtended = true;
    sub.m_vecSubItems = {MenuEntry(kFHR, "FHR")};
    UMeasStudyDesc top_desc{UDefaultMeasStrategy::NONE_ITEM_STRATEGY};
    top_desc.AddMenuItems({MenuEntry(kFHR, "FHR"), sub});
    top_desc.SetViewType(MEAS_VIEW_B);
    m_manager.mapDescs[{kTop}] = &top_desc;
    UMeasIdConvertAccessorMng::Instance()->RegisterAccessor(new OffsetIdConvertAccessor());
    constexpr int32_t kOffset = OffsetIdConvertAccessor::kOffset;

    Announce();
    UCascadingMenuData* p_menu = ShownMenu();
    ASSERT_NE(p_menu, nullptr);
    UElemPackagetData* p_body = p_menu->GetBodySpec();
    ASSERT_EQ(p_body->GetChildCount(), 2);
    auto ids_of = [](const UCmdSelectableItemData* p_select) {
        return std::vector<int32_t>(p_select->GetFuncIds(), p_select->GetFuncIds() + p_select->GetNum());
    };
    auto expected_ids = [](int32_t n_first) {
        std::vector<int32_t> vec_ids;
        for (int32_t n_id = n_first; n_id < n_first + 8; ++n_id)
            vec_ids.push_back(n_id + kOffset);
        return vec_ids;
    };
    const auto* p_top = dynamic_cast<const UCmdSelectableItemData*>(p_body->GetChildAt(0));
    ASSERT_NE(p_top, nullptr);
    EXPECT_EQ(p_top->GetItemId(), 101000 + kOffset);
    // Numbering runs on through the choices: the entry takes 101000, its eight choices 101001 to
    // 101008, so the sub-study that follows gets 101009. Inside the sub-study it starts again at
    // 102000.
    EXPECT_EQ(ids_of(p_top), expected_ids(101001));

    auto* p_expand = dynamic_cast<UExpandItemData*>(p_body->GetChildAt(1));
    ASSERT_NE(p_expand, nullptr);
    EXPECT_EQ(p_expand->GetItemId(), 101009 + kOffset);
    ASSERT_NE(p_expand->GetChildPackage(), nullptr);
    UElemPackagetData* p_child = p_expand->GetChildPackage()->GetBodySpec();
    ASSERT_EQ(p_child->GetChildCount(), 1);
    const auto* p_inner = dynamic_cast<const UCmdSelectableItemData*>(p_child->GetChildAt(0));
    ASSERT_NE(p_inner, nullptr);
    EXPECT_EQ(p_inner->GetItemId(), 102000 + kOffset);
    EXPECT_EQ(ids_of(p_inner), expected_ids(102001));
    // The package keeps its own ids: the menu alone speaks the host's.
    EXPECT_EQ(UMeasMenuFuncPackage::GetInstance()->GetFuncIdForMeasId(kFHR, kTop, 1), 101001);
    // The map holds bare pointers to descriptors that are local to this test, while m_manager
    // lives on until the fixture is destroyed.
    m_manager.mapDescs.clear();
}

namespace
{
// An image side whose automatic EF tracked its first image.
class AutoEFImgInterface : public meas_test::FakeMeasImgInterface
{
public:
    bool bEntered = true;
    // Success is tied to one image id, so a test can give the layer a tracked and an untracked
    // image side by side.
    bool AutoEFTrackingSuccess(UGUID img) override { return img == tracked; }
    bool IsEnterAutoEF() override { return bEntered; }
    bool IsSupportAutoEF(std::string*) override { return true; }
    UGUID tracked{"A1000000-0000-0000-0000-00000000000A"};
};
} // namespace

TEST(AutoEFKeysTest, LaidOutOnlyWhileTrackedAndEntered)
{
    ScopedMenuWorld world(new ProgramsIdConvertAccessor());
    for (int32_t n_id : {125, 126, 103, 127})
        world.Library().Add(n_id, ScopedMenuFuncLibrary::ParamFunc, "key");
    // The test keeps this pointer to change the flag while the object is registered, so
    // registering nullptr has to remain the last step.
    auto* p_img = new AutoEFImgInterface();
    UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(p_img);
    LayerStandIn layer;
    UMeasStudyDesc desc(UDefaultMeasStrategy::NONE_ITEM_STRATEGY);
    std::map<int32_t, int32_t> map_keys;
    // The layer still names two null images at this point, which must give no keys although
    // automatic EF counts as entered.
    UMeasSoftKeyLayoutMng::QueryAutoEFKeys(&desc, map_keys);
    EXPECT_TRUE(map_keys.empty());

    UGUID other("B1000000-0000-0000-0000-00000000000B");
    // The tracked image is put second, behind an untracked one, so a check of the first slot alone
    // would fail here.
    layer.apAutoEFImages[0] = &other;
    layer.apAutoEFImages[1] = &p_img->tracked;
    UMeasSoftKeyLayoutMng::QueryAutoEFKeys(&desc, map_keys);
    // 103 needs frames to seek; there are no images to seek in.
    EXPECT_EQ(map_keys, (std::map<int32_t, int32_t>{{0, 125}, {1, 126}, {2, 103}, {3, 127}}));

    map_keys.clear();
    // The images stay as they were; clearing this flag alone removes all four keys, so both
    // conditions are needed.
    p_img->bEntered = false;
    UMeasSoftKeyLayoutMng::QueryAutoEFKeys(&desc, map_keys);
    EXPECT_TRUE(map_keys.empty());
    UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(nullptr);
}

TEST_F(MenuManagerTest, ShearWaveElastographySetsTheHQEStateOnOpening)
{
    const QUAL_ELAS_HQE_STATE_NUM e_before = UMeasParamMng::GetInstance()->GetElasHQEParam();
    m_img->bElastoOn = true;
    // Type 2 is the counter-case: elastography is on, yet opening the menu leaves the state alone.
    // Only the second announcement, with type 1, sets it to 2.
    m_img->nElastoType = 2;
    Announce();
    EXPECT_EQ(UMeasParamMng::GetInstance()->GetElasHQEParam(), e_before);
    m_img->nElastoType = 1;
    Announce();
    EXPECT_EQ(static_cast<int>(UMeasParamMng::GetInstance()->GetElasHQEParam()), 2);
}
