#include "UGroupBox.h"

#include "RudevUrudev.h"
#include "UFocusExchangeStrategy.h"
#include "ULabel.h"
#include "ULayoutInfoFileParser.h"
#include "UZufGuiConfigManager.h"

#include <algorithm>

namespace
{
// The smallest inset of the title from the box's left edge.
constexpr int kGroupTitleMinInset = 5;
// Room the child mail queue keeps for the radio buttons' reports.
constexpr int kGroupMailQueueSize = 32;
constexpr int kGroupCornerRadius = 20;

int GroupLabelMargin()
{
    return UZufGuiConfigManager::GetLayoutInfoFile()->GetKeyValue("GroupBox_Label_Margin", 0);
}
} // namespace

UGroupBox::UGroupBox(UObject* parent, int id, short x, short y, short width, short height,
                     UCtrlAbstractFactory* factory)
    : UWidget(parent, id, x, y, width, height),
      m_pTitleLabel(nullptr),
      m_pFactory(factory != nullptr ? factory : RudevUrudev::GetDlgCtrlFactory()),
      m_bRadioCanBeCancelled(false)
{
    InitFocus();
    SetFocusExchangeStrategy(UFocusExchangeByIndex::Instance());
    SetCanBeFocusTerminal(false);
    CreateChildMailQueue(kGroupMailQueueSize);
    SetBorderStyle(3, 1);
    SetCornerSpec(kGroupCornerRadius, 0);
    SetCornerEnable(MaxCornerDirectionNum, true);
    InitMouseTransparent(true);
}

UGroupBox::~UGroupBox() = default;

UWidget::UWidgetState UGroupBox::GetWidgetState()
{
    return IsDisabled() ? STATE_DISABLE : STATE_NORMAL;
}

void UGroupBox::SetCornerEnable(UCornerDirection dir, bool enable)
{
    UWidget::SetCornerEnable(dir, enable);
    ReLayoutTitle();
}

void UGroupBox::SetCornerEnable(bool enable)
{
    UWidget::SetCornerEnable(enable);
    ReLayoutTitle();
}

void UGroupBox::SetCornerSpec(int long_radius, int short_radius)
{
    UWidget::SetCornerSpec(long_radius, short_radius);
    ReLayoutTitle();
}

int UGroupBox::TitleInset() const
{
    return HasCorner() ? std::max(GetCornerLongRadius(), kGroupTitleMinInset) : kGroupTitleMinInset;
}

void UGroupBox::SetCaption(const char* caption)
{
    SetCaption(UString(caption != nullptr ? caption : ""));
}

void UGroupBox::SetCaption(const UString& caption)
{
    const int a = TitleInset();
    if (m_pTitleLabel == nullptr)
    {
        // The title is an ordinary label child; the box's factory is kept
        // for the controls that build through it.
        m_pTitleLabel = new ULabel(this, 0, static_cast<short>(a), 0, 0, 0);
        m_pTitleLabel->SetTextAlign(Align_HCenter, Align_VCenter);
        m_pTitleLabel->SetPasteImgName("GroupBox_Label", STATE_MAX);
        m_pTitleLabel->SetTextFont("GroupBoxTitle");
    }
    m_pTitleLabel->SetCaption(caption);
    const int width = std::min(GetWidth() - 2 * a - kGroupTitleMinInset,
                               m_pTitleLabel->CaptionWidth() + 2 * GroupLabelMargin());
    m_pTitleLabel->SetWidth(static_cast<short>(width));
    m_pTitleLabel->SetHeight(static_cast<short>(m_pTitleLabel->CaptionHeight() * sRatioToCaptionH));
}

void UGroupBox::ReLayoutTitle()
{
    if (m_pTitleLabel == nullptr || m_pTitleLabel->GetCaptionImp().IsEmpty())
        return;
    const int tw = m_pTitleLabel->CaptionWidth();
    const int th = m_pTitleLabel->CaptionHeight();
    const int x = HasCorner() ? std::max(kGroupTitleMinInset, GetCornerLongRadius() + th / 2) : 0;
    m_pTitleLabel->SetPosi(static_cast<short>(x), 0);
    m_pTitleLabel->SetWidth(static_cast<short>(std::min(GetWidth() - kGroupTitleMinInset, tw + 2 * GroupLabelMargin())));
    m_pTitleLabel->SetHeight(static_cast<short>(th * sRatioToCaptionH));
}

URect UGroupBox::GetTitleRect()
{
    if (m_pTitleLabel == nullptr)
        return URect();
    UPoint p;
    m_pTitleLabel->GetRelativePosi(p);
    return URect(p.GetX(), p.GetY(), p.GetX() + m_pTitleLabel->GetWidth(), p.GetY() + m_pTitleLabel->GetHeight());
}

void UGroupBox::SetTitleVisible(bool visible)
{
    if (m_pTitleLabel == nullptr)
        return;
    m_pTitleLabel->SetCanBeVisible(visible);
    if (visible)
        m_pTitleLabel->Show();
    else
        m_pTitleLabel->Hide();
}
