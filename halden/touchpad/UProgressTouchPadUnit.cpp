/*
 * Turns a progress record into caption texts and passes its numbers and the widget state on to an
 * optional bar. SetCurrentProgress stores a borrowed pointer, and the caption getters read the
 * record afresh at each call, so the record must outlive its use here. The bar instead receives
 * total and value only during SetCurrentProgress, so a later change in the record reaches it with
 * the next such call.
 */
#include "UProgressTouchPadUnit.h"

#include "UCurProgressParam.h"
#include "UException.h"

#include <cstdio>

namespace
{
void CopyProgressText(char* out, int size, const std::string& text)
{
    std::snprintf(out, static_cast<size_t>(size), "%s", text.c_str());
}
} // namespace

UProgressTouchPadUnit::UProgressTouchPadUnit(UObject* parent, short x, short y, short width, short height)
    : UWidget(parent, 0, x, y, width, height)
{
    SetTextFont("TouchPadProgressUnit");
    AlignText(0);
}

UProgressTouchPadUnit::~UProgressTouchPadUnit() = default;

void UProgressTouchPadUnit::ReplaceProgressBar(UTouchPadProgressBar* bar)
{
    // The old bar is freed first, so the new one must be a different object; null leaves the unit
    // without a bar.
    delete mProgressBar;
    mProgressBar = bar;
}

void UProgressTouchPadUnit::AlignText(short barMargin)
{
    // The choice depends on the bar present at this moment, so alignment has to be set again after
    // the bar is replaced.
    if (mProgressBar != nullptr)
    {
        SetTextAlign(Align_HCenter, Align_Top);
        SetTextVMargin(barMargin);
    }
    else
    {
        SetTextAlign(Align_HCenter, Align_VCenter);
    }
}

void UProgressTouchPadUnit::SetCurrentProgress(UCurProgressParam* p_cur_progress)
{
    ZUF_ASSERT(p_cur_progress);
    m_pCurrentProgress = p_cur_progress;
    if (mProgressBar != nullptr && p_cur_progress != nullptr && p_cur_progress->GetCurrentValue() >= 0)
    {
        mProgressBar->SetTotal(p_cur_progress->GetTotal());
        mProgressBar->SetCurrentValue(p_cur_progress->GetCurrentValue());
    }
}

const char* UProgressTouchPadUnit::GetCaption()
{
    ZUF_ASSERT(m_pCurrentProgress);
    // Each caption getter fills its own member buffer, so the three results can be held together,
    // but a repeated call overwrites the earlier text. Texts longer than 127 characters are cut
    // off.
    m_szCaption[0] = '\0';
    if (m_pCurrentProgress == nullptr)
        return m_szCaption;
    if (m_pCurrentProgress->IsHaveCaption())
        CopyProgressText(m_szCaption, kCaptionSize, m_pCurrentProgress->GetParamText());
    else
        std::snprintf(m_szCaption, kCaptionSize, "%d / %d", m_pCurrentProgress->GetCurrentValue(),
                      m_pCurrentProgress->GetTotal());
    return m_szCaption;
}

const char* UProgressTouchPadUnit::GetFirstCaption()
{
    ZUF_ASSERT(m_pCurrentProgress);
    m_szFirstCaption[0] = '\0';
    if (m_pCurrentProgress == nullptr)
        return m_szFirstCaption;
    // A stored value of 0 in a total of 5 reads "1" here and " / 5" in the second caption, whereas
    // GetCaption gives "0 / 5". The addition is made in long long so that it cannot overflow an
    // int.
    if (m_pCurrentProgress->IsHaveCaption())
        CopyProgressText(m_szFirstCaption, kCaptionSize, m_pCurrentProgress->GetParamText());
    else
        std::snprintf(m_szFirstCaption, kCaptionSize, "%d",
                      static_cast<int>(static_cast<long long>(m_pCurrentProgress->GetCurrentValue()) + 1));
    return m_szFirstCaption;
}

const char* UProgressTouchPadUnit::GetSecondCaption()
{
    ZUF_ASSERT(m_pCurrentProgress);
    m_szSecondCaption[0] = '\0';
    if (m_pCurrentProgress == nullptr)
        return m_szSecondCaption;
    if (m_pCurrentProgress->IsHaveCaption())
        CopyProgressText(m_szSecondCaption, kCaptionSize, m_pCurrentProgress->GetUnit());
    else
        std::snprintf(m_szSecondCaption, kCaptionSize, " / %d", m_pCurrentProgress->GetTotal());
    return m_szSecondCaption;
}

bool UProgressTouchPadUnit::IsHaveCaption()
{
    ZUF_ASSERT(m_pCurrentProgress);
    return m_pCurrentProgress != nullptr && m_pCurrentProgress->IsHaveCaption();
}

void UProgressTouchPadUnit::SetProgressBarUiStyle(ProgressUiStyle style)
{
    ZUF_ASSERT(mProgressBar);
    if (mProgressBar == nullptr)
        return;
    if (style != ProgressUiStyle_0 && style != ProgressUiStyle_1)
    {
        ZUF_ASSERT(0);
        style = ProgressUiStyle_0;
    }
    mProgressBar->SetStyle(static_cast<UTouchPadProgressBar::UIStyle>(style));
}

ProgressTouchPadWidgetState UProgressTouchPadUnit::GetState() const
{
    ZUF_ASSERT(mCurrState >= Normal_state && mCurrState < Max_State);
    // Disabling masks the stored state without changing it, so it returns when the unit is
    // enabled.
    if (IsDisabled())
        return Disable_state;
    return mCurrState;
}

void UProgressTouchPadUnit::SetState(ProgressTouchPadWidgetState state)
{
    ZUF_ASSERT(state > Min_State && state < Max_State);
    mCurrState = state;
    if (mProgressBar != nullptr)
        mProgressBar->SetState(state);
    Repaint();
}

void UProgressTouchPadUnit::SetSubParam(const char* text)
{
    if (text == nullptr)
        return;
    // The text is stored first so that an overriding ShowSubLabel can read it.
    m_strSubParam = text;
    if (!m_strSubParam.empty())
        ShowSubLabel();
}
