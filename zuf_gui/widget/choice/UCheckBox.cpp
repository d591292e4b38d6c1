/*
 * Runs a two-state check box on top of a label. The checked flag and the disabled, focus and hover
 * flags pick a paint state, the state picks an image name, and that image becomes the label's
 * icon. The focus, hover and enable handlers call the base class first and RefreshIcon last, so
 * the icon is computed from the updated flags. User input changes the flag through SetChecked,
 * which also carries the value to a paired check box, while MailToggled reports it to the parent
 * as a separate step.
 */
#include "UCheckBox.h"

#include "UException.h"
#include "UFontDescriptor.h"
#include "UImage.h"
#include "UMessage.h"
#include "ULayoutInfoFileParser.h"
#include "UZufGuiConfigManager.h"

#include <iterator>

namespace
{
// The mail to the parent when the box toggles.
constexpr int kCheckBoxToggled = 0x1002001;
// The request to the parent on every mouse move over the box.
constexpr int kCheckBoxMouseMoved = 0x1002006;

// The image-information keys of the check images, by state.
constexpr UChoiceStateImages::Key kCheckImageKeys[] = {
    {UWidget::STATE_NORMAL, "Dialog_CheckBox_Unselected_Normal_Key"},
    {UWidget::STATE_DISABLE, "Dialog_CheckBox_Unselected_Invalid_Key"},
    {UWidget::STATE_FLOAT, "Dialog_CheckBox_Unselected_Float_Key"},
    {UWidget::STATE_NORMAL_SELECTED, "Dialog_CheckBox_Selected_Normal_Key"},
    {UWidget::STATE_FLOAT_SELECTED, "Dialog_CheckBox_Selected_Float_Key"},
    {UWidget::STATE_DISABLE_SELECTED, "Dialog_CheckBox_Selected_Invalid_Key"},
    {UWidget::STATE_FOCUS_SELECTED, "Dialog_CheckBox_Selected_Focus_Key"},
    {UWidget::STATE_FOCUS_UNSELECTED, "Dialog_CheckBox_Unselected_Focus_Key"},
};
} // namespace

UCheckBox::UCheckBox(UObject* parent, int id, short x, short y, short width, short height)
    : ULabel(parent, id, x, y, width, height),
      m_bChecked(false),
      m_bPressed(false),
      m_nTextInterval(static_cast<short>(
          UZufGuiConfigManager::GetLayoutInfoFile()->GetKeyValue("ZUF_CHECKBOX_TEXT_INTERVAL", 0))),
      m_eImageShowMode(Image_Left)
{
    // The names must be loaded before the first RefreshIcon, because NameOf returns null for every
    // state until then.
    m_Images.Load(kCheckImageKeys, std::size(kCheckImageKeys));
    RefreshIcon();
}

UCheckBox::~UCheckBox() = default;

UWidget::UWidgetState UCheckBox::GetWidgetState()
{
    return UChoiceStateImages::StateOf(m_bChecked, IsDisabled(), GetFocusState() != 0,
                                       GetHasMouse() || GetHeightLight());
}

const char* UCheckBox::GetStateImageName(int state) const
{
    return m_Images.NameOf(state);
}

void UCheckBox::SetChecked(bool checked)
{
    if (m_bChecked != checked)
    {
        m_bChecked = checked;
        RefreshIcon();
    }
    // The pairing below runs even when the value did not change, so a buddy that has drifted apart
    // is brought back in line.
    UWidget* buddy = GetBuddyWidget();
    // 30 is what GetType returns for this class, so the test is what makes the cast to UCheckBox
    // below valid.
    if (buddy == nullptr || buddy->GetType() != 30)
        return;
    // The mark stays on during the nested call. If two boxes are each other's buddy, the second
    // one finds the first already notified and does not call back, which ends the recursion after
    // one round.
    SetNotified(true);
    if (!buddy->IsNotified())
    {
        static_cast<UCheckBox*>(buddy)->SetChecked(checked);
        buddy->MailToParent(kCheckBoxToggled, static_cast<short>(m_bChecked ? 1 : 0),
                            reinterpret_cast<long long>(this));
    }
    SetNotified(false);
}

void UCheckBox::SetImageShowMode(Image_Show_Mode mode)
{
    m_eImageShowMode = mode;
    RefreshIcon();
}

void UCheckBox::RefreshIcon()
{
    AddImage(GetStateImageName(GetWidgetState()));
    const UImage* icon = GetImage();
    // Without an image the icon keeps its last position, since there is no size to place it by.
    if (icon == nullptr)
        return;
    // A box 20 high with an icon 14 high puts the icon at 3; an icon taller than the box gets a
    // negative offset.
    const short centred = static_cast<short>((GetHeight() - icon->Height()) / 2);
    switch (m_eImageShowMode)
    {
    case Image_Left: SetIconPosi(GetIconPosi().GetX(), centred); break;
    case Image_Right:
        // A box 100 wide with an interval of 4 and an icon 16 wide puts the icon at x 80.
        SetIconPosi(static_cast<short>(GetWidth() - m_nTextInterval - icon->Width()), centred);
        break;
    case Caption_Top: SetIconPosi(0, static_cast<short>(icon->Height() + m_nTextInterval)); break;
    default: SetIconPosi(0, 0); break;
    }
}

UPoint UCheckBox::GetTextPosi(const UString&)
{
    const UImage* img_data = GetImage();
    ZUF_ASSERT(img_data);
    const int iw = img_data != nullptr ? img_data->Width() : 0;
    const int ih = img_data != nullptr ? img_data->Height() : 0;
    const int x0 = GetPosi()->GetX();
    const int y0 = GetPosi()->GetY();
    const UFontDescriptor* font = GetTextFont();
    const int glyph = font != nullptr ? font->MaxGlyphHeight() : 0;
    // The two halves are rounded separately: y0 50, height 21 and glyph height 12 give 50 + 10 - 6
    // = 54.
    const int centredY = y0 + GetHeight() / 2 - glyph / 2;
    int x = 0;
    int y = 0;
    switch (m_eImageShowMode)
    {
    case Image_Left:
        // The icon position is relative to the box, so the box's own x is added: 10 + 0 + 16 + 4 =
        // 30 for an icon 16 wide and an interval of 4.
        x = x0 + GetIconPosi().GetX() + iw + m_nTextInterval;
        y = centredY;
        break;
    case Image_Right:
        x = x0;
        y = centredY;
        break;
    case Caption_Below:
        x = x0;
        y = y0 + m_nTextInterval + ih;
        break;
    case Caption_Top:
        x = x0;
        y = y0;
        break;
    default: break;
    }
    return UPoint(static_cast<short>(x), static_cast<short>(y));
}

// Gives the width left beside the icon. With the image on the right its x is not subtracted,
// because that x is itself derived from the box width; the stacked modes put nothing beside the
// caption and use the label's answer.
int UCheckBox::UserAreaWidth()
{
    const UImage* icon = GetImage();
    const int iw = icon != nullptr ? icon->Width() : 0;
    switch (m_eImageShowMode)
    {
    case Image_Left: return GetWidth() - m_nTextInterval - GetIconPosi().GetX() - iw;
    case Image_Right: return GetWidth() - m_nTextInterval - iw;
    default: return ULabel::UserAreaWidth();
    }
}

void UCheckBox::Toggle()
{
    SetChecked(!m_bChecked);
    // Logged after SetChecked, so the text names the new state.
    LogUI(m_bChecked ? "Check" : "UnCheck");
}

// Sends the current flag as 1 or 0 with the box's own pointer, so it has to be called after the
// change.
void UCheckBox::MailToggled()
{
    MailToParent(kCheckBoxToggled, static_cast<short>(m_bChecked ? 1 : 0), reinterpret_cast<long long>(this));
}

void UCheckBox::ReceiveFocus(int type)
{
    ULabel::ReceiveFocus(type);
    RefreshIcon();
    Repaint();
}

void UCheckBox::LoseFocus()
{
    ULabel::LoseFocus();
    RefreshIcon();
    Repaint();
}

void UCheckBox::ProcessCharMsg(UMessage* msg)
{
    ZUF_ASSERT(GetFocusState());
    if (msg->Message != MSG_CHAR)
    {
        ULabel::ProcessCharMsg(msg);
        return;
    }
    switch (static_cast<uint32_t>(msg->LParam))
    {
    case ' ': Toggle(); break;
    case '+':
    case '=':
        // These keys set the value instead of flipping it: a second '+' leaves the box checked,
        // yet the mail and the log line go out again.
        SetChecked(true);
        MailToggled();
        LogUI("Check");
        break;
    case '-':
    case '_':
        SetChecked(false);
        MailToggled();
        LogUI("UnCheck");
        break;
    default: ULabel::ProcessCharMsg(msg); break;
    }
}

void UCheckBox::MouseMove(UMessage* msg)
{
    UGraphObject::MouseMove(msg);
    RequestToParent(kCheckBoxMouseMoved, 0, reinterpret_cast<long long>(this));
}

void UCheckBox::OnMouseIn(UMessage* msg)
{
    ULabel::OnMouseIn(msg);
    RefreshIcon();
}

void UCheckBox::OnMouseOut()
{
    // Leaving the box drops the press, so dragging out, coming back and releasing does not toggle.
    m_bPressed = false;
    ULabel::OnMouseOut();
    RefreshIcon();
}

void UCheckBox::MouseLBDown(UMessage* msg)
{
    // Set before the base handler, so IsSink already answers true while that handler runs.
    m_bPressed = true;
    ULabel::MouseLBDown(msg);
    RefreshIcon();
}

void UCheckBox::MouseLBUp(UMessage* msg)
{
    // StateOf tests disabled before focus and hover, so these two states cover every disabled
    // case.
    const UWidgetState state = GetWidgetState();
    if (state == STATE_DISABLE || state == STATE_DISABLE_SELECTED)
        return;
    if (m_bPressed)
    {
        Toggle();
        MailToggled();
    }
    m_bPressed = false;
    ULabel::MouseLBUp(msg);
    RefreshIcon();
}

void UCheckBox::SetEnable(bool enable)
{
    ULabel::SetEnable(enable);
    RefreshIcon();
}
