// The default architecture of the Qt analysis programs: the delegate of every
// widget type, the function items that route the logical panel's events,
// the colour roles with their fixed overrides, the factories, the DICOM
// library's start, and Init run a second time.

#include "ZufScreenTestSupport.h"

#include "IDcmPALFactory.h"
#include "MyDcmPALFactory.h"
#include "UAbstractUIDelegate.h"
#include "UColorGroup.h"
#include "UColorRoleLib.h"
#include "UFuncLibrary.h"
#include "UString.h"
#include "UUIManager.h"
#include "UUltraCtrlFactory4Dlg.h"
#include "UUltraCtrlFactory4Img.h"
#include "UVelmoraArchitectureDefault.h"
#include "UVelmoraMachine.h"

#include "UButtonUIDelegate.h"
#include "UButtonWithPtnUIDel.h"
#include "UCalendarUIDel.h"
#include "UCascadingMenuUIDel.h"
#include "UCheckBoxUIDel.h"
#include "UClickNodeTUIDel.h"
#include "UColorChangableWidgetUIDel.h"
#include "UComboBoxLabelUIDel.h"
#include "UComboBoxUIDel.h"
#include "UCursorToolButtonUIDel.h"
#include "UDialogTitleUIDelegate.h"
#include "UDialogUIDelegate.h"
#include "UEditBoxUIDel.h"
#include "UEditTextUIDelegate.h"
#include "UFormatEditTextUIDel.h"
#include "UGroupBoxUIDel.h"
#include "UHeadButtonUIDel.h"
#include "UHelpBarUIDel.h"
#include "UItemUIDel.h"
#include "ULabelUIDel.h"
#include "ULeftRightUIDel.h"
#include "ULineUIDelegate.h"
#include "UListViewUIDel.h"
#include "UMenuCmdSelectableItemUIDel.h"
#include "UMenuItemElemUIdel.h"
#include "UMenuPageItemUIDel.h"
#include "UMenuParamItemUIDel.h"
#include "UMenuSelectableParamItemUIDel.h"
#include "UMenuSelectableTitleUIDel.h"
#include "UMenuStaticItemUIDel.h"
#include "UMessageDialogUIdel.h"
#include "UMultiTextUIDel.h"
#include "UNewTreeViewUIDel.h"
#include "UPageCtrlUIDel.h"
#include "UPageTabUIDel.h"
#include "UPageUIDel.h"
#include "UPanelCtrlUIDel.h"
#include "UPictureUIDel.h"
#include "UPopUpListViewUIDel.h"
#include "UProgressCtrlUIDelegate.h"
#include "URadioButtonUIDel.h"
#include "UScrollBarUIDel.h"
#include "USingleSelectedMenuCellUIDel.h"
#include "USlideBlockUIDel.h"
#include "USpinBoxUIDel.h"
#include "UTableUIDel.h"
#include "UTableViewUIDel.h"
#include "UTimeEditCtrlUIDel.h"
#include "UToolBarUIDel.h"
#include "UToolButtonUIDel.h"
#include "UTreeViewUIdel.h"
#include "UUpDownUIdel.h"
#include "UViewHeaderUIdel.h"
#include "UWidgetUIDelegate.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeindex>
#include <typeinfo>

namespace
{
using namespace zufscreen_test;

// These tests read back what the running application's architecture has installed in process-wide
// singletons: widget delegates, function items, colour groups, control factories and the DICOM
// factory pointer. Expected values come mostly from tables in the tests, and each loop asks a
// singleton by id or role and compares the answer. That state outlives a single test, so the test
// that swaps the DICOM factory stores the program's own one back. The last test calls Init on the
// live architecture, which puts new delegates and function states where the other tests look.
UVelmoraArchitectureDefault* Architecture()
{
    // The cast gives null if the machine holds an architecture of another class, so callers assert
    // on the result before using it.
    return dynamic_cast<UVelmoraArchitectureDefault*>(
        ZufScreenTestApp::Application()->GetVelmoraMachine()->GetVelmoraArchitecture());
}

// One row ties a widget type number to the exact class expected to serve it. std::type_index is
// used because std::type_info itself cannot be copied into a table.
struct DelegateCase
{
    int type;
    std::type_index delegate;
};

// The numbers have gaps, and a type without a row is not checked here. Types 18 and 19 share one
// class, as do 53 and 54, so this table cannot tell those pairs apart; the orientation table in
// the test does.
const DelegateCase kDelegateCases[] = {
        {2, typeid(UWidgetUIDelegate)},
        {3, typeid(UViewHeaderUIdel)},
        {4, typeid(UComboBoxUIDel)},
        {7, typeid(UColorChangableWidgetUIDel)},
        {8, typeid(UButtonUIDelegate)},
        {9, typeid(UEditTextUIDelegate)},
        {11, typeid(UTableUIDel)},
        {12, typeid(UTableViewUIDel)},
        {13, typeid(UDialogUIDelegate)},
        {14, typeid(UDialogTitleUIDelegate)},
        {15, typeid(UMessageDialogUIdel)},
        {16, typeid(UPictureUIDel)},
        {17, typeid(UProgressCtrlUIDelegate)},
        {18, typeid(ULineUIDelegate)},
        {19, typeid(ULineUIDelegate)},
        {20, typeid(UListViewUIDel)},
        {21, typeid(UEditBoxUIDel)},
        {23, typeid(UCalendarUIDel)},
        {24, typeid(ULabelUIDel)},
        {26, typeid(UMultiTextUIDel)},
        {27, typeid(UPageTabUIDel)},
        {29, typeid(UGroupBoxUIDel)},
        {30, typeid(UCheckBoxUIDel)},
        {31, typeid(URadioButtonUIDel)},
        {32, typeid(UItemUIDel)},
        {33, typeid(UMenuItemElemUIdel)},
        {34, typeid(UMenuPageItemUIDel)},
        {35, typeid(UMenuCmdSelectableItemUIDel)},
        {36, typeid(UMenuSelectableTitleUIDel)},
        {37, typeid(UCascadingMenuUIDel)},
        {38, typeid(UMenuParamItemUIDel)},
        {39, typeid(UMenuSelectableParamItemUIDel)},
        {40, typeid(UMenuStaticItemUIDel)},
        {41, typeid(USingleSelectedMenuCellUIDel)},
        {42, typeid(UPageCtrlUIDel)},
        {43, typeid(UToolButtonUIDel)},
        {48, typeid(UCursorToolButtonUIDel)},
        {49, typeid(UPageUIDel)},
        {52, typeid(UPanelCtrlUIDel)},
        {53, typeid(UScrollBarUIDel)},
        {54, typeid(UScrollBarUIDel)},
        {55, typeid(UTreeViewUIdel)},
        {56, typeid(UNewTreeViewUIDel)},
        {59, typeid(UButtonWithPtnUIDel)},
        {60, typeid(UHeadButtonUIDel)},
        {62, typeid(USlideBlockUIDel)},
        {63, typeid(UClickNodeTUIDel)},
        {64, typeid(UFormatEditTextUIDel)},
        {65, typeid(UHelpBarUIDel)},
        {66, typeid(UToolBarUIDel)},
        {68, typeid(UComboBoxLabelUIDel)},
        {69, typeid(UTimeEditCtrlUIDel)},
        {70, typeid(UUpDownUIdel)},
        {71, typeid(USpinBoxUIDel)},
        {73, typeid(ULeftRightUIDel)},
        {90, typeid(UPopUpListViewUIDel)},
};

TEST(ArchitectureTest, TheApplicationObjectMakesTheDefaultArchitecture)
{
    UVelmoraArchitectureDefault* architecture = Architecture();
    ASSERT_NE(architecture, nullptr);
    // The machine is cast up to UObjectData so that the parent is compared as a base-class
    // pointer.
    EXPECT_EQ(architecture->Parent(), static_cast<UObjectData*>(ZufScreenTestApp::Application()->GetVelmoraMachine()));
    // The DICOM library runs with the program's platform factory.
    EXPECT_TRUE(architecture->GetDcmModuleGuard().IsStarted());
    EXPECT_NE(IDcmPALFactory::m_spPALFactory.load(), nullptr);
    // The factories are compared by address: dialogs and images must each get their own singleton,
    // not merely some factory.
    EXPECT_EQ(RudevUrudev::GetDlgCtrlFactory(), UUltraCtrlFactory4Dlg::Instance());
    EXPECT_EQ(RudevUrudev::GetImgCtrlFactory(), UUltraCtrlFactory4Img::Instance());
}

TEST(ArchitectureTest, AnArchitectureTakesAwayOnlyTheDicomFactoryItInstalled)
{
    // The program's own architecture has installed its factory: a second
    // one, made and gone within its life, leaves it in place.
    const std::shared_ptr<IDcmPALFactory> programs = IDcmPALFactory::m_spPALFactory.load();
    // The local shared_ptr keeps the program's factory alive while the static pointer holds
    // another. Its address therefore cannot be reused, which keeps the comparisons below
    // meaningful.
    ASSERT_NE(programs, nullptr);
    {
        // The inner block ends this object's life before the check that follows it, so that check
        // sees the work of the destructor.
        UVelmoraArchitectureDefault second(nullptr);
        EXPECT_TRUE(second.GetDcmModuleGuard().IsStarted());
        EXPECT_NE(IDcmPALFactory::m_spPALFactory.load(), programs);
        // Being different from the program's factory is not enough, since a null pointer would be
        // different too.
        EXPECT_NE(IDcmPALFactory::m_spPALFactory.load(), nullptr);
    }
    EXPECT_EQ(IDcmPALFactory::m_spPALFactory.load(), programs);

    // A factory someone else installs while an architecture lives stays
    // after it.
    const std::shared_ptr<IDcmPALFactory> other = std::make_shared<MyDcmPALFactory>();
    {
        UVelmoraArchitectureDefault second(nullptr);
        // Stored after the constructor has run, this replaces the factory that the second
        // architecture installed. Its destructor then finds a pointer that is not its own and has
        // to leave it.
        IDcmPALFactory::m_spPALFactory.store(other);
    }
    EXPECT_EQ(IDcmPALFactory::m_spPALFactory.load(), other);
    // Puts the program's factory back for whatever runs later in the process. The check above is
    // an EXPECT, so this line is reached even when it fails.
    IDcmPALFactory::m_spPALFactory.store(programs);
}

TEST(ArchitectureTest, EveryWidgetTypeHasItsDelegate)
{
    // Adding or removing a row needs this count changed as well, so a row cannot vanish unnoticed.
    ASSERT_EQ(std::size(kDelegateCases), 56u);
    for (const DelegateCase& c : kDelegateCases)
    {
        UAbstractUIDelegate* delegate = UUIManager::Instance()->GetWidgetUIDelegate(c.type);
        // This must stop the test on null, because typeid of a dereferenced null pointer throws
        // std::bad_typeid.
        ASSERT_NE(delegate, nullptr) << "type " << c.type;
        // typeid yields the object's dynamic class, so the match is exact: a delegate derived from
        // the expected class would fail here, though a dynamic_cast would accept it.
        EXPECT_EQ(std::type_index(typeid(*delegate)), c.delegate) << "type " << c.type;
    }
    // The line and scroll-bar types differ by their orientation only.
    const struct
    {
        int type;
        UOrientation orientation;
    } oriented[] = {{18, Vertical}, {19, Horizontal}, {53, Vertical}, {54, Horizontal}};
    for (const auto& o : oriented)
    {
        UAbstractUIDelegate* delegate = UUIManager::Instance()->GetWidgetUIDelegate(o.type);
        // dynamic_cast of a null pointer gives null, so a missing delegate ends in the failure
        // branch below instead of a crash.
        if (auto* line = dynamic_cast<ULineUIDelegate*>(delegate))
            EXPECT_EQ(line->GetOrientation(), o.orientation) << "type " << o.type;
        else if (auto* bar = dynamic_cast<UScrollBarUIDel*>(delegate))
            EXPECT_EQ(bar->GetOrientation(), o.orientation) << "type " << o.type;
        else
            ADD_FAILURE() << "type " << o.type << " has no oriented delegate";
    }
}

TEST(ArchitectureTest, TheFunctionItemsRouteTheLogicalPanelsEvents)
{
    // Rows are checked field by field because some differ in one value only: 0x8003 and 0x801D
    // share type 1, destination 0x1001003 and message 0x1000003, and only wParam, 0 against 1,
    // separates them.
    const struct
    {
        int funcId;
        int type;
        int destId;
        int msgIn;
        int wParam;
    } items[] = {
        {0x8003, 1, 0x1001003, 0x1000003, 0}, {0x801D, 1, 0x1001003, 0x1000003, 1},
        {0x800D, 1, 0x1001003, 0x1000004, 0}, {0x8004, 2, 0x100100A, 0x1001036, 0},
        {0x8005, 2, 0x100100A, 0x1001035, 0}, {0x8006, 2, 0x100100A, 0x1001038, 0},
        {0x8007, 2, 0x100100A, 0x100103A, 0}, {0x8008, 2, 0x100100A, 0x1001039, 0},
        {0x8009, 2, 0x100100A, 0x100103C, 0}, {0x800C, 3, 0x100100A, 0x1001034, 0},
        {0x801C, 2, 0x100100B, 0x100103E, 0},
    };
    for (const auto& expected : items)
    {
        const UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(expected.funcId);
        EXPECT_EQ(item.GetFuncId(), expected.funcId);
        // std::hex affects the failure message only, printing the id as the table writes it.
        EXPECT_EQ(item.GetType(), expected.type) << std::hex << expected.funcId;
        EXPECT_EQ(item.GetDestId(), expected.destId) << std::hex << expected.funcId;
        EXPECT_EQ(item.GetMsgIn(), expected.msgIn) << std::hex << expected.funcId;
        EXPECT_EQ(item.GetMsgWp(), expected.wParam) << std::hex << expected.funcId;
        // The fields without a table column hold the same value for all the listed items.
        EXPECT_EQ(item.GetStyle(), 0);
        EXPECT_EQ(item.GetMsgOut(), 0);
        EXPECT_EQ(item.GetMsgLp(), 0);
        EXPECT_FALSE(item.GetIsFuncItem());
        // The disabled state is asked of the library by id, not read from the copied item.
        EXPECT_FALSE(UFuncLibrary::GetInstance()->IsDisabled(expected.funcId)) << std::hex << expected.funcId;
    }
    // The terminating item is no function.
    EXPECT_EQ(UFuncLibrary::GetInstance()->GetFuncItem(0x8000).GetFuncId(), -10);
}

TEST(ArchitectureTest, TheFixedColoursWinInGroupsOneAndTwoOnly)
{
    UColorRoleLib* colours = UColorRoleLib::Instance();
    // The file's role reaches group 0; groups 1 and 2 keep their overrides.
    EXPECT_EQ(colours->GetColorGroup(0)->GetSysColor(UString("COLOR_MAIN_LIGHT")), 0x123456u);
    // This loop takes its expected values from the architecture's own table, so it would follow an
    // edit there. The literal values after it pin one role independently.
    for (const auto& entry : UVelmoraArchitectureDefault::kColourOverrides)
    {
        EXPECT_EQ(colours->GetColorGroup(1)->GetSysColor(UString(entry.role)), entry.group1) << entry.role;
        EXPECT_EQ(colours->GetColorGroup(2)->GetSysColor(UString(entry.role)), entry.group2) << entry.role;
    }
    EXPECT_EQ(colours->GetColorGroup(1)->GetSysColor(UString("COLOR_MAIN_LIGHT")), 0x4C4E84u);
    EXPECT_EQ(colours->GetColorGroup(2)->GetSysColor(UString("COLOR_MAIN_LIGHT")), 0x3A5977u);
    // PanelBack is the same in all three groups, which shows that an override replaces single
    // roles and leaves the rest of a group alone.
    for (int group = 0; group < 3; ++group)
        EXPECT_EQ(colours->GetColorGroup(group)->GetSysColor(UString("PanelBack")), 0x112233u) << group;
    // System drawing uses group 0 and image drawing group 1, so COLOR_MAIN_LIGHT reads 0x123456
    // through the first and 0x4C4E84 through the second.
    EXPECT_EQ(RudevUrudev::GetSysColorGroup(), colours->GetColorGroup(0));
    EXPECT_EQ(RudevUrudev::GetImgColorGroup(), colours->GetColorGroup(1));
}

TEST(ArchitectureTest, InitAgainReplacesTheDelegatesAndResetsEveryFunctionState)
{
    UVelmoraArchitectureDefault* architecture = Architecture();
    ASSERT_NE(architecture, nullptr);
    // Only the address is used later. Init replaces this delegate, so nothing may be read through
    // the pointer afterwards.
    UAbstractUIDelegate* before = UUIManager::Instance()->GetWidgetUIDelegate(2);
    // The state must really be set first; otherwise finding it unchecked after Init would prove
    // nothing.
    ASSERT_TRUE(UFuncLibrary::GetInstance()->SetFuncState(0x8005, FUNC_STATE_CHECKED, true));
    EXPECT_TRUE(UFuncLibrary::GetInstance()->IsChecked(0x8005));

    architecture->Init();
    UAbstractUIDelegate* after = UUIManager::Instance()->GetWidgetUIDelegate(2);
    EXPECT_NE(after, before);
    ASSERT_NE(after, nullptr);
    // Binding the reference dereferences the pointer, so it has to follow the null check.
    const UAbstractUIDelegate& installed = *after;
    EXPECT_EQ(std::type_index(typeid(installed)), std::type_index(typeid(UWidgetUIDelegate)));
    // Every state byte starts again from the installed state.
    EXPECT_FALSE(UFuncLibrary::GetInstance()->IsChecked(0x8005));
    // The whole state is compared here, not just the checked flag. The destination on the next
    // line matches the routing table's row for 0x8005, so the item was installed again and not
    // merely emptied.
    EXPECT_EQ(UFuncLibrary::GetInstance()->GetFuncItem(0x8005).GetState(), FUNC_STATE_OFF);
    EXPECT_EQ(UFuncLibrary::GetInstance()->GetFuncItem(0x8005).GetDestId(), 0x100100A);
}
} // namespace
