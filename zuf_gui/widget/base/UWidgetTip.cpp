// The tip of a widget: a wrapped text in a small window on the topmost
// layer, shown once the mouse has rested on the widget long enough.

#include "UWidget.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UCursor.h"
#include "UException.h"
#include "UImageInfoFileParser.h"
#include "ULayoutInfoFileParser.h"
#include "UMultiText.h"
#include "UWidgetPrivate.h"
#include "UZufGuiConfigManager.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

namespace
{
// The tip window's side margins.
constexpr short kTipHMargin = 6;
// The gap between a tip pushed back from a screen edge and the cursor, or
// between a tip and the side of the widget it stands at.
constexpr int kTipGap = 2;
// Where a tip that would start off the screen starts instead.
constexpr int kTipScreenInset = 5;

// The process-wide "TimeToShowTip", read on first use.
struct TipTimeCache
{
    bool read = false;
    int value = 0;
};

TipTimeCache& TipTime()
{
    static TipTimeCache cache;
    return cache;
}

// The screen the widget is on, else the main screen.
UAbstractScreen* TipScreen(UWidget* widget)
{
    if (auto* screen = dynamic_cast<UAbstractScreen*>(widget->GetScreen()))
        return screen;
    return RudevUrudev::GetScreen();
}

// The cursor's position and the size of its box. Without a cursor the
// widget's own top-left corner stands for it, after the report.
struct TipCursor
{
    int x;
    int y;
    int boxWidth;
    int boxHeight;
};

TipCursor CursorOf(UWidget* widget, UAbstractScreen* screen)
{
    UCursor* cursor = screen != nullptr ? screen->GetCursor() : nullptr;
    if (cursor == nullptr)
    {
        UException::Assert("cursor_posi", "", __FILE__, __LINE__);
        const URect& bound = widget->GetBoundRect();
        return {bound.Left(), bound.Top(), 0, 0};
    }
    return {cursor->GetPosiX(), cursor->GetPosiY(), cursor->BoxBound().Width(), cursor->BoxBound().Height()};
}

// Appoints one tip coordinate: negative removes the appointment; a value
// past the screen's extent is reported and kept.
void AppointTip(int value, int extent, const char* check, int32_t& coordinate, bool& appointed)
{
    if (value < 0)
    {
        coordinate = -1;
        appointed = false;
        return;
    }
    if (value >= extent)
        UException::Assert(check, "", __FILE__, __LINE__);
    coordinate = value;
    appointed = true;
}

short ClampShort(long long v)
{
    return static_cast<short>(std::clamp<long long>(v, SHRT_MIN, SHRT_MAX));
}
} // namespace

int UWidget::TimeToShowTip()
{
    TipTimeCache& cache = TipTime();
    if (!cache.read)
    {
        ULayoutInfoFileParser* layout = UZufGuiConfigManager::GetLayoutInfoFile();
        cache.value = layout != nullptr ? layout->GetKeyValue("TimeToShowTip", 0) : 0;
        cache.read = true;
        // The value is used as it is even when too small.
        if (!(0 < cache.value))
            UException::Assert("0<s_time", "", __FILE__, __LINE__);
    }
    return cache.value;
}

void UWidget::ResetTimeToShowTip()
{
    TipTime() = TipTimeCache();
}

void UWidget::SetTipEnable(bool on)
{
    m_pPrivate->m_bTipEnabled = on;
}

bool UWidget::IsTipOn() const
{
    return m_pPrivate->m_bTipEnabled;
}

const char* UWidget::TipText()
{
    return m_pPrivate->m_pTipText;
}

void UWidget::SetTip(const char* text)
{
    UWidgetPrivate& d = *m_pPrivate;
    const bool wasVisible = d.m_pTipBar != nullptr && d.m_pTipBar->IsVisible();
    if (d.m_pTipText != nullptr && text != nullptr && std::strcmp(d.m_pTipText, text) == 0)
        return;
    delete d.m_pTipBar;
    d.m_pTipBar = nullptr;
    UWidgetPrivate::ReplaceString(d.m_pTipText, text);
    d.m_nTipWidth = -1;
    d.m_nTipHeight = -1;
    if (wasVisible)
        DisplayTip();
}

void UWidget::SetTipLocation(TipLocation location)
{
    m_pPrivate->m_eTipLocation = location;
}

TipLocation UWidget::GetTipLocation() const
{
    return m_pPrivate->m_eTipLocation;
}

void UWidget::SetTipHorizontalPosi(int x)
{
    UAbstractScreen* screen = TipScreen(this);
    AppointTip(x, screen != nullptr ? screen->GetWidth() : 0, "x>=0 && x<GetScreen()->GetWidth()",
               m_pPrivate->m_nTipX, m_pPrivate->m_bTipXAppointed);
}

void UWidget::SetTipVerticalPosi(int y)
{
    UAbstractScreen* screen = TipScreen(this);
    AppointTip(y, screen != nullptr ? screen->GetHeight() : 0, "y>=0 && y<GetScreen()->GetHeight()",
               m_pPrivate->m_nTipY, m_pPrivate->m_bTipYAppointed);
}

void UWidget::SetTipPosi(int x, int y)
{
    SetTipHorizontalPosi(x);
    SetTipVerticalPosi(y);
}

void UWidget::CancelTipPosiAppoint(bool x_appointed, bool y_appointed)
{
    m_pPrivate->m_bTipXAppointed = x_appointed;
    m_pPrivate->m_bTipYAppointed = y_appointed;
}

void UWidget::SetMaxTipWidth(short width)
{
    m_pPrivate->m_nMaxTipWidth = width;
}

short UWidget::GetMaxTipWidth() const
{
    return m_pPrivate->m_nMaxTipWidth;
}

int UWidget::GetTickTimes() const
{
    return m_pPrivate->m_nTickTimes;
}

void UWidget::SetTickTimes(int ticks)
{
    m_pPrivate->m_nTickTimes = ticks;
}

UMultiText* UWidget::GetTipBar() const
{
    return m_pPrivate->m_pTipBar;
}

UMultiText* UWidget::GetTipToDisplayComplete() const
{
    return m_pPrivate->m_pCaptionCompletePopup;
}

void UWidget::CustomTip(UMultiText*) {}

void UWidget::TipMouseEntered()
{
    UWidgetPrivate& d = *m_pPrivate;
    if (!d.m_bTipEnabled)
        return;
    // A second entry without a leave must not count the ticks twice.
    UnSubscribeMessage(MSG_TIME_TICK);
    SubscribeMessage(MSG_TIME_TICK);
    d.m_nTickTimes = 0;
    if (RequestToParent(REQ_TIP_AT_ONCE, reinterpret_cast<long long>(this)) != 0)
        DisplayTip();
}

void UWidget::TipMouseLeft()
{
    HideTip();
    if (m_pPrivate->m_bTipEnabled)
    {
        UnSubscribeMessage(MSG_TIME_TICK);
        m_pPrivate->m_nTickTimes = 0;
    }
}

void UWidget::CountTipTicks(long long ticks)
{
    if (!GetHasMouse())
        return;
    UWidgetPrivate& d = *m_pPrivate;
    // A long rest saturates instead of wrapping round to a negative time.
    d.m_nTickTimes = static_cast<int32_t>(std::clamp<long long>(d.m_nTickTimes + ticks, INT_MIN, INT_MAX));
    if (d.m_nTickTimes >= TimeToShowTip())
        DisplayTip();
}

void UWidget::ShowTip()
{
    if (m_pPrivate->m_pTipBar != nullptr)
        return;
    DisplayTip();
    if (m_pPrivate->m_pTipBar != nullptr)
        return;
    // Without a tip, a caption the delegate found clipped is shown whole.
    MouseHabitatCaptionCanBeDisplayComplete();
    if (m_pPrivate->m_nCaptionCompleteState == 2)
        DisplayMouseHabitatCaptionComplete();
}

void UWidget::LocateTip(short& x, short& y)
{
    UWidgetPrivate& d = *m_pPrivate;
    const TipCursor cursor = CursorOf(this, TipScreen(this));
    const URect& bound = GetBoundRect();
    long long tx = cursor.x + cursor.boxWidth;
    if (d.m_bTipXAppointed)
        tx = d.m_nTipX;
    else if (d.m_eTipLocation == Tip_Left)
        tx = bound.Left() - d.m_nTipWidth - kTipGap;
    else if (d.m_eTipLocation == Tip_Right)
        tx = bound.Left() + GetWidth() + kTipGap;
    long long ty = cursor.y + cursor.boxHeight;
    if (d.m_bTipYAppointed)
        ty = d.m_nTipY;
    else if (d.m_eTipLocation == Tip_Above)
        ty = bound.Top() - d.m_nTipHeight - kTipGap;
    else if (d.m_eTipLocation == Tip_Below)
        ty = bound.Top() + GetHeight() + kTipGap;
    x = ClampShort(tx);
    y = ClampShort(ty);
}

void UWidget::DisplayTip()
{
    UWidgetPrivate& d = *m_pPrivate;
    if (!d.m_bTipEnabled || d.m_pTipText == nullptr || d.m_pTipText[0] == '\0')
        return;
    if (d.m_pTipBar != nullptr && d.m_pTipBar->IsVisible())
        return;
    UAbstractScreen* screen = TipScreen(this);
    if (screen == nullptr || screen->GetTopmostLayer() == nullptr)
        return;
    if (d.m_pTipBar == nullptr)
    {
        // Sized here once per text: the size is kept until the text changes.
        UMultiText* bar = BuildTextPopup(screen, GetTextFont(), d.m_nMaxTipWidth, UString(d.m_pTipText), kTipHMargin,
                                         kTipHMargin);
        if (bar == nullptr)
            return;
        d.m_pTipBar = bar;
        if (UImageInfoFileParser* images = UZufGuiConfigManager::GetImageInfoFile())
        {
            const UString image = images->GetImageName("TipToDisplayComplete_Key");
            bar->SetPasteImgName(image.IsEmpty() ? nullptr : image.CStr(), STATE_MAX);
        }
        d.m_nTipWidth = bar->GetWidth();
        d.m_nTipHeight = bar->GetHeight();
        CustomTip(bar);
        // The hook may have changed the text, and with it the window.
        if (d.m_pTipBar != bar)
            return;
    }
    UMultiText* bar = d.m_pTipBar;
    bar->SetWidth(d.m_nTipWidth);
    bar->SetHeight(d.m_nTipHeight);
    short x = 0;
    short y = 0;
    LocateTip(x, y);
    if (d.m_pTipBar != bar)
        return;
    const int screenWidth = screen->GetWidth();
    const int screenHeight = screen->GetHeight();
    long long tx = x;
    long long ty = y;
    if (tx + d.m_nTipWidth > screenWidth || ty + d.m_nTipHeight > screenHeight)
    {
        const TipCursor cursor = CursorOf(this, screen);
        if (tx + d.m_nTipWidth > screenWidth)
        {
            tx = d.m_bTipXAppointed || d.m_eTipLocation == Tip_Right ? screenWidth - d.m_nTipWidth
                                                                      : cursor.x - d.m_nTipWidth - kTipGap;
        }
        if (ty + d.m_nTipHeight > screenHeight)
        {
            ty = d.m_bTipYAppointed || d.m_eTipLocation == Tip_Below ? screenHeight - d.m_nTipHeight
                                                                      : cursor.y - d.m_nTipHeight - kTipGap;
        }
    }
    if (tx < 0)
        tx = kTipScreenInset;
    if (ty < 0)
        ty = kTipScreenInset;
    // The topmost layer covers the screen from its origin.
    bar->SetPosi(ClampShort(tx), ClampShort(ty));
    bar->Show();
    RequestToParent(REQ_TIP_SHOWN, 1);
}
