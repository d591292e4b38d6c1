/*
 * Fills the framework's process-wide registries with fonts, control and image factories, colours,
 * UI delegates and function items. Two constant tables drive the bulk of it: one pairs widget
 * types with delegate makers, the other is expanded into the item array the function library works
 * on. Init runs the whole sequence, while InitStandardSoftware followed by InitUltrasoundSoftware
 * runs the same steps in two halves. The DICOM module guard is independent of these steps and
 * follows the object's construction and destruction.
 */
#include "UVelmoraArchitectureDefault.h"

#include "RudevUrudev.h"
#include "UAbstractUIDelegate.h"
#include "UBorderProperty.h"
#include "UColorRoleLib.h"
#include "UEnvironmentConfig.h"
#include "UException.h"
#include "UFontManager.h"
#include "UFuncLibrary.h"
#include "UImageFactoryMng.h"
#include "UPhotoImageFactory.h"
#include "UUIFontGroup.h"
#include "UUIManager.h"
#include "UUltraCtrlFactory4Dlg.h"
#include "UUltraCtrlFactory4Img.h"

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

#include <iterator>

namespace
{
// One widget type and the maker of its delegate.
struct DelegateEntry
{
    // The key the delegate is registered under; the numbers follow no order in the table, so a new
    // entry needs one not yet used there.
    int type;
    // A maker rather than an object, so nothing is constructed until InitUIManager walks the
    // table.
    UAbstractUIDelegate* (*make)();
};

// Gives every default-constructible delegate class the same plain function signature, so that one
// table can hold them all. Each call returns a new object that the caller must pass on.
template <class Delegate>
UAbstractUIDelegate* Make()
{
    return new Delegate;
}

// The orientation is a template argument because the table's function pointers take none. One
// class can thus serve two types: 19 makes a horizontal line delegate and 18 a vertical one, while
// for scroll bars 53 is vertical and 54 horizontal.
template <class Delegate, UOrientation orientation>
UAbstractUIDelegate* MakeOriented()
{
    return new Delegate(orientation);
}

// In the order the delegates are registered.
const DelegateEntry kDelegates[] = {
    {2, &Make<UWidgetUIDelegate>},
    {7, &Make<UColorChangableWidgetUIDel>},
    {8, &Make<UButtonUIDelegate>},
    {59, &Make<UButtonWithPtnUIDel>},
    {43, &Make<UToolButtonUIDel>},
    {48, &Make<UCursorToolButtonUIDel>},
    {66, &Make<UToolBarUIDel>},
    {65, &Make<UHelpBarUIDel>},
    {13, &Make<UDialogUIDelegate>},
    {14, &Make<UDialogTitleUIDelegate>},
    {15, &Make<UMessageDialogUIdel>},
    {19, &MakeOriented<ULineUIDelegate, Horizontal>},
    {18, &MakeOriented<ULineUIDelegate, Vertical>},
    {9, &Make<UEditTextUIDelegate>},
    {21, &Make<UEditBoxUIDel>},
    {64, &Make<UFormatEditTextUIDel>},
    {17, &Make<UProgressCtrlUIDelegate>},
    {24, &Make<ULabelUIDel>},
    {30, &Make<UCheckBoxUIDel>},
    {31, &Make<URadioButtonUIDel>},
    {32, &Make<UItemUIDel>},
    {52, &Make<UPanelCtrlUIDel>},
    {69, &Make<UTimeEditCtrlUIDel>},
    {70, &Make<UUpDownUIdel>},
    {71, &Make<USpinBoxUIDel>},
    {73, &Make<ULeftRightUIDel>},
    {68, &Make<UComboBoxLabelUIDel>},
    {63, &Make<UClickNodeTUIDel>},
    {4, &Make<UComboBoxUIDel>},
    {29, &Make<UGroupBoxUIDel>},
    {27, &Make<UPageTabUIDel>},
    {49, &Make<UPageUIDel>},
    {42, &Make<UPageCtrlUIDel>},
    {53, &MakeOriented<UScrollBarUIDel, Vertical>},
    {54, &MakeOriented<UScrollBarUIDel, Horizontal>},
    {62, &Make<USlideBlockUIDel>},
    {11, &Make<UTableUIDel>},
    {20, &Make<UListViewUIDel>},
    {90, &Make<UPopUpListViewUIDel>},
    {55, &Make<UTreeViewUIdel>},
    {56, &Make<UNewTreeViewUIDel>},
    {12, &Make<UTableViewUIDel>},
    {60, &Make<UHeadButtonUIDel>},
    {3, &Make<UViewHeaderUIdel>},
    {16, &Make<UPictureUIDel>},
    {26, &Make<UMultiTextUIDel>},
    {23, &Make<UCalendarUIDel>},
    {33, &Make<UMenuItemElemUIdel>},
    {34, &Make<UMenuPageItemUIDel>},
    {35, &Make<UMenuCmdSelectableItemUIDel>},
    {36, &Make<UMenuSelectableTitleUIDel>},
    {37, &Make<UCascadingMenuUIDel>},
    {38, &Make<UMenuParamItemUIDel>},
    {39, &Make<UMenuSelectableParamItemUIDel>},
    {40, &Make<UMenuStaticItemUIDel>},
    {41, &Make<USingleSelectedMenuCellUIDel>},
};
// Adding or removing an entry means changing this number too. It checks the count only, so a type
// entered twice would still compile.
static_assert(std::size(kDelegates) == 56, "one delegate for each of the 56 widget types");

constexpr int kInputMethodManager = 0x1001003;
constexpr int kMouseRes = 0x100100A;

// (function id, type, destination, input message, wParam) of the function
// items; every other field is zero or empty.
struct FuncRow
{
    int funcId;
    int type;
    int destId;
    int msgIn;
    // Tells apart rows that share a message: 0x8003 and 0x801D both use 0x1000003, with 0 and 1
    // here.
    int wParam;
};
constexpr FuncRow kFuncRows[] = {
    {0x8003, 1, kInputMethodManager, 0x1000003, 0},
    {0x801D, 1, kInputMethodManager, 0x1000003, 1},
    {0x800D, 1, kInputMethodManager, 0x1000004, 0},
    {0x8004, 2, kMouseRes, 0x1001036, 0}, // left button up
    {0x8005, 2, kMouseRes, 0x1001035, 0}, // left button down
    {0x8006, 2, kMouseRes, 0x1001038, 0}, // left double click
    {0x8007, 2, kMouseRes, 0x100103A, 0}, // right button up
    {0x8008, 2, kMouseRes, 0x1001039, 0}, // right button down
    {0x8009, 2, kMouseRes, 0x100103C, 0}, // right double click
    {0x800C, 3, kMouseRes, 0x1001034, 0}, // mouse move
    {0x801C, 2, 0x100100B, 0x100103E, 0}, // left long press
};
// The copy loop, the state array and the count given to the library all use kFuncItemCount, so a
// new row must raise that constant in the header as well.
static_assert(std::size(kFuncRows) == UVelmoraArchitectureDefault::kFuncItemCount);

// The table the function library keeps pointers into: built once per
// process, followed by the terminating item.
UStaticFuncItem* FuncTable()
{
    // A function-local static is initialised once, even with several threads calling. The array is
    // never deleted, so pointers into it stay valid until the process ends.
    static UStaticFuncItem* table = [] {
        // One item more than the rows, for the terminator; the empty braces value-initialise the
        // fields that the loop does not set.
        auto* items = new UStaticFuncItem[UVelmoraArchitectureDefault::kFuncItemCount + 1]{};
        for (int i = 0; i < UVelmoraArchitectureDefault::kFuncItemCount; ++i)
        {
            const FuncRow& row = kFuncRows[i];
            items[i].funcId = row.funcId;
            items[i].type = row.type;
            items[i].destId = row.destId;
            items[i].msgIn = row.msgIn;
            items[i].msgWp = row.wParam;
        }
        // The terminator sits at index 11, right behind rows 0 to 10, and is not included in the
        // count passed to Initiate.
        items[UVelmoraArchitectureDefault::kFuncItemCount].funcId = -10;
        items[UVelmoraArchitectureDefault::kFuncItemCount].type = 11;
        return items;
    }();
    return table;
}

// One state byte per function item, without one for the terminator. Static storage starts it at
// zero and keeps it alive as long as the table it accompanies.
unsigned char s_FuncStates[UVelmoraArchitectureDefault::kFuncItemCount];
} // namespace

UVelmoraArchitectureDefault::UVelmoraArchitectureDefault(UObject* parent) : UBaseZuvavirArchitecture(parent)
{
    // Started on construction, so the library is up before any of the Init methods can be called
    // on this object.
    m_DcmModuleGuard.Startup();
}

UVelmoraArchitectureDefault::~UVelmoraArchitectureDefault()
{
    // Runs before the guard member and the base class are destroyed.
    m_DcmModuleGuard.Shutdown();
}

// Does the work of both halves below, so a program calls either this or the two halves. Doing both
// would repeat every step and make a second set of image factories and delegates.
void UVelmoraArchitectureDefault::Init()
{
    InitSysFont();
    CreateCtrlFactories();
    InitImageFactoryManager();
    InitUIManager();
    InitFuncLibrary();
}

// The first half: fonts and factories only. Colours, delegates and function items are not set up
// until InitUltrasoundSoftware runs.
void UVelmoraArchitectureDefault::InitStandardSoftware()
{
    InitSysFont();
    CreateCtrlFactories();
    InitImageFactoryManager();
}

void UVelmoraArchitectureDefault::InitUltrasoundSoftware()
{
    InitUIManager();
    InitFuncLibrary();
}

// Only the font step depends on the language here, so this repeats that step alone, reading the
// current local language again.
void UVelmoraArchitectureDefault::CreateLocale()
{
    InitSysFont();
}

void UVelmoraArchitectureDefault::CreateCtrlFactories()
{
    RudevUrudev::SetDlgCtrlFactory(UUltraCtrlFactory4Dlg::Instance());
    RudevUrudev::SetImgCtrlFactory(UUltraCtrlFactory4Img::Instance());
}

void UVelmoraArchitectureDefault::InitSysFont()
{
    const char* font_path = UEnvironmentConfig::GetInstance()->GetLocation("font", true);
    // Should execution continue past the assertion, the call below still gets an empty path
    // instead of a null pointer.
    ZUF_ASSERT(font_path);
    const auto language = static_cast<ULocale::LANGUAGE>(RudevUrudev::GetLocalLanguage());
    UUIFontGroup::Instance()->InitFontDir(font_path != nullptr ? font_path : "", language);
    // Without a system font manager only the font group is initialised, and the rest of the step
    // is skipped.
    if (UFontManager* fonts = RudevUrudev::GetSystemFontMgr(); fonts != nullptr)
    {
        fonts->SetLanguage(language);
        fonts->InstallFont("System", RudevUrudev::GetSystemFont(), false);
    }
}

void UVelmoraArchitectureDefault::InitImageFactoryManager()
{
    // Each key gets a factory object of its own, though both are of the same class. No pointer to
    // them is kept here.
    UImageFactoryMng::GetInstance()->AddFuncItem("BMP", new UPhotoImageFactory);
    UImageFactoryMng::GetInstance()->AddFuncItem("JPG", new UPhotoImageFactory);
}

// The order decides which colours win: the file is loaded first, the fixed overrides replace its
// values, and only then are the groups handed to RudevUrudev.
void UVelmoraArchitectureDefault::InitColorRoleLib()
{
    UColorRoleLib* colours = UColorRoleLib::Instance();
    // A missing or unreadable file leaves the built-in colours.
    if (const char* path = UEnvironmentConfig::GetInstance()->GetLocation("ColorRoleLib", true); path != nullptr)
        colours->LoadColorRoleFile(path);
    // Whatever the file gave for COLOR_MAIN_LIGHT, for instance, group 1 ends with 0x4C4E84 and
    // group 2 with 0x3A5977. Roles not listed keep the value they had after loading.
    for (const ColourOverride& entry : kColourOverrides)
    {
        colours->ResetColorRole(1, UString(entry.role), entry.group1);
        colours->ResetColorRole(2, UString(entry.role), entry.group2);
    }
    RudevUrudev::SetSysColorGroup(colours->GetColorGroup(0));
    RudevUrudev::SetImgColorGroup(colours->GetColorGroup(1));
}

void UVelmoraArchitectureDefault::InitUIManager()
{
    // Colours come before the delegates, so both colour groups are already in place when the first
    // delegate is constructed.
    InitColorRoleLib();
    RudevUrudev::SetSysColorGroup(UColorRoleLib::Instance()->GetColorGroup(0));
    RudevUrudev::SetImgColorGroup(UColorRoleLib::Instance()->GetColorGroup(1));
    // Every run constructs all 56 delegates anew and passes each pointer straight to the manager,
    // in table order.
    for (const DelegateEntry& entry : kDelegates)
        UUIManager::Instance()->RegisterUIDelegate(entry.type, entry.make());
}

void UVelmoraArchitectureDefault::InitFuncLibrary()
{
    // The count is 11 and covers the real items only. The table and the state bytes are passed as
    // pointers, and both last for the whole process.
    UFuncLibrary::GetInstance()->Initiate(kFuncItemCount, FuncTable(), s_FuncStates);
}
