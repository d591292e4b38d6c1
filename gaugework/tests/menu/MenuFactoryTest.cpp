// The menu specification factory: menus built from fixture studies,
// compared entry by entry with expected tables.

#include "FakeMeasImgInterface.h"
#include "MenuDump.h"
#include "MenuStandIns.h"
#include "MenuTestSupport.h"
#include "ScriptedDefinitionSuite.h"

#include "UBaseMeasOpDef.h"
#include "UCascadingMenuData.h"
#include "UMeasDefManagerEx.h"
#include "UMeasItemInfo.h"
#include "UMeasMenuSpecFactory.h"
#include "UMeasParamMng.h"
#include "UMeasQualInfoWrapper.h"
#include "UMeasStudyDesc.h"
#include "UTitleData.h"

#include <gtest/gtest.h>

#include <memory>

using namespace menu_test;

namespace
{
// An entry becomes a sub-study through its extended flag and its list of children. The result is
// an ordinary item, so it can go into the children of another SubStudy call, which is how deeper
// menus are nested.
UMeasItemInfo SubStudy(int32_t n_id, const char* sz_caption, std::vector<UMeasItemInfo> vec_subs)
{
    UMeasItemInfo item = MenuEntry(n_id, sz_caption, 1);
    item.m_bExtended = true;
    item.m_vecSubItems = std::move(vec_subs);
    return item;
}

// Runs the factory against scripted definitions and settable image, layer and manager objects. The
// definitions live for the whole suite, so a test that alters an operation has to put it back. The
// members are built anew for each test, before SetUp, and are destroyed after TearDown.
class MenuFactoryTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { meas_test::ScriptedDefinitionSuite::Start("menu/menu-items.sql"); }
    static void TearDownTestSuite() { meas_test::ScriptedDefinitionSuite::Stop(); }
    // The parameter manager is a singleton: dropping it here and in TearDown keeps a setting such
    // as the heart cycle count of one test out of the next.
    void SetUp() override { UMeasParamMng::DelInstance(); }
    void TearDown() override { UMeasParamMng::DelInstance(); }

    // Returns a descriptor owned by m_vecDescs. The pointer stays valid until the test ends, even
    // when later calls make the vector grow, because it is the unique_ptr that moves and not the
    // descriptor. Tests can therefore change a descriptor and build from it again.
    UMeasStudyDesc* Desc(std::vector<UMeasItemInfo> vec_items)
    {
        m_vecDescs.push_back(std::make_unique<UMeasStudyDesc>(UDefaultMeasStrategy::NONE_ITEM_STRATEGY));
        UMeasStudyDesc* p_desc = m_vecDescs.back().get();
        p_desc->AddMenuItems(vec_items);
        // With nothing remembered, sub-study entries come out closed until a test calls
        // RememberItem.
        p_desc->ClearRememberItem();
        p_desc->SetViewType(MEAS_VIEW_B);
        return p_desc;
    }
    // Builds the menu without navigation entries and returns its text. The menu is freed on
    // return, so the dump has to be taken first; the function items stay in UFuncLibrary, where
    // tests look them up after this call.
    std::vector<std::string> Build(UMeasStudyDesc* p_desc, int32_t n_study = kTop, bool b_meas_menu = true)
    {
        std::unique_ptr<UCascadingMenuData> p_menu(
            UMeasMenuSpecFactory::CreateMenuData(n_study, p_desc, b_meas_menu, false));
        return DumpMenu(p_menu.get());
    }

    // Members are constructed in this order and destroyed in reverse, so m_world is set up before
    // the others and the descriptors go first, while everything above them still exists.
    ScopedMenuWorld m_world{new ProgramsIdConvertAccessor()};
    ScopedAssertRecorder m_asserts;
    meas_test::ScopedImgInterface m_img;
    // Records the study routes for which a descriptor was asked, outermost study first.
    ManagerStandIn m_manager;
    LayerStandIn m_layer;
    std::vector<std::unique_ptr<UMeasStudyDesc>> m_vecDescs;
};
} // namespace

TEST_F(MenuFactoryTest, CaptionNamesTheStudyOrTheKindOfMenu)
{
    UMeasStudyDesc* p_desc = Desc({MenuEntry(kDistA, "Dist A", 3, true)});
    const std::vector<std::string> expected_top = {
        "title 'Soft Top'",
        "101000 cmd 26146 171001 1 'Dist A'",
    };
    // The title follows the study id and the kind of menu: a known study gives its own name,
    // 999999 falls back to 'Measurement', and a menu that is not a measurement menu is 'Caliper'
    // even for kTop. Without a descriptor the title stands alone. The extra parentheses around the
    // lists keep the macro from splitting them at their commas.
    EXPECT_EQ(Build(p_desc), expected_top);
    EXPECT_EQ(p_desc->GetDispItemNum(), 1);
    EXPECT_EQ(Build(p_desc, 999999), (std::vector<std::string>{"title 'Measurement'", expected_top[1]}));
    EXPECT_EQ(Build(p_desc, kTop, false), (std::vector<std::string>{"title 'Caliper'", expected_top[1]}));
    EXPECT_EQ(Build(nullptr, kTop, false), std::vector<std::string>{"title 'Caliper'"});
}

TEST_F(MenuFactoryTest, DisabledStrainRatioIsLeftOut)
{
    // The disabled entry uses up no function id: 'Dist A' is second in the descriptor but still
    // gets 101000. Its C flag comes from m_bMeasured.
    UMeasItemInfo disabled = MenuEntry(kStrainRatio, "Strain Ratio", 1, false);
    UMeasItemInfo measured = MenuEntry(kDistA, "Dist A", 3, true);
    measured.m_bMeasured = true;
    EXPECT_EQ(Build(Desc({disabled, measured})), (std::vector<std::string>{
                                                     "title 'Soft Top'",
                                                     "101000 cmd 26146 171001 1 'Dist A' C",
                                                 }));
    EXPECT_EQ(Build(Desc({MenuEntry(kStrainRatio, "Strain Ratio", 1, true)})),
              (std::vector<std::string>{
                  "title 'Soft Top'",
                  "101000 cmd 26146 171003 0 'Strain Ratio'",
              }));
    // A disabled entry of another kind stays, marked disabled.
    EXPECT_EQ(Build(Desc({MenuEntry(kDistB, "Dist B", 3, false)})), (std::vector<std::string>{
                                                                   "title 'Soft Top'",
                                                                   "101000 cmd 26146 171002 1 'Dist B' D",
                                                               }));
}

TEST_F(MenuFactoryTest, SubStudyEntriesCollapsedRememberedOrLeftOut)
{
    // The one child is a disabled strain entry, which is dropped. That leaves the sub-study empty,
    // so its own entry goes too.
    const UMeasItemInfo dead_strain = SubStudy(kSub, "Soft Sub", {MenuEntry(kStrain, "Strain", 3, false)});
    EXPECT_EQ(Build(Desc({MenuEntry(kDistA, "Dist A", 3, true), dead_strain})), (std::vector<std::string>{
                                                                                "title 'Soft Top'",
                                                                                "101000 cmd 26146 171001 1 'Dist A'",
                                                                            }));

    // One usable child is enough to keep the sub-study. The disabled strain entry is still
    // dropped, so 'Dist B' takes the first id of the second level.
    const UMeasItemInfo live =
        SubStudy(kSub, "Soft Sub", {MenuEntry(kStrain, "Strain", 3, false), MenuEntry(kDistB, "Dist B", 3, true)});
    UMeasStudyDesc* p_desc = Desc({MenuEntry(kDistA, "Dist A", 3, true), live});
    // Ids are numbered by level: the top list starts at 101000, the list below it at 102000. A
    // closed sub-study carries its children as well; the state is a flag on the entry and doesn't
    // decide what is built.
    const std::vector<std::string> collapsed = {
        "title 'Soft Top'",
        "101000 cmd 26146 171001 1 'Dist A'",
        "101001 expand 2971 'Soft Sub' closed",
        "  102000 cmd 26146 171002 1 'Dist B'",
    };
    EXPECT_EQ(Build(p_desc), collapsed);
    // Two builds have run by now, yet a single route is expected: the sub-study that was left out
    // asks for no descriptor.
    EXPECT_EQ(m_manager.vecDescAsked, (std::vector<std::vector<int32_t>>{{kTop, kSub}}));

    p_desc->RememberItem(kSub);
    std::vector<std::string> expanded = collapsed;
    expanded[2] = "101001 expand 2971 'Soft Sub' open";
    EXPECT_EQ(Build(p_desc), expanded);
}

TEST_F(MenuFactoryTest, ThreeLevelsAskTheDescriptorsAlongTheRoute)
{
    const UMeasItemInfo inner = SubStudy(kInner, "Soft Inner", {MenuEntry(kDistA, "Dist A", 3, true)});
    const UMeasItemInfo sub = SubStudy(kSub, "Soft Sub", {MenuEntry(kDistB, "Dist B", 3, true), inner});
    EXPECT_EQ(Build(Desc({sub})), (std::vector<std::string>{
                                      "title 'Soft Top'",
                                      "101000 expand 2971 'Soft Sub' closed",
                                      "  102000 cmd 26146 171002 1 'Dist B'",
                                      "  102001 expand 2972 'Soft Inner' closed",
                                      "    103000 cmd 26146 171001 1 'Dist A'",
                                  }));
    // A route given to the manager starts at the top study and grows by one id for each level.
    EXPECT_EQ(m_manager.vecDescAsked, (std::vector<std::vector<int32_t>>{{kTop, kSub}, {kTop, kSub, kInner}}));
    // The function package gives the route the other way round: from the operation outwards, and
    // without the top study. 103000 is the first entry of the third level, so it leads to kDistA,
    // then kInner, then kSub.
    std::list<int32_t> lst_route;
    UMeasMenuFuncPackage::GetInstance()->GetRouteByFuncId(103000, lst_route);
    EXPECT_EQ(ToVector(lst_route), (std::vector<int32_t>{kDistA, kInner, kSub}));
}

TEST_F(MenuFactoryTest, AbstractRulerWithOneOrMoreSupportedRulers)
{
    // Ruler family 65: two spectrum rulers and the automatic trace, which
    // the image side offers whatever the views.
    m_img->bPwAutoTrace = true;
    // With this view several rulers are supported, so the entry sends 26148 with -1 as its
    // parameter, leaving the ruler open. Below, view bit 0 leaves one ruler, and the same
    // descriptor gives a direct 26146 entry with 65. The support is thus worked out anew at each
    // build.
    m_layer.nViewMask = 1 << 3;
    UMeasStudyDesc* p_desc = Desc({MenuEntry(kAutoTrace, "Auto Trace", 3, true, 65)});
    EXPECT_EQ(Build(p_desc), (std::vector<std::string>{
                                 "title 'Soft Top'",
                                 "101000 cmd 26148 171004 -1 'Auto Trace'",
                             }));
    m_layer.nViewMask = 1;
    EXPECT_EQ(Build(p_desc), (std::vector<std::string>{
                                 "title 'Soft Top'",
                                 "101000 cmd 26146 171004 65 'Auto Trace'",
                             }));
}

TEST_F(MenuFactoryTest, PelvicAnglesAreFixedToTheirOwnRuler)
{
    // Views that support two or more rulers of family 65: any other op of
    // that family would offer a ruler choice here.
    m_img->bPwAutoTrace = true;
    m_layer.nViewMask = 1 << 3;
    struct Case
    {
        int32_t nId;
        const char* szCaption;
    };
    for (const Case& test_case : {Case{kPelvicRva, "RVA"}, Case{kPelvicAra, "ARA"}})
    {
        SCOPED_TRACE(test_case.szCaption);
        auto* p_op = dynamic_cast<UMeasOpDef*>(UMeasDefManagerEx::GetInstance()->GetOpItemById(test_case.nId));
        // These checks secure the starting point: family 65, a free choice of method and a default
        // other than 141. Without them the expectations after the build could hold although the
        // build had changed nothing.
        ASSERT_NE(p_op, nullptr);
        ASSERT_EQ(p_op->GetRulerType(), 65);
        ASSERT_TRUE(p_op->GetCanSelectMeasMethod());
        const int32_t n_default = p_op->getParameter(10);
        ASSERT_NE(n_default, 141);
        // The suite's definitions are shared by its tests: put the op back.
        const std::shared_ptr<void> restore(nullptr, [p_op, n_default](void*) {
            // A shared_ptr calls its deleter even for a null pointer, so this runs at the end of
            // each pass through the loop. The changed flag is cleared last, so it ends up false
            // whatever the setters do to it.
            p_op->SetRulerType(65);
            p_op->setParameter(10, n_default);
            p_op->SetCanSelectMeasMethod(true);
            p_op->m_bRulerChanged = false;
        });
        // Cleared before the build, so that finding it set afterwards shows that the build raised
        // it.
        p_op->m_bRulerChanged = false;

        // The message is the direct 26146 and not the 26148 of a ruler choice. The entry still
        // carries 65, the family held by the menu item, while the operation itself has been
        // switched to 141.
        EXPECT_EQ(Build(Desc({MenuEntry(test_case.nId, test_case.szCaption, 3, true, 65)})),
                  (std::vector<std::string>{
                      "title 'Soft Top'",
                      std::string("101000 cmd 26146 ") + std::to_string(test_case.nId) + " 65 '" +
                          test_case.szCaption + "'",
                  }));
        EXPECT_EQ(p_op->GetRulerType(), 141);
        EXPECT_EQ(p_op->getParameter(10), 141);
        EXPECT_FALSE(p_op->GetCanSelectMeasMethod());
        EXPECT_TRUE(p_op->m_bRulerChanged);
    }
    // Another op of the same family keeps its choice and its definition.
    EXPECT_EQ(Build(Desc({MenuEntry(kAutoTrace, "Auto Trace", 3, true, 65)})),
              (std::vector<std::string>{
                  "title 'Soft Top'",
                  "101000 cmd 26148 171004 -1 'Auto Trace'",
              }));
    EXPECT_EQ(UMeasDefManagerEx::GetInstance()->GetOpItemById(kAutoTrace)->GetRulerType(), 65);
}

TEST_F(MenuFactoryTest, HeartRateCyclesOfferEightChoices)
{
    // The selection is an index from zero: three cycles select index 2, the choice with caption 3.
    UMeasParamMng::GetInstance()->SetHRCycle(kFHR, 3);
    EXPECT_EQ(Build(Desc({MenuEntry(kFHR, "FHR", 3, true)})),
              (std::vector<std::string>{
                  "title 'Soft Top'",
                  "101000 select 26150 171005 'FHR' sel 2: 1 2 3 4 5 6 7 8",
              }));
    // The choices take the ids right after their header: 101000 is the header and 101001 to 101008
    // are the choices. Each parameter is the cycle count itself, so 101003 carries 3.
    for (int32_t n_id = 101001; n_id <= 101008; ++n_id)
    {
        const UFuncItem choice = UFuncLibrary::GetInstance()->GetFuncItem(n_id);
        EXPECT_EQ(choice.GetMsgIn(), 26150) << n_id;
        EXPECT_EQ(choice.GetMsgWp(), n_id - 101000) << n_id;
        EXPECT_EQ(choice.GetMsgOut(), kFHR) << n_id;
    }
    // An id that no entry has taken yields an item with id -10, which proves that there is no
    // ninth choice.
    EXPECT_EQ(UFuncLibrary::GetInstance()->GetFuncItem(101009).GetFuncId(), -10);
    // A disabled heart-rate item is a plain entry.
    EXPECT_EQ(Build(Desc({MenuEntry(kFHR, "FHR", 3, false)})),
              (std::vector<std::string>{"title 'Soft Top'", "101000 cmd 26146 171005 1 'FHR' D"}));
}

TEST_F(MenuFactoryTest, HeaderOrdersTheQualifierKinds)
{
    UMeasStudyDesc* p_desc = Desc({MenuEntry(kDistA, "Dist A", 3, true)});
    // Four kinds go in, in mixed order; three rows come out in rising parameter id, and no
    // assertion is raised.
    p_desc->SetQualifier({18, 3, 2, 14});
    EXPECT_EQ(Build(p_desc), (std::vector<std::string>{
                                 "title 'Soft Top'",
                                 "qual single 106 2 1",
                                 "qual single 108 2 1",
                                 "qual single 110 1 2 3",
                                 "101000 cmd 26146 171001 1 'Dist A'",
                             }));
    EXPECT_TRUE(m_asserts.Reported().empty());
    // The new set replaces the old one. Kind 7 yields no row, so title and entry remain, and it
    // raises one assertion. The check for no assertions above must therefore come before this
    // build.
    p_desc->SetQualifier({7});
    EXPECT_EQ(Build(p_desc).size(), 2U);
    EXPECT_EQ(m_asserts.Reported(), std::vector<std::string>{"false"});
}

TEST_F(MenuFactoryTest, TouchTitleNavigatesToTheOtherViews)
{
    // The descriptor's own view is left out of the navigation. The others keep the order of this
    // list, take ids from 100000 and carry their view type as lParam.
    m_layer.vecViewTypes = {0, 1, 3};
    UMeasStudyDesc* p_desc = Desc({});
    std::unique_ptr<UTitleData> p_title(UMeasMenuSpecFactory::CreateTouchTitleData(p_desc));
    EXPECT_EQ(DumpTitle(p_title.get()), (std::vector<std::string>{
                                            "title 'Measure 2D'",
                                            "navi 100000 26130 1 'Measure M'",
                                            "navi 100001 26130 3 'Measure D'",
                                        }));

    p_desc->SetViewType(MEAS_VIEW_TVI);
    // For this view the title offers no navigation at all, though the layer lists other views.
    m_layer.vecViewTypes = {6, 0, 3};
    p_title.reset(UMeasMenuSpecFactory::CreateTouchTitleData(p_desc));
    EXPECT_EQ(DumpTitle(p_title.get()), std::vector<std::string>{"title 'Measure TDI'"});

    // A null descriptor still gives a title object, with an empty caption. DumpTitle would return
    // no lines for a null title, so the single line tells the two apart.
    p_title.reset(UMeasMenuSpecFactory::CreateTouchTitleData(nullptr));
    EXPECT_EQ(DumpTitle(p_title.get()), std::vector<std::string>{"title ''"});
}

TEST_F(MenuFactoryTest, ThousandEntriesAStudyAtMost)
{
    std::vector<UMeasItemInfo> vec_items;
    for (int32_t n_id = kBulkFirst; n_id < kBulkFirst + kBulkCount; ++n_id)
        vec_items.push_back(MenuEntry(n_id, "Bulk"));
    UMeasStudyDesc* p_desc = Desc(vec_items);
    // The descriptor itself must hold the whole bulk, or the limit seen below could come from
    // there and not from the factory. kBulkCount has to exceed 1000 for the limit to show.
    ASSERT_EQ(p_desc->GetMenuItemList()->size(), static_cast<size_t>(kBulkCount));
    const std::vector<std::string> lines = Build(p_desc);
    // One title and 1000 entries. The last id is 101000 + 999 = 101999, just below 102000, where
    // the ids of the next level begin.
    ASSERT_EQ(lines.size(), 1001U);
    EXPECT_EQ(lines.back(), "101999 cmd 26146 " + std::to_string(kBulkFirst + 999) + " 1 'Bulk'");
    EXPECT_EQ(p_desc->GetDispItemNum(), 1000);
}

TEST_F(MenuFactoryTest, UnknownOperationEndsTheList)
{
    UMeasStudyDesc* p_desc = Desc({MenuEntry(kDistA, "Dist A"), MenuEntry(kDistB, "Dist B")});
    // The descriptor takes no entry without an operation; one that lost its
    // operation later stands in the list.
    p_desc->GetMenuItemList()->insert(p_desc->GetMenuItemList()->begin() + 1, MenuEntry(888888, "unknown"));
    // The unknown entry stands second and stops the list, so the valid 'Dist B' behind it is lost
    // too.
    EXPECT_EQ(Build(p_desc), (std::vector<std::string>{"title 'Soft Top'", "101000 cmd 26146 171001 1 'Dist A'"}));
    // The count goes one past the single entry shown.
    EXPECT_EQ(p_desc->GetDispItemNum(), 2);
}

TEST_F(MenuFactoryTest, AngleChoicesOfTheCurrentSide)
{
    UMeasItemInfo item = MenuEntry(kIMTAngle, "IMT Angle");
    // The right angle is the one in effect here: 5 is the second of the two choices, hence index
    // 1. The captions come from the wrapper, so the test doesn't depend on their wording.
    item.m_nRightAngle = 5;
    const std::string str_expected = std::string("101000 select 26149 171010 'IMT Angle' sel 1: ") +
                                     UMeasQualInfoWrapper::GetQualValueCaption(4, 2) + " " +
                                     UMeasQualInfoWrapper::GetQualValueCaption(4, 5);
    EXPECT_EQ(Build(Desc({item})), (std::vector<std::string>{"title 'Soft Top'", str_expected}));
    // The header is 101000 and the choices follow it, so 101002 is the second choice. It carries
    // the angle value 5, not its index.
    EXPECT_EQ(UFuncLibrary::GetInstance()->GetFuncItem(101002).GetMsgWp(), 5);
    EXPECT_TRUE(m_asserts.Reported().empty());
}

TEST_F(MenuFactoryTest, OperationWithoutAnglesGetsNoEntry)
{
    // Unlike an unknown operation, this one is skipped and the list goes on. It raises an
    // assertion but uses up no id, so 'Dist A' gets 101000.
    EXPECT_EQ(Build(Desc({MenuEntry(kNoAngle, "No Angle"), MenuEntry(kDistA, "Dist A")})),
              (std::vector<std::string>{"title 'Soft Top'", "101000 cmd 26146 171001 1 'Dist A'"}));
    EXPECT_EQ(m_asserts.Reported(), std::vector<std::string>{"!angle_list.empty()"});
}

TEST_F(MenuFactoryTest, BladderStudyIsOneEntryWithAHiddenItemInItsSlot)
{
    const UMeasItemInfo bladder = SubStudy(kBladder, "Bladder", {MenuEntry(kDistB, "Dist B")});
    // Although the item is a sub-study, it appears as a plain command with a message of its own,
    // 26147, and no children below it.
    EXPECT_EQ(Build(Desc({bladder})),
              (std::vector<std::string>{"title 'Soft Top'", "101000 cmd 26147 2975 1 'Bladder' D"}));
    EXPECT_EQ(m_manager.vecDescAsked, (std::vector<std::vector<int32_t>>{{kTop, kBladder}}));
    // The item sits in the first slot of the second level, outside the dumped menu, so it has to
    // be read from the library. Its measurement id is -1, yet the function package still maps the
    // slot to the bladder study.
    const UFuncItem hidden = UFuncLibrary::GetInstance()->GetFuncItem(102000);
    EXPECT_EQ(hidden.GetMsgIn(), 26146);
    EXPECT_EQ(hidden.GetMsgOut(), -1);
    EXPECT_EQ(UMeasMenuFuncPackage::GetInstance()->GetStudyId(102000), kBladder);
}

TEST_F(MenuFactoryTest, NavigationOffersTheOtherCustomPackagesOfTheExamMode)
{
    m_img->examMode = UGUID("A1100000-0000-0000-0000-00000000000A");
    UMeasStudyDesc* p_desc = Desc({MenuEntry(kDistA, "Dist A")});
    // The last argument asks for navigation entries, which Build leaves out. The lParam of such an
    // entry names the study it leads to.
    std::unique_ptr<UCascadingMenuData> p_menu(UMeasMenuSpecFactory::CreateMenuData(kTop, p_desc, true, true));
    EXPECT_EQ(DumpMenu(p_menu.get()), (std::vector<std::string>{
                                          "title 'Soft Top'",
                                          "navi 100000 26129 1010 'Cardiac Study'",
                                          "101000 cmd 26146 171001 1 'Dist A'",
                                      }));
    EXPECT_TRUE(m_asserts.Reported().empty());

    // With this image state the same call gives no navigation entry: title and measurement are the
    // two lines left.
    m_img->bTCImg = true;
    p_menu.reset(UMeasMenuSpecFactory::CreateMenuData(kTop, p_desc, true, true));
    EXPECT_EQ(DumpMenu(p_menu.get()).size(), 2U);
}
