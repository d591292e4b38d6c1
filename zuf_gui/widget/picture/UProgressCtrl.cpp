#include "UProgressCtrl.h"

#include "RudevUrudev.h"
#include "UException.h"
#include "UWidgetPrivate.h"

#include <algorithm>

namespace
{
// What a total that is not positive becomes.
constexpr int kProgressDefaultTotal = 100;
} // namespace

UProgressCtrl::UProgressCtrl(UObject* parent, int id, short x, short y, short width, short height)
    : UWidget(parent, id, x, y, width, height),
      m_nTotalSteps(kProgressDefaultTotal),
      m_nCurrentStep(0),
      m_bRoundEnds(false),
      m_pBackGroundPic(nullptr),
      m_pFrontGroundPic(nullptr)
{
}

UProgressCtrl::~UProgressCtrl()
{
    delete[] m_pBackGroundPic;
    delete[] m_pFrontGroundPic;
}

bool UProgressCtrl::CanBeVisible()
{
    if (RudevUrudev::s_IsBackZuvavir)
        return false;
    return UWidget::CanBeVisible();
}

UWidget::UWidgetState UProgressCtrl::GetWidgetState()
{
    return IsDisabled() ? STATE_DISABLE : STATE_NORMAL;
}

const char* UProgressCtrl::GetPasteImgName()
{
    if (m_pBackGroundPic != nullptr)
        return m_pBackGroundPic;
    return UWidget::GetPasteImgName();
}

void UProgressCtrl::Refresh()
{
    const bool repaired = m_nTotalSteps <= 0;
    if (repaired)
    {
        m_nTotalSteps = kProgressDefaultTotal;
        m_nCurrentStep = 0;
    }
    m_nCurrentStep = std::max(0, std::min(m_nCurrentStep, m_nTotalSteps));
    OnRefreshed();
    Repaint();
    Update();
    // Reported once the values are sound again.
    if (repaired)
        ZUF_ASSERT(false);
}

void UProgressCtrl::ResetValue(int total)
{
    m_nTotalSteps = total;
    m_nCurrentStep = 0;
    Refresh();
}

void UProgressCtrl::SetTotalSteps(int total)
{
    m_nTotalSteps = total;
    Refresh();
}

void UProgressCtrl::SetStepValue(int step)
{
    m_nCurrentStep = step;
    Refresh();
}

void UProgressCtrl::StepForward(int steps)
{
    m_nCurrentStep += steps;
    Refresh();
}

int UProgressCtrl::GetPercent() const
{
    // In 64 bits: a byte count as the total overflows 32 bits at 100 times.
    return m_nTotalSteps > 0 ? static_cast<int>(static_cast<int64_t>(m_nCurrentStep) * 100 / m_nTotalSteps) : 0;
}

int UProgressCtrl::GetHorizontalmargin() const
{
    return m_bRoundEnds && HasCorner() ? GetCornerLongRadius() : 0;
}

int UProgressCtrl::GetTotalStepLen() const
{
    return GetWidth() - 2 * GetHorizontalmargin();
}

void UProgressCtrl::SteppedRect(URect* rect) const
{
    if (rect == nullptr)
        return;
    const URect& bound = GetBoundRect();
    const int left = bound.Left() + GetHorizontalmargin();
    const float share = m_nTotalSteps > 0 ? static_cast<float>(m_nCurrentStep) / static_cast<float>(m_nTotalSteps) : 0.0f;
    const int right = left + static_cast<int>(share * static_cast<float>(GetTotalStepLen()));
    rect->SetRect(left, bound.Top(), right, bound.Bottom());
}

void UProgressCtrl::SetBackGroundPic(const char* name)
{
    UWidgetPrivate::ReplaceString(m_pBackGroundPic, name);
}

void UProgressCtrl::SetFrontGroundPic(const char* name)
{
    UWidgetPrivate::ReplaceString(m_pFrontGroundPic, name);
}
