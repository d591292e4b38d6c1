/*
 * Runs one option of an exclusive choice as a label with an image per paint state. Input handlers
 * here never write the selected flag; it changes through SetSelected, and Accept lets a visitor
 * from the surrounding group reach the button. As the image depends on selection, enabling, focus
 * and hover, a handler that changes one of these refreshes the icon after the base class has done
 * its part.
 */
#include "URadioButton.h"

#include "UException.h"
#include "UFontDescriptor.h"
#include "UImage.h"
#include "UObjectVisitor.h"
#include "ULayoutInfoFileParser.h"
#include "UZufGuiConfigManager.h"

#include <iterator>

namespace
{
// The image-information keys of the radio images, by state.
constexpr UChoiceStateImages::Key kRadioImageKeys[] = {
    {UWidget::STATE_NORMAL, "Dialog_RadioButton_Unselected_Normal_Key"},
    {UWidget::STATE_DISABLE, "Dialog_RadioButton_Unselected_Invalid_Key"},
    {UWidget::STATE_FLOAT, "Dialog_RadioButton_Unselected_Float_Key"},
    {UWidget::STATE_NORMAL_SELECTED, "Dialog_RadioButton_Selected_Normal_Key"},
    {UWidget::STATE_FLOAT_SELECTED, "Dialog_RadioButton_Selected_Float_Key"},
    {UWidget::STATE_DISABLE_SELECTED, "Dialog_RadioButton_Selected_Invalid_Key"},
    {UWidget::STATE_FOCUS_SELECTED, "Dialog_RadioButton_Selected_Focus_Key"},
    {UWidget::STATE_FOCUS_UNSELECTED, "Dialog_RadioButton_Unselected_Focus_Key"},
};
} // namespace

URadioButton::URadioButton(UObject* parent, int id, short x, short y, short width, short height)
    : ULabel(parent, id, x, y, width, height),
      m_bPressed(false),
      m_bSelected(false),
      m_nTextInterval(static_cast<short>(
          UZufGuiConfigManager::GetLayoutInfoFile()->GetKeyValue("ZUF_RADIOBUTTON_TEXT_INTERVAL", 0)))
{
    // Loading comes first, since the refresh looks up its image name in this table.
    m_Images.Load(kRadioImageKeys, std::size(kRadioImageKeys));
    RefreshIcon();
}

URadioButton::~URadioButton() = default;

UWidget::UWidgetState URadioButton::GetWidgetState()
{
    return UChoiceStateImages::StateOf(m_bSelected, IsDisabled(), GetFocusState() != 0,
                                       GetHasMouse() || GetHeightLight());
}

const char* URadioButton::GetStateImageName(int state) const
{
    return m_Images.NameOf(state);
}

void URadioButton::SetSelected(bool selected)
{
    // Repeating the current value does no work, so a group can clear all its buttons cheaply.
    if (m_bSelected == selected)
        return;
    m_bSelected = selected;
    RefreshIcon();
}

void URadioButton::RefreshIcon()
{
    AddImage(GetStateImageName(GetWidgetState()));
    // With no image the icon position stays as it was; otherwise only y is recomputed.
    if (const UImage* icon = GetImage())
        SetIconPosi(GetIconPosi().GetX(), static_cast<short>((GetHeight() - icon->Height()) / 2));
}

UPoint URadioButton::GetTextPosi(const UString&)
{
    const UImage* img_data = GetImage();
    ZUF_ASSERT(img_data);
    const int iw = img_data != nullptr ? img_data->Width() : 0;
    const UFontDescriptor* font = GetTextFont();
    const int glyph = font != nullptr ? font->MaxGlyphHeight() : 0;
    // Box x 10, icon x 2, icon width 16 and interval 4 put the text at 32.
    const int x = GetPosi()->GetX() + GetIconPosi().GetX() + iw + m_nTextInterval;
    const int y = GetPosi()->GetY() + (GetHeight() - glyph) / 2;
    return UPoint(static_cast<short>(x), static_cast<short>(y));
}

int URadioButton::UserAreaWidth()
{
    const UImage* icon = GetImage();
    const int iw = icon != nullptr ? icon->Width() : 0;
    // What remains to the right of the icon and the interval: 100 - 4 - 2 - 16 = 78.
    return GetWidth() - m_nTextInterval - GetIconPosi().GetX() - iw;
}

void URadioButton::Accept(UObjectVisitor& visitor)
{
    // The visitor sees the button as a radio button first, then as whatever the label's Accept
    // presents.
    visitor.VisitURadioButton(this);
    ULabel::Accept(visitor);
}

void URadioButton::ReceiveFocus(int type)
{
    ULabel::ReceiveFocus(type);
    RefreshIcon();
}

void URadioButton::LoseFocus()
{
    ULabel::LoseFocus();
    RefreshIcon();
}

void URadioButton::OnMouseIn(UMessage* msg)
{
    ULabel::OnMouseIn(msg);
    RefreshIcon();
}

void URadioButton::OnMouseOut()
{
    // A release after leaving and re-entering no longer counts as a click.
    m_bPressed = false;
    ULabel::OnMouseOut();
    RefreshIcon();
}

void URadioButton::MouseLBDown(UMessage* msg)
{
    m_bPressed = true;
    ULabel::MouseLBDown(msg);
    RefreshIcon();
}

void URadioButton::MouseLBUp(UMessage* msg)
{
    // A release without a press on this button is dropped entirely; even the base handler does not
    // see it.
    if (!m_bPressed)
        return;
    // Cleared before the base handler, so code running inside it already finds the press ended.
    m_bPressed = false;
    RefreshIcon();
    ULabel::MouseLBUp(msg);
    // The base handler runs for a disabled button too; only the focus request and the log line are
    // held back.
    if (IsDisabled())
        return;
    RequestFocus();
    // Tested after the base handler and the focus request, so a selection made during them is
    // logged. A click on an already selected button that stays selected is logged as well.
    if (m_bSelected)
        LogUI("Radio Button Checked");
}

void URadioButton::SetEnable(bool enable)
{
    ULabel::SetEnable(enable);
    RefreshIcon();
}
