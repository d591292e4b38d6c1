#include "UTouchPadBottomFractionProgressUnit.h"

#include "UCaptionAndParamLabel.h"
#include "UTouchPadBottomFractionProgressBar.h"

namespace
{
constexpr short kBottomTextMargin = 5;
constexpr short kSubLabelHeight = 30;
} // namespace

UTouchPadBottomFractionProgressUnit::UTouchPadBottomFractionProgressUnit(UObject* parent, short x, short y,
                                                                         short width, short height, bool withBar)
    : UFractionProgressTouchPadUnit(parent, x, y, width, height, withBar)
{
    if (withBar)
    {
        ReplaceProgressBar(new UTouchPadBottomFractionProgressBar(this, 2, 66, 182, 10, true));
        AlignText(kBottomTextMargin);
    }
}

UTouchPadBottomFractionProgressUnit::~UTouchPadBottomFractionProgressUnit() = default;

bool UTouchPadBottomFractionProgressUnit::IsHaveCaption()
{
    if (GetCurrentProgress() == nullptr)
        return false;
    return UFractionProgressTouchPadUnit::IsHaveCaption();
}

void UTouchPadBottomFractionProgressUnit::ShowSubLabel()
{
    const std::string text = GetSubParam();
    if (m_pSubLabel != nullptr)
    {
        m_pSubLabel->SetCaption(text.c_str());
    }
    else
    {
        const int barHeight = GetProgressBar() != nullptr ? GetProgressBar()->GetHeight() : 0;
        m_pSubLabel = new UCaptionAndParamLabel(this, 0, 0, static_cast<short>(GetHeight() - barHeight - kSubLabelHeight),
                                                GetWidth(), kSubLabelHeight);
        m_pSubLabel->SetTextAlign(Align_HCenter, Align_VCenter);
        m_pSubLabel->SetCaption(text.c_str());
        m_pSubLabel->SetTextFont("Tip");
        m_pSubLabel->Show();
    }
    Repaint();
}
