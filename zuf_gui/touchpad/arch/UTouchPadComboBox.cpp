/*
 * Turns the general combo box into its touch-panel form by replacing the label, changing the drop
 * button's images and opening its own kind of list. The constructor does the first two once the
 * base class is built. CreateListView makes the list and hands it to the base class, and
 * AutoAdjustListPosi later places it against the box.
 */
#include "UTouchPadComboBox.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UClickNodeT.h"
#include "UException.h"
#include "UID.h"
#include "UImageInfoFileParser.h"
#include "ULayoutInfoFile.h"
#include "UPoint.h"
#include "UTouchPadComboBoxLabel.h"
#include "UTouchpadPopupListView.h"
#include "UZufGuiConfigManager.h"

#include <algorithm>

namespace
{
constexpr int kMostCornerRadius = 10;

// Runs while the base class arguments are being built, so the base constructor already gets the
// touch-panel factory when the caller passes null.
UCtrlAbstractFactory* TouchFactoryOr(UCtrlAbstractFactory* factory)
{
    return factory != nullptr ? factory : RudevUrudev::GetCtrlFactory(CtrlFactory_Touchpad);
}

// Without an image info file the name is empty.
UString ComboImageName(const char* key)
{
    UImageInfoFileParser* images = UZufGuiConfigManager::GetImageInfoFile();
    return images != nullptr ? images->GetImageName(key) : UString();
}
} // namespace

UTouchPadComboBox::UTouchPadComboBox(UObject* parent, int id, int x, int y, int width, int height,
                                     UCtrlAbstractFactory* factory)
    : UMXComboBox(parent, id, static_cast<short>(x), static_cast<short>(y), static_cast<short>(width),
                  static_cast<short>(height), TouchFactoryOr(factory))
{
    // The font has to be set before the label is made, because CreateTouchLabel copies it from the
    // box.
    SetTextFont("TouchPadComboBox");
    CreateTouchLabel();
    DressDropButton();
}

UTouchPadComboBox::~UTouchPadComboBox() = default;

void UTouchPadComboBox::CreateTouchLabel()
{
    // The present label is removed first, so that the box is left with one label, the new one.
    DeleteLabel();
    ULayoutInfoFile* layout = ULayoutInfoFile::GetInstance();
    // Leaves room for the drop button and its margin: a box 200 wide with 30 and 4 in the layout
    // gets a label of 166.
    const int w = GetWidth() - layout->GetKeyValue("ComboBoxClickNodeWidth") - layout->GetKeyValue("ComboBoxClickNodeTMargin");
    auto* label = new UTouchPadComboBoxLabel(this, -2, 0, 0, static_cast<short>(w), GetHeight());
    SetLabelPointer(label);
    if (GetTextFont() == nullptr)
        UException::Assert("GetTextFont()", "", __FILE__, __LINE__);
    else
        label->SetTextFont(GetTextFont());
    // Corners 0 and 2 follow the box's own setting, while 1 and 3 are always off.
    label->SetCornerEnable(static_cast<UCornerDirection>(0), GetCornerEnable(static_cast<UCornerDirection>(0)));
    label->SetCornerEnable(static_cast<UCornerDirection>(2), GetCornerEnable(static_cast<UCornerDirection>(2)));
    label->SetCornerEnable(static_cast<UCornerDirection>(1), false);
    label->SetCornerEnable(static_cast<UCornerDirection>(3), false);
    label->SetTextAlign(Align_HCenter, Align_VCenter);
    label->SetTextHMargin(GetTextLeftMargin());
    label->SetTransparentToParent(true);
    // Half the shorter side, at most 10 and never negative: a label of 166 by 30 gives 15, cut to
    // 10; one 12 high gives 6.
    const int radius = std::max(std::min(std::min<int>(label->GetHeight(), label->GetWidth()) / 2, kMostCornerRadius), 0);
    label->SetCornerSpec(radius, radius);
    label->SetUiStyle(GetUIStyleType());
    label->SetCaption("");
    label->Show();
}

void UTouchPadComboBox::DressDropButton()
{
    UClickNodeT* node = GetClickNode();
    if (node == nullptr)
        return;
    const UString normal = ComboImageName("TouchPanel_ComboClick_Normal_Key");
    node->SetPasteImgName(normal.CStr(), STATE_NORMAL);
    // The float state shares the normal image, so hovering does not change the button's picture.
    node->SetPasteImgName(normal.CStr(), STATE_FLOAT);
    node->SetPasteImgName(ComboImageName("TouchPanel_ComboClick_Invalid_Key").CStr(), STATE_DISABLE);
    node->SetPasteImgName(ComboImageName("TouchPanel_ComboClick_Normal_Press_Key").CStr(), STATE_SINK);
    node->SetPasteImgName(ComboImageName("TouchPanel_ComboClick_Activated_Key").CStr(), STATE_ACTIVE);
    node->SetTransparentToParent(true);
    node->SetForcePaintBackGround(false);
}

void UTouchPadComboBox::CreateListView(short x, short y, short width, short height)
{
    UGraphObject* screen = GetScreen();
    const int id = UID::GetInstance()->GetNewGlobalID();
    // The list is a child of the screen, not of the box, so the box's position is added to the
    // offsets: a box at 100, 50 with offsets 0, 40 puts it at 100, 90.
    auto* list = new UTouchpadPopupListView(screen, id, GetPosi()->GetX() + x, GetPosi()->GetY() + y, width, height,
                                            GetFactory(), Callout_Top, 0, "");
    UID::GetInstance()->RegisterID(id, list);
    SetListPointer(list);
    SetUpList(list);
    list->SetScrollBeNeedSpace(false);
}

void UTouchPadComboBox::AutoAdjustListPosi()
{
    UPopupListviewEx* list = GetList();
    if (list == nullptr)
        return;
    const UAbstractScreen* second = RudevUrudev::GetSecondScreen();
    if (second != nullptr)
    {
        // The size is only checked, not reduced. Without a second screen the checks are skipped
        // and the list is still placed.
        if (list->GetRealWidth() > second->GetWidth())
            UException::Assert("w <= second screen width", "", __FILE__, __LINE__);
        if (list->GetRealHeight() > second->GetHeight())
            UException::Assert("h <= second screen height", "", __FILE__, __LINE__);
    }
    UPoint delta(0, 0);
    list->MoveByTarget(this, &delta);
}
