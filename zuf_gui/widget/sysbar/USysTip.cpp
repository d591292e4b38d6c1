/*
 * Builds a small tip box sized from its own texts and moves it to its place. The constructor
 * measures title and information through TextSize, stacks them and derives the box size from the
 * result. StartStepDisplay sets a target and either places the tip there or subscribes to the time
 * tick; HandleSyncMessage then passes ticks to OnTimeTick until both axes reach the target and
 * StopStep ends the subscription. mStepping mirrors that tick subscription, so the two must change
 * together, in the destructor as well.
 */
#include "USysTip.h"

#include "RudevUrudev.h"
#include "UColorInfoFile.h"
#include "UCtrlAbstractFactory.h"
#include "UDelegateOnceValues.h"
#include "UException.h"
#include "UFontDescriptor.h"
#include "UImageInfoFileParser.h"
#include "ULayoutInfoFileParser.h"
#include "UMessage.h"
#include "UMultiText.h"
#include "UPainter.h"
#include "USysTipUiDel.h"
#include "UTopmostLayer.h"
#include "UZufGuiConfigManager.h"
#include "UZufGuiDataExchangeCenter.h"

#include <algorithm>
#include <cstring>

namespace
{
// The tip's margins and text size limits: read once per process.
int OnceKey(const char* key)
{
    return UDelegateOnceValues::Instance()->LayoutInt(key);
}

// Keys read each time they are needed.
int LayoutKey(const char* key)
{
    return UZufGuiConfigManager::GetLayoutInfoFile()->GetKeyValue(key, 0);
}

UString ImageName(const char* key)
{
    UImageInfoFileParser* images = UZufGuiConfigManager::GetImageInfoFile();
    return images != nullptr ? images->GetImageName(key) : UString();
}

// A text widget of the tip, made by the dialog factory when there is one.
UMultiText* MakeText(UObject* tip, short x, short y)
{
    UCtrlAbstractFactory* factory = RudevUrudev::GetDlgCtrlFactory();
    UMultiText* text = factory != nullptr ? factory->CreateMultiText(tip, -1, x, y, 0, 0) : nullptr;
    // A factory that gives null is treated like no factory, so the constructor can use the result
    // unchecked.
    if (text == nullptr)
    {
        text = new UMultiText(tip, -1, x, y, 0, 0);
    }
    return text;
}
} // namespace

// The widget starts with no size, because width and height are known only after both texts have
// been measured in their fonts.
USysTip::USysTip(short x, short y, const char* title, const char* info)
    : UWidget(RudevUrudev::GetTopmostLayer(), -1, x, y, 0, 0),
      mStepTime(0),
      mTargetX(x),
      mTargetY(y),
      mXDirection(1),
      mYDirection(1),
      mStepping(false),
      mNeedAnimation(true),
      mTitle(nullptr),
      mInfo(nullptr),
      mTipLevel(SysWarn_Notification)
{
    SetTransparentToParent(true);
    // The picture is set directly, since mTipLevel already holds the notification level and
    // SetTipLevel returns early for an unchanged level.
    SetPasteImgName(ImageName("SysTip_Notification_Key").CStr(), STATE_MAX);

    const int hMargin = OnceKey("SysTip_StrHMargin");
    const int firstVMargin = OnceKey("SysTip_FirstStrVMargin");
    const int gap = OnceKey("SysTip_StrsVMargin");
    const int bottomMargin = OnceKey("SysTip_LastStrToBottomVMargin");

    int titleWidth = 0;
    int titleHeight = 0;
    if (title != nullptr && title[0] != '\0')
    {
        mTitle = MakeText(this, static_cast<short>(hMargin), static_cast<short>(firstVMargin));
        mTitle->SetTextFont("SysTipTitle");
        mTitle->SetTextHMargin(0, 0);
        mTitle->SetBorderStyle(0, 0);
        mTitle->SetCaption(title);
        short w = 0;
        short h = 0;
        // The measuring uses the widget's own font, so SetTextFont has to come before it.
        TextSize(title, mTitle->GetTextFont(), w, h);
        titleWidth = w + 2 * mTitle->GetTextLeftMargin();
        titleHeight = h + 2 * mTitle->GetTextVMargin();
        mTitle->SetWidth(static_cast<short>(titleWidth));
        mTitle->SetHeight(static_cast<short>(titleHeight));
    }

    const char* warning_str = info;
    // The report carries the expression exactly as written here.
    // clang-format off
    ZUF_ASSERT(warning_str&&0<strlen(warning_str));
    // clang-format on
    // A missing text is shown as an empty one.
    const char* text = info != nullptr ? info : "";
    mInfo = MakeText(this, 0, 0);
    mInfo->SetCaption(text);
    mInfo->SetTextFont("SysTipInfo");
    mInfo->SetTextHMargin(0, 0);
    mInfo->SetBorderStyle(0, 0);
    short w = 0;
    short h = 0;
    TextSize(text, mInfo->GetTextFont(), w, h);
    const int infoWidth = w + 2 * LayoutKey("UMultiText_HMargin");
    const int infoHeight = h + 2 * LayoutKey("UMultiText_VMargin");
    mInfo->SetWidth(static_cast<short>(infoWidth));
    mInfo->SetHeight(static_cast<short>(infoHeight));

    SetWidth(static_cast<short>(std::max(titleWidth, infoWidth) + 2 * hMargin));
    // A missing title takes neither its height nor the gap. With a top margin of 8, a title 20
    // high and a gap of 4, the information starts at 32; without a title it starts at 8.
    const int infoY = firstVMargin + (mTitle != nullptr ? titleHeight + gap : 0);
    mInfo->SetPosi(static_cast<short>(hMargin), static_cast<short>(infoY));
    ResetInfoColor();
    SetHeight(static_cast<short>(infoY + infoHeight + bottomMargin));

    PushToBottom();
    SetUserDefUIDelegate(new USysTipUiDel);
    SubscribeMessage(MSG_HIDE_ALL_TIPS);
}

USysTip::~USysTip()
{
    UnSubscribeMessage(MSG_HIDE_ALL_TIPS);
    // A tip destroyed in mid-slide still holds the tick subscription and has not logged its end
    // yet. The virtual log call reaches this class's version here, because any derived part is
    // already gone.
    if (mStepping)
    {
        UnSubscribeMessage(MSG_TIME_TICK);
        mStepping = false;
        OperationLog4GoAway();
    }
}

// Cuts the text at the narrow width first and takes the wide one only when the result is too tall,
// so short tips stay compact. A missing font gives a size of 0 by 0.
void USysTip::TextSize(const char* text, UFontDescriptor* font, short& width, short& height)
{
    ZUF_ASSERT(text);
    width = 0;
    height = 0;
    if (text == nullptr || font == nullptr)
    {
        return;
    }
    // The one-line height of the first font measured serves every tip.
    const int maxGlyph =
        *UDelegateOnceValues::Instance()->Once<int>("SysTipMaxGlyphHeight", [font] { return new int(font->MaxGlyphHeight()); });
    int w = 0;
    int h = 0;
    UPainter::TextCut(OnceKey("SysTip_TextMinWidth"), w, h, text, font, false);
    // A text that fits one line, or measures lower, still gets a full line's height.
    if (h <= maxGlyph)
    {
        h = maxGlyph;
    }
    else if (h > OnceKey("SysTip_TextMaxHeight"))
    {
        // This second cut replaces both w and h. A text between one line and the height limit
        // keeps its narrow cut.
        UPainter::TextCut(OnceKey("SysTip_TextMaxWidth"), w, h, text, font, false);
    }
    width = static_cast<short>(w);
    height = static_cast<short>(h);
}

void USysTip::HandleSyncMessage(UMessage* msg)
{
    switch (msg->Message)
    {
    case MSG_TIME_TICK:
        // A hidden tip gathers no time, so its slide stands still while it remains subscribed.
        if (IsVisible())
        {
            OnTimeTick(msg->LParam);
        }
        break;
    case MSG_HIDE_ALL_TIPS:
        if (IsVisible())
        {
            Hide();
            // Hiding alone could be undone by a later Show, such as the one in each slide step;
            // this bars the tip from being shown again.
            SetCanBeVisible(false);
        }
        break;
    default:
        UWidget::HandleSyncMessage(msg);
        break;
    }
}

UString USysTip::GetBkPic()
{
    return ImageName(mTipLevel == SysWarn_Warning ? "SysTip_Warning_Key" : "SysTip_Notification_Key");
}

void USysTip::SetTipLevel(SysWarnLevel level)
{
    if (level == mTipLevel)
    {
        return;
    }
    mTipLevel = level;
    // The colours and the picture both depend on mTipLevel, so they are renewed after it is
    // stored.
    ResetInfoColor();
    SetPasteImgName(GetBkPic().CStr(), STATE_MAX);
    Repaint();
}

void USysTip::ResetInfoColor()
{
    const bool warning = mTipLevel != SysWarn_Notification;
    UColorInfoFile* colours = UColorInfoFile::GetInstance();
    if (mTitle != nullptr)
    {
        mTitle->SetFontColor(
            static_cast<unsigned>(colours->GetColorValue(warning ? "WarningSysTipTitle" : "NotificationSysTipTitle")));
    }
    if (mInfo != nullptr)
    {
        mInfo->SetFontColor(
            static_cast<unsigned>(colours->GetColorValue(warning ? "WarningSysTipInfo" : "NotificationSysTipInfo")));
    }
}

void USysTip::StartStepDisplay(short x, short y)
{
    const int screenWidth = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo()->GetScreenWidth();
    // Only the far edges are limited here. On a screen 1920 wide, a tip 200 wide sent to x 1900
    // gets the target 1720.
    mTargetX = std::min<int>(x, screenWidth - GetWidth());
    mTargetY = std::min<int>(y, LayoutKey("Footer_Begin_Y") - GetHeight());
    if (mNeedAnimation)
    {
        Show();
        // The directions are fixed once per call from the present position. An axis already on its
        // target gets 1, and the limit in OnTimeTick then holds it there.
        mXDirection = mTargetX < GetPosi()->GetX() ? -1 : 1;
        mYDirection = mTargetY < GetPosi()->GetY() ? -1 : 1;
        // A new target given during a slide only redirects it; the tick must not be subscribed
        // twice.
        if (!mStepping)
        {
            SubscribeMessage(MSG_TIME_TICK);
        }
        mStepping = true;
    }
    else
    {
        SetPosi(static_cast<short>(mTargetX), static_cast<short>(mTargetY));
        Hide();
        Show();
    }
    OperationLog4ShowUp();
}

// Makes at most one step per tick message, however much time has gathered. With 25 units gathered
// the tip steps once and keeps 15, so the next tick steps again.
void USysTip::OnTimeTick(long long units)
{
    // 64-bit sum: a long pause must not wrap the gathered time.
    const long long gathered = static_cast<long long>(mStepTime) + units;
    mStepTime = gathered > INT32_MAX ? INT32_MAX : static_cast<int32_t>(gathered);
    if (mStepTime < STEP_TIME)
    {
        return;
    }
    // The last step is cut short so that the tip never passes its target: going from 100 to 150 in
    // steps of 24 it stops at 124, 148 and 150.
    auto stepTowards = [](int from, int direction, int step, int target) {
        const int next = from + direction * step;
        return direction > 0 ? std::min(next, target) : std::max(next, target);
    };
    const int x = stepTowards(GetPosi()->GetX(), mXDirection, STEP_X, mTargetX);
    const int y = stepTowards(GetPosi()->GetY(), mYDirection, STEP_Y, mTargetY);
    SetPosi(static_cast<short>(x), static_cast<short>(y));
    Hide();
    Show();
    mStepTime -= STEP_TIME;
    // One axis may arrive earlier and then waits on its target, so both have to match before the
    // slide ends.
    if (x == mTargetX && y == mTargetY)
    {
        StopStep();
    }
}

void USysTip::StopStep()
{
    // Without a running slide there is no subscription to drop and no end to log.
    if (!mStepping)
    {
        return;
    }
    UnSubscribeMessage(MSG_TIME_TICK);
    mStepping = false;
    OperationLog4GoAway();
}

void USysTip::OperationLog4ShowUp()
{
    // The operation log hook (kind 1, id 331, title and text) is empty in
    // this toolkit.
}

void USysTip::OperationLog4GoAway()
{
    // The operation log hook (kind 1, id 332, title and text) is empty in
    // this toolkit.
}
