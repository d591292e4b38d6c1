/*
 * Shows the box's text in one of two children: a label while input is disabled, an edit field
 * while it is enabled. InputEnable swaps them and carries the text across, so the new child is
 * filled before the old one is deleted. The arrow button is registered as a follower, and
 * GetFollowWidgetDisplayData derives the font, colour and state from whichever child is there. The
 * drop-down list is not a child of the box but is placed on a screen or its topmost layer.
 */
#include "UMXComboBox.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UAbstractUIDelegate.h"
#include "UClickNodeT.h"
#include "UComboBoxLabel.h"
#include "UCtrlAbstractFactory.h"
#include "UDelegateOnceValues.h"
#include "UEditText.h"
#include "UException.h"
#include "UFollowWidgetDisplayData.h"
#include "UID.h"
#include "UMXPopupListView.h"
#include "UPoint.h"

namespace
{
constexpr int kMainScreenId = 0x1001001;

int NodeMargin()
{
    return UDelegateOnceValues::Instance()->LayoutInt("ComboBoxClickNodeTMargin");
}
} // namespace

UMXComboBox::UMXComboBox(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory)
    : UComboBox(parent, id, x, y, width, height, factory)
{
    SetClipImgName("RectGenerator_Pic");
    const int nodeWidth = GetClickNode() != nullptr ? GetClickNode()->GetWidth() : GetClickNodeWidth();
    // The label gets what the button and the margin leave: a box 200 wide with a button of 30 and
    // a margin of 5 has a label of 165. Called from a constructor, this runs the CreateLabel of
    // this class even when a derived box is being built.
    CreateLabel(0, 0, static_cast<short>(width - nodeWidth - NodeMargin()), height, nullptr);
    if (UClickNodeT* node = GetClickNode())
    {
        node->SetClipImgName("RectGenerator_Pic");
        node->SetTransparentToParent(true);
        node->SetForcePaintBackGround(true);
        AddFollowDisplayWidget(node);
    }
}

UMXComboBox::~UMXComboBox() = default;

void UMXComboBox::CreateLabel(short x, short y, short w, short h, const char* caption)
{
    // Any earlier label goes first, so the call replaces the label and does not add a second one.
    DeleteLabel();
    auto* label = new UComboBoxLabel(this, -2, x, y, w, h);
    SetLabelPointer(label);
    ZUF_ASSERT(GetTextFont());
    if (GetTextFont() != nullptr)
    {
        label->SetTextFont(GetTextFont());
    }
    label->SetTransparentToParent(true);
    label->SetTextVMargin(5);
    label->SetTextAlign(Align_Left, static_cast<UTextVAlign>(2));
    label->SetUiStyle(GetUIStyleType());
    label->SetCaption(caption != nullptr ? caption : "");
    label->Show();
}

void UMXComboBox::InputEnable(bool enable)
{
    if (enable == IsInputEnabled())
    {
        return;
    }
    SetInputEnabledFlag(enable);
    const int nodeWidth = GetClickNode() != nullptr ? GetClickNode()->GetWidth() : GetClickNodeWidth();
    const auto captionWidth = static_cast<short>(GetWidth() - nodeWidth - NodeMargin());
    if (!enable)
    {
        if (GetLabel() == nullptr)
        {
            // The text comes from the edit field, so this must run before DeleteEditText below.
            // With no edit field the label starts empty.
            CreateLabel(0, 0, captionWidth, GetHeight(),
                        GetEditText() != nullptr ? GetEditText()->GetCaption() : nullptr);
        }
        if (IsVisible())
        {
            GetLabel()->Show();
        }
        DeleteEditText();
        Repaint();
        return;
    }
    UEditText* edit = GetEditText();
    // An edit field that already exists is kept and only set up again.
    if (edit == nullptr && GetFactory() != nullptr)
    {
        edit = GetFactory()->CreateEditText(this, -2, 0, 0, captionWidth, GetHeight());
        SetEditTextPointer(edit);
    }
    if (edit != nullptr)
    {
        ZUF_ASSERT(GetTextFont());
        if (GetTextFont() != nullptr)
        {
            edit->SetTextFont(GetTextFont());
        }
        edit->SetTransparentToParent(true);
        edit->SetTextHMargin(0, -1);
        // Takes over the label's text, which is why DeleteLabel comes only after this block; a
        // missing label or a null caption gives an empty text.
        edit->SetCaption(GetLabel() != nullptr && GetLabel()->GetCaption() != nullptr ? GetLabel()->GetCaption() : "");
        edit->LimitBytes(static_cast<short>(GetLimitBytes()));
        edit->SetUiStyle(GetUIStyleType());
        edit->PushToBottom();
        edit->RequestToBeFocus();
        if (IsVisible())
        {
            edit->Show();
        }
    }
    DeleteLabel();
    Repaint();
}

void UMXComboBox::CreateListView(short x, short y, short w, short h)
{
    UAbstractScreen* screen = BoxScreen();
    ZUF_ASSERT_MSG(screen != nullptr, "m_pScreen");
    if (screen == nullptr)
    {
        return;
    }
    UGraphObject* parent = screen == RudevUrudev::GetScreen() || screen->GetId() == kMainScreenId
                               ? screen->GetTopmostLayer()
                               : RudevUrudev::GetSecondScreen();
    const int id = UID::GetInstance()->GetNewGlobalID();
    // The list does not lie inside the box, so the box's position is added to the offsets: a box
    // at (100, 50) with x 0 and y 30 puts the list at (100, 80).
    auto* list = new UMXPopupListView(parent, id, static_cast<short>(GetPosi()->GetX() + x),
                                      static_cast<short>(GetPosi()->GetY() + y), w, h, GetFactory(), 4, -1,
                                      nullptr);
    UID::GetInstance()->RegisterID(id, list);
    SetListPointer(list);
    SetUpList(list);
}

UFollowWidgetDisplayData UMXComboBox::GetFollowWidgetDisplayData()
{
    UFollowWidgetDisplayData data;
    const char* caption = GetCaption();
    const bool empty = caption == nullptr || *caption == '\0';
    // The label is asked first and the edit field only without it. With neither, the data goes
    // back as constructed.
    if (UComboBoxLabel* label = GetLabel())
    {
        if (UAbstractUIDelegate* delegate = label->GetUIDelegate())
        {
            data.SetFontColor(delegate->GetFontColor(label));
        }
        data.SetWidgetState(label->GetWidgetState());
        data.SetFontName(UString(empty ? "MXLabelTextBig" : "MXLabelTextSmall"));
    }
    else if (UEditText* edit = GetEditText())
    {
        if (UAbstractUIDelegate* delegate = edit->GetUIDelegate())
        {
            data.SetFontColor(delegate->GetFontColor(edit));
        }
        const UWidgetState state = edit->GetWidgetState();
        data.SetWidgetState(state);
        // An active edit field takes the small font even while empty; the big one is left for an
        // empty field that is not active.
        data.SetFontName(UString(!empty || state == STATE_ACTIVE ? "MXLabelTextSmall" : "MXLabelTextBig"));
    }
    return data;
}
