#include "UProgressDlg.h"

#include "UDelegateOnceValues.h"
#include "UFontDescriptor.h"
#include "ULabel.h"
#include "UProgressCtrl.h"

#include <algorithm>

namespace
{
// The size a label needs for a text in its font and margins.
void ProgressLabelSize(ULabel* label, const char* text, int& width, int& height)
{
    UFontDescriptor* font = label->GetTextFont();
    const UFontGlyphDim dim = font != nullptr ? font->GetStringDim(text) : UFontGlyphDim{};
    width = dim.width + label->GetTextLeftMargin() + label->GetTextRightMargin();
    height = dim.height + 2 * label->GetTextVMargin();
}
} // namespace

UProgressDlg::UProgressDlg(UObject* parent, int id, short x, short y, const char* text, const char* title)
    : UBaseDialog(parent, id, x, y, 0, 0, nullptr, true), m_pProgress(nullptr), m_pPercent(nullptr), m_pText(nullptr)
{
    InitProgressDlg(text, title);
}

UProgressDlg::UProgressDlg(UObject* parent, int id, short x, short y, const char* title)
    : UBaseDialog(parent, id, x, y, 0, 0, nullptr, true), m_pProgress(nullptr), m_pPercent(nullptr), m_pText(nullptr)
{
    InitProgressDlg(nullptr, title);
}

// The children are freed with the widget tree.
UProgressDlg::~UProgressDlg() = default;

void UProgressDlg::InitProgressDlg(const char* text, const char* title)
{
    UDelegateOnceValues* once = UDelegateOnceValues::Instance();
    const int t = once->LayoutInt("ZUF_DIALOG_TITLE_HEIGHT");
    const int pw = once->LayoutInt("ZUF_COMMON_DLG_PROGRESS_WIDTH");
    const int ph = once->LayoutInt("ZUF_COMMON_DLG_PROGRESS_HEIGHT");
    const int xm = once->LayoutInt("XMarginSpace");
    const int ym = once->LayoutInt("YMarginSpace");

    SetTitle(title);
    int c = 2 * xm + pw;
    int y = ym + t;
    if (text != nullptr && text[0] != '\0')
    {
        m_pText = new ULabel(this, 0, static_cast<short>(xm), static_cast<short>(y), 0, 0);
        m_pText->SetCaption(text);
        int w = 0;
        int h = 0;
        ProgressLabelSize(m_pText, text, w, h);
        m_pText->SetWidth(static_cast<short>(w));
        m_pText->SetHeight(static_cast<short>(h));
        c = std::max(c, w + 2 * xm);
        y += h + ym;
    }
    m_pProgress = new UProgressCtrl(this, 0, static_cast<short>((c - pw) / 2), static_cast<short>(y),
                                    static_cast<short>(pw), static_cast<short>(ph));
    m_pPercent = new ULabel(this, 0, 0, 0, 0, 0);
    int pwLabel = 0;
    int phLabel = 0;
    ProgressLabelSize(m_pPercent, "100%", pwLabel, phLabel);
    m_pPercent->SetWidth(static_cast<short>(pwLabel));
    m_pPercent->SetHeight(static_cast<short>(phLabel));
    y += ym + ph;
    m_pPercent->SetPosi(static_cast<short>((c - pwLabel) / 2), static_cast<short>(y));
    SetWidth(static_cast<short>(c));
    SetHeight(static_cast<short>(y + phLabel + ym));
    // Shown without a modal loop: a Cancel ends the loop state, which the
    // busy caller polls through ExitMsgLoop.
    MarkLoopRunning();
}

ULabel* UProgressDlg::EnsureTextLabel()
{
    if (m_pText == nullptr)
    {
        const int ym = UDelegateOnceValues::Instance()->LayoutInt("YMarginSpace");
        const int xm = UDelegateOnceValues::Instance()->LayoutInt("XMarginSpace");
        const int y = m_pPercent->GetPosi()->GetY() + m_pPercent->GetHeight() + ym;
        m_pText = new ULabel(this, 0, static_cast<short>(xm), static_cast<short>(y), 0, 0);
    }
    return m_pText;
}

void UProgressDlg::ShowPercent()
{
    m_pPercent->SetValueWithUnit(m_pProgress->GetPercent(), "%");
    Repaint();
    Update();
}

void UProgressDlg::SetTotalSteps(long n)
{
    m_pProgress->ResetValue(static_cast<int>(n));
    m_pProgress->SetTotalSteps(static_cast<int>(n));
    m_pPercent->SetValueWithUnit(0, "%");
}

void UProgressDlg::Step(long n)
{
    m_pProgress->StepForward(static_cast<int>(n));
    ShowPercent();
}

void UProgressDlg::SetStepValue(long n)
{
    m_pProgress->SetStepValue(static_cast<int>(n));
    ShowPercent();
}
