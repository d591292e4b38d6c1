#include "UHelpBar.h"

#include "RudevUrudev.h"
#include "UCharsetCodec.h"
#include "UColorGroup.h"
#include "UDelegateOnceValues.h"
#include "UException.h"
#include "UFontDescriptor.h"
#include "UHelpBarAlarmee.h"
#include "ULayoutInfoFileParser.h"
#include "UMessage.h"
#include "UPainter.h"
#include "UZufGuiConfigManager.h"

#include <cstdint>

namespace
{
// Milliseconds per scroll step, the wait before the first step and where a
// text that ran out starts again (percent of the bar's width): read once
// per process.
int ScrollingSpeed()
{
    return UDelegateOnceValues::Instance()->LayoutInt("HelpBarScrollingSpeed");
}

int FirstWaitingTime()
{
    return UDelegateOnceValues::Instance()->LayoutInt("FirstWaitingTimeInScrollingHelpBar");
}

int ScrollingStartPosi()
{
    return UDelegateOnceValues::Instance()->LayoutInt("HelpBarScrollingStartPosi");
}
} // namespace

UHelpBar::UHelpBar(UObject* parent, int id, short x, short y, short width, short height)
    : UWidget(parent, id, x, y, width, height),
      mLastScrollingIndex(0),
      mStartOffset(0),
      mAlarmee(nullptr),
      mTickCount(0),
      mFontColor(0)
{
    SetTextFont("HelpBar");
    SetUiStyle(static_cast<UUIStyleType>(1));
    SetBorderStyle(0, 0);
    SetTransparentToParent(true);
    SetTextAlign(Align_Left, Align_VCenter);
    SetTipEnable(true);
    const int indent = UZufGuiConfigManager::GetLayoutInfoFile()->GetKeyValue("SysHelpBarIndent", 0);
    SetTextHMargin(static_cast<short>(indent), -1);
    const UColorGroup* group = RudevUrudev::GetSysColorGroup();
    mFontColor = group != nullptr ? group->GetSysColor("HELPBAR_FONT") : 0u;
}

UHelpBar::~UHelpBar()
{
    delete mAlarmee;
}

void UHelpBar::SetCaption(const UString& caption)
{
    UWidget::SetCaption(caption);
    OnCaptionSpaceChanged();
    MailToParent(MAIL_CAPTION_CHANGED, reinterpret_cast<long long>(this));
}

void UHelpBar::SetCaption(const char* caption)
{
    SetCaption(UString(caption != nullptr ? caption : ""));
}

void UHelpBar::SetWidth(short width)
{
    if (width == GetWidth())
    {
        return;
    }
    UWidget::SetWidth(width);
    OnCaptionSpaceChanged();
}

void UHelpBar::HandleSyncMessage(UMessage* msg)
{
    switch (msg->Message)
    {
    case MSG_HIDE_HELP_BAR:
        Hide();
        SetCanBeVisible(false);
        break;
    case MSG_SHOW_HELP_BAR:
        SetCanBeVisible(true);
        Show();
        break;
    case MSG_SET_TEXT:
        SetCaption(reinterpret_cast<const char*>(static_cast<intptr_t>(msg->LParam)));
        break;
    default:
        UWidget::HandleSyncMessage(msg);
        break;
    }
}

bool UHelpBar::IsScrolling() const
{
    return mAlarmee != nullptr && mAlarmee->BeRegistered();
}

void UHelpBar::OnCaptionSpaceChanged()
{
    mLastScrollingIndex = 0;
    mStartOffset = 0;
    mTickCount = 0;
    const bool overflows = !GetCaptionImp().IsEmpty() && UserAreaWidth() < CaptionWidth();
    // A missing speed would run the interrupt on every pass of the loop and
    // make the text unreadable; such a text stands still instead.
    if (!IsVisible() || !overflows || ScrollingSpeed() <= 0)
    {
        if (mAlarmee != nullptr)
        {
            mAlarmee->Unregister();
        }
        return;
    }
    if (mAlarmee == nullptr)
    {
        mAlarmee = new UHelpBarAlarmee(this);
    }
    mAlarmee->Register(static_cast<unsigned>(ScrollingSpeed()) * 1000u, false);
}

void UHelpBar::TimeOut()
{
    const UString& caption = GetCaptionImp();
    if (caption.IsEmpty())
    {
        return;
    }
    ++mTickCount;
    const int speed = ScrollingSpeed();
    const int waitTicks = speed > 0 ? FirstWaitingTime() / speed : 0;
    if (waitTicks >= mTickCount)
    {
        return;
    }
    const int size = static_cast<int>(caption.Length());
    if (size <= 0)
    {
        return;
    }
    UFontDescriptor* font = GetTextFont();
    const UCharsetCodec* codec = font != nullptr ? font->CharsetCodec() : nullptr;
    // The byte size of the character at the first shown one; a broken
    // codec answer still moves on by one byte.
    auto advance = [&]() {
        const int at = mLastScrollingIndex % size;
        const int step = codec != nullptr ? codec->CharSize(caption.CStr() + at) : 1;
        mLastScrollingIndex += step > 0 ? step : 1;
    };
    if (mStartOffset > 0)
    {
        const int at = mLastScrollingIndex % size;
        const int glyph = font != nullptr ? font->GetCharDim(caption.CStr() + at).width : 0;
        mStartOffset -= glyph;
        if (mStartOffset <= 0)
        {
            mStartOffset = 0;
            advance();
        }
    }
    else
    {
        advance();
    }
    if (mLastScrollingIndex >= size)
    {
        mLastScrollingIndex %= size;
        const int HelpBarScrollingStartPosi = ScrollingStartPosi();
        // The report carries the expression exactly as written here.
        // clang-format off
        ZUF_ASSERT(HelpBarScrollingStartPosi >= 0 && HelpBarScrollingStartPosi <= 100);
        // clang-format on
        // Out of range, the text starts again at the nearer edge.
        const int percent = HelpBarScrollingStartPosi < 0 ? 0 : (HelpBarScrollingStartPosi > 100 ? 100 : HelpBarScrollingStartPosi);
        mStartOffset = GetWidth() * percent / 100;
    }
    Repaint();
}

void UHelpBar::SetScrollPosition(int firstShown, int startOffset)
{
    mLastScrollingIndex = firstShown;
    mStartOffset = startOffset;
    Repaint();
}

void UHelpBar::PaintCaption(UPainter* painter)
{
    const UString& caption = GetCaptionImp();
    if (painter == nullptr || caption.IsEmpty())
    {
        return;
    }
    const int size = static_cast<int>(caption.Length());
    // The report carries the expression exactly as written here.
    // clang-format off
    ZUF_ASSERT(size>mLastScrollingIndex && 0<=mLastScrollingIndex);
    // clang-format on
    // A first character outside the caption would read past it.
    if (mLastScrollingIndex < 0 || mLastScrollingIndex >= size)
    {
        return;
    }
    if (GetTextFont() != nullptr)
    {
        painter->SetFont(GetTextFont());
    }
    const UPoint posi = GetTextPosi(caption);
    const int x = posi.GetX() - GetPosi()->GetX() + mStartOffset;
    const int y = posi.GetY() - GetPosi()->GetY();
    painter->WriteString(x, y, caption.CStr() + mLastScrollingIndex, size - mLastScrollingIndex);
}
