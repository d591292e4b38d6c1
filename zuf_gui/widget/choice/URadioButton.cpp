#include "URadioButton.h"

#include "UException.h"
#include "UFontDescriptor.h"
#include "UImage.h"
#include "UImageInfoFileParser.h"
#include "ULayoutInfoFileParser.h"
#include "UWidgetPrivate.h"
#include "UZufGuiConfigManager.h"

namespace
{
// The image-information keys of the radio images, by state.
struct RadioImageKey
{
    UWidget::UWidgetState state;
    const char* key;
};
constexpr RadioImageKey kRadioImageKeys[] = {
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
      m_pImageNames{},
      m_nTextInterval(static_cast<short>(
          UZufGuiConfigManager::GetLayoutInfoFile()->GetKeyValue("ZUF_RADIOBUTTON_TEXT_INTERVAL", 0)))
{
    UImageInfoFileParser* images = UZufGuiConfigManager::GetImageInfoFile();
    for (const RadioImageKey& entry : kRadioImageKeys)
    {
        const UString name = images->GetImageName(entry.key);
        if (!name.IsEmpty())
            UWidgetPrivate::ReplaceString(m_pImageNames[entry.state], name.CStr());
    }
    RefreshIcon();
}

URadioButton::~URadioButton()
{
    for (char*& name : m_pImageNames)
        delete[] name;
}

UWidget::UWidgetState URadioButton::GetWidgetState()
{
    const bool on = m_bSelected;
    if (IsDisabled())
        return on ? STATE_DISABLE_SELECTED : STATE_DISABLE;
    if (GetFocusState() != 0)
        return on ? STATE_FOCUS_SELECTED : STATE_FOCUS_UNSELECTED;
    if (GetHasMouse() || GetHeightLight())
        return on ? STATE_FLOAT_SELECTED : STATE_FLOAT;
    return on ? STATE_NORMAL_SELECTED : STATE_NORMAL;
}

const char* URadioButton::GetStateImageName(int state) const
{
    return state >= 0 && state < STATE_MAX ? m_pImageNames[state] : nullptr;
}

void URadioButton::SetSelected(bool selected)
{
    if (m_bSelected == selected)
        return;
    m_bSelected = selected;
    RefreshIcon();
}

void URadioButton::RefreshIcon()
{
    AddImage(GetStateImageName(GetWidgetState()));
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
    const int x = GetPosi()->GetX() + GetIconPosi().GetX() + iw + m_nTextInterval;
    const int y = GetPosi()->GetY() + (GetHeight() - glyph) / 2;
    return UPoint(static_cast<short>(x), static_cast<short>(y));
}

int URadioButton::UserAreaWidth()
{
    const UImage* icon = GetImage();
    const int iw = icon != nullptr ? icon->Width() : 0;
    return GetWidth() - m_nTextInterval - GetIconPosi().GetX() - iw;
}
