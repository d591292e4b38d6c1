#include "UProgressWithTimeDlg.h"

#include "NLSTranslate.h"
#include "ULabel.h"
#include "UProgressCtrl.h"
#include "USystemClock.h"

#include <ctime>
#include <string>

UProgressWithTimeDlg::UProgressWithTimeDlg(UObject* parent, int id, short x, short y, const char* text,
                                           const char* title)
    : UProgressDlg(parent, id, x, y, text, title), m_nStartTime(WallSeconds())
{
    InitTimeDlg();
}

UProgressWithTimeDlg::UProgressWithTimeDlg(UObject* parent, int id, short x, short y, const char* title)
    : UProgressDlg(parent, id, x, y, title), m_nStartTime(WallSeconds())
{
    InitTimeDlg();
}

UProgressWithTimeDlg::~UProgressWithTimeDlg() = default;

void UProgressWithTimeDlg::InitTimeDlg()
{
    ULabel* label = EnsureTextLabel();
    SetWidth(335);
    SetHeight(250);
    label->SetWidth(335);
    label->SetHeight(60);
}

int32_t UProgressWithTimeDlg::WallSeconds()
{
    timespec now{};
    if (!USystemClock::Instance()->Now(&now))
        return 0;
    return static_cast<int32_t>(now.tv_sec);
}

void UProgressWithTimeDlg::ShowRemainingTime()
{
    const long long percent = GetProgressCtrl()->GetPercent();
    if (percent == 0)
        return;
    // A clock set back since the start counts as no time spent.
    long long spent = static_cast<long long>(WallSeconds()) - m_nStartTime;
    if (spent < 0)
        spent = 0;
    const long long remaining = spent * 100 / percent - spent;
    const std::string text = std::string(NLSTranslate(const_cast<char*>("Remaining Time:"))) + " " +
                             std::to_string(remaining) + " " + NLSTranslate(const_cast<char*>("Seconds#2"));
    GetTextLabel()->SetCaption(text.c_str());
}

void UProgressWithTimeDlg::Step(long n)
{
    ShowRemainingTime();
    UProgressDlg::Step(n);
}

void UProgressWithTimeDlg::SetStepValue(long n)
{
    ShowRemainingTime();
    UProgressDlg::SetStepValue(n);
}
