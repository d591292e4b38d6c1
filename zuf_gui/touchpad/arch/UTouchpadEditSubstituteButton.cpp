#include "UTouchpadEditSubstituteButton.h"

namespace
{
struct StateSuffix
{
    UWidget::UWidgetState state;
    const char* suffix;
};
constexpr StateSuffix kIconSuffixes[] = {
    {UWidget::STATE_NORMAL, "_Normal"},
    {UWidget::STATE_DISABLE, "_Invalid"},
    {UWidget::STATE_SELECTED, "_Activated"},
    {UWidget::STATE_SINK, "_Normal_Press"},
    {UWidget::STATE_SINK_SELECTED, "_Activated_Press"},
    {UWidget::STATE_FLOAT, "_Normal"},
};
} // namespace

UTouchpadEditSubstituteButton::UTouchpadEditSubstituteButton(UObject* parent, int id, int x, int y, int width,
                                                             int height)
    : UTouchPadButton(parent, id, x, y, width, height)
{
    SetTextVMargin(kTextVMargin);
    SetTextAlign(Align_HCenter, Align_Top);
    SetPasteImgName("TouchPanel_ButtonSmall_Normal", STATE_MAX);
}

UTouchpadEditSubstituteButton::~UTouchpadEditSubstituteButton() = default;

int UTouchpadEditSubstituteButton::GetType() const
{
    return kType;
}

bool UTouchpadEditSubstituteButton::CanBeEdit() const
{
    return true;
}

bool UTouchpadEditSubstituteButton::IsSubstituteButton()
{
    return true;
}

void UTouchpadEditSubstituteButton::EnterEditMode()
{
    if (!CanBeEdit())
        return;
    SetInEditMode(true);
    SetCanBeVisible(true);
    Show();
    if (m_bCanBeDel)
        UGraphObject::EnterEditMode();
    else
        InvalidateRegion(nullptr);
}

void UTouchpadEditSubstituteButton::ExitEditMode()
{
    if (!isInEditMode())
        return;
    // Cleared too, so that the button does not claim edit mode after it.
    SetInEditMode(false);
    Hide();
    SetCanBeVisible(false);
    UGraphObject::ExitEditMode();
}

void UTouchpadEditSubstituteButton::ShowIco()
{
    ShowSubstituteIcons(*this);
}

void UTouchpadEditSubstituteButton::SetCanBeDel(bool can)
{
    m_bCanBeDel = can;
}

void UTouchpadEditSubstituteButton::ShowSubstituteIcons(UTouchPadButton& button)
{
    if (button.GetIconFileName().empty())
        return;
    for (const StateSuffix& s : kIconSuffixes)
        button.AddIcoByState(s.state, s.suffix);
}
