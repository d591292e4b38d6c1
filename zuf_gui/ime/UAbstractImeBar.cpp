/*
 * Holds what the candidate bars share: cutting candidates into pages by measured width, finding
 * the item under a click, and dragging. A press takes the moving scope afresh, clears the
 * selection and goes to the current state object; the release then picks an item unless the bar
 * moved in between. BuildPage and PickOnPage must compose the item text alike, because a click is
 * matched by measuring that text again.
 */
#include "UAbstractImeBar.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UException.h"
#include "UFontDescriptor.h"
#include "UGraphObjectMovingState.h"
#include "UImeBarCtrl.h"
#include "UImeBarNormalState.h"
#include "ULayoutInfoFileParser.h"
#include "UMessage.h"
#include "UMouseMessages.h"
#include "UStringArray.h"
#include "UZufGuiConfigManager.h"
#include "UZufGuiDataExchangeCenter.h"

#include <cstdint>

namespace
{
constexpr unsigned kBackground = 0x212121u;
constexpr unsigned kBorder = 0xCCCCCCu;
constexpr int kDefaultMaxWidth = 500;
// The bar's capture of the mouse while dragged beats the usual ones.
constexpr int kCapturePriority = 4;
// The layout's widest page; without a usable value (an empty layout file
// answers 0 for every key) the default.
int MaxBarWidth()
{
    const int width = UZufGuiConfigManager::GetLayoutInfoFile()->GetKeyValue("MaxImeBarWidth", kDefaultMaxWidth);
    return width > 0 ? width : kDefaultMaxWidth;
}

// Between the items of a page.
constexpr const char* kItemGap = "    ";
} // namespace

UAbstractImeBar::UAbstractImeBar(UObject* parent, int id, short x, short y, short width, short height)
    : UColorChangableWidget(parent, id, x, y, width, height),
      mStartIndex(0),
      mMaxBarWidth(MaxBarWidth()),
      mSelectedIndex(-1),
      mShownCount(0),
      mOwner(nullptr),
      mMoved(false)
{
    SetBgColor(kBackground);
    SetBdColor(kBorder);
    SetBorderStyle(1, 1);
    SetVisible(false);
    AdjustCaptureMousePriority(kCapturePriority);
    ChangeState(new UImeBarNormalState(this));
    SubscribeMessage(PUB_DISPLAY_MODE_CHANGED);
}

UAbstractImeBar::~UAbstractImeBar()
{
    UnSubscribeMessage(PUB_DISPLAY_MODE_CHANGED);
    if (mOwner != nullptr)
    {
        mOwner->OnBarDestroyed(this);
    }
}

URect UAbstractImeBar::GetImeMovingScope()
{
    return mMovingScope;
}

void UAbstractImeBar::Init()
{
    mSelectedIndex = -1;
    UAbstractScreen* screen = RudevUrudev::GetScreen();
    mMovingScope = screen != nullptr ? screen->GetBoundRect() : URect();
    if (SendSyncMessage(ID_DISPLAY_MODE, MSG_IS_ENLARGED, 0, 0) != 0)
    {
        // The receiver gets the address of mMovingScope and writes the enlarged layout's scope
        // over the screen bounds set above.
        SendSyncMessage(ID_DISPLAY_MODE, MSG_GET_SCOPE, 0,
                        static_cast<long long>(reinterpret_cast<intptr_t>(&mMovingScope)));
    }
}

void UAbstractImeBar::HandleSyncMessage(UMessage* msg)
{
    if (msg->Message == PUB_DISPLAY_MODE_CHANGED)
    {
        Init();
        return;
    }
    UColorChangableWidget::HandleSyncMessage(msg);
}

UObject* UAbstractImeBar::GetLogicalparent()
{
    // Makes the owner, rather than the widget parent, the one that a pick is mailed to.
    return mOwner;
}

void UAbstractImeBar::MoveBy(const UPoint& d)
{
    UColorChangableWidget::MoveBy(d);
    // A move since the last press makes MouseLBUp take the release as the end of a drag, not as a
    // pick.
    mMoved = true;
}

void UAbstractImeBar::StartMoving(UGraphObjectMovingState* state)
{
    ChangeState(state);
    Repaint();
}

void UAbstractImeBar::EndMoving()
{
    ChangeState(new UImeBarNormalState(this));
    Repaint();
}

void UAbstractImeBar::MouseLBDown(UMessage* msg)
{
    // Init also sets the selected index back to -1, so the coming release starts with nothing
    // selected.
    Init();
    mMoved = false;
    UGraphObjectState* state = GetGraphObjectState();
    ZUF_ASSERT(GetGraphObjectState());
    if (state != nullptr)
    {
        // The state may end itself here (a press ends a drag).
        state->MouseLBDown(msg);
    }
}

void UAbstractImeBar::MouseLBUp(UMessage* msg)
{
    if (IsDisabled() || mMoved)
    {
        return;
    }
    DealSelectedText(msg);
    if (mSelectedIndex >= 0)
    {
        // The index counts from 0 on the page, so the third item is mailed as 1024 + 2 = 1026.
        MailToLogicalPrent(MAIL_PICK, PICK_BASE + mSelectedIndex);
    }
}

int UAbstractImeBar::TextWidth(UFontDescriptor* font, const std::string& text)
{
    if (font == nullptr || text.empty())
    {
        return 0;
    }
    return font->GetStringDim(text.c_str(), static_cast<int>(text.size())).width;
}

std::string UAbstractImeBar::Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
    {
        return std::string();
    }
    const size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// Measures the whole page with the next item added, its trailing gap included, and stops at the
// first item that passes the limit. With a limit of 500 and items 200 wide, two fit, as a third
// would need 600. If even the first item is too wide, or start is negative, the page is empty and
// count is 0.
std::string UAbstractImeBar::BuildPage(const UStringArray& candidates, int start, UFontDescriptor* font,
                                       int& count) const
{
    count = 0;
    std::string page;
    if (start < 0)
    {
        return page;
    }
    for (int i = start; i < candidates.size() && count < MAX_PAGE_ITEMS; ++i)
    {
        const std::string item = std::to_string(count + 1) + "." + candidates[i] + kItemGap;
        if (TextWidth(font, page + item) > mMaxBarWidth)
        {
            break;
        }
        page += item;
        ++count;
    }
    return page;
}

int UAbstractImeBar::PickOnPage(const UStringArray& candidates, UFontDescriptor* font, int textStart, int x) const
{
    if (textStart >= x || mStartIndex < 0)
    {
        return -1;
    }
    std::string text;
    // Only what the page shows can be picked: a click right of the last
    // shown item picks nothing, rather than a candidate the user never saw.
    for (int n = 0; n < mShownCount && mStartIndex + n < candidates.size(); ++n)
    {
        text += std::to_string(n + 1) + "." + candidates[mStartIndex + n] + kItemGap;
        // With textStart 100 and x 250 the click lies 150 pixels into the text; items 80 wide
        // reach 80, then 160, so n is 1.
        if (TextWidth(font, text) >= x - textStart)
        {
            return n;
        }
    }
    return -1;
}

void UAbstractImeBar::PlaceByCaret(int x)
{
    const int screenWidth = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo()->GetScreenWidth();
    // On a screen 1024 wide, a bar of 300 has its limit at 714: x 200 puts it at 210, x 800 at
    // 714.
    const int pulled = screenWidth - GetWidth() - 10;
    SetPosiX(static_cast<short>(pulled < x ? pulled : x + 10));
}
