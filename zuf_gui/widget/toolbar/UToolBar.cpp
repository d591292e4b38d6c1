/*
 * Turns button descriptions into buttons, keeps them in one ordered list that it owns, and lays
 * them out inside a largest size. Messages change the list, and Refresh() then runs the layout
 * chosen by the orientation and the expand type. mLastVisibleIndex links the parts: a horizontal
 * layout sets it to the last button placed on the bar, and the board and the paging start at the
 * next one. When buttons are left over, the layout makes a control button, which opens a board of
 * the hidden ones or, with EXPAND_NON, turns to the next page.
 */
#include "UToolBar.h"

#include "NLSTranslate.h"
#include "RudevUrudev.h"
#include "UButtonWithPtn.h"
#include "UChildMessage.h"
#include "UException.h"
#include "UFuncToolButton.h"
#include "UImageInfoFileParser.h"
#include "ULayoutInfoFile.h"
#include "UMessage.h"
#include "USysPopupToolBar.h"
#include "UToolButton.h"
#include "UToolButtonSpec.h"
#include "UZufGuiConfigManager.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace
{
// A function id that stands for no button; OnCmdToolBtnVisible() returns on it before searching.
constexpr int kNoFunction = -10;

int LayoutKey(const char* key)
{
    return ULayoutInfoFile::GetInstance()->GetKeyValue(key);
}

// Messages carry pointers as integers and nothing checks the type, so T must match what the sender
// of that message put in.
template <class T>
T* FromParam(long long lParam)
{
    return reinterpret_cast<T*>(static_cast<intptr_t>(lParam));
}
} // namespace

// The given position is kept as an anchor because some layouts move the bar. They compute from the
// anchor each time, so repeated layouts do not make the bar drift.
UToolBar::UToolBar(UObject* parent, int id, short x, short y, short width, short height, short btnWidth,
                   short btnHeight, short hMargin, short vMargin, short extra1, short extra2)
    : UWidget(parent, id, x, y, width, height), mAnchorX(x), mAnchorY(y), mBtnWidth(btnWidth),
      mBtnHeight(btnHeight), mHMargin(hMargin), mVMargin(vMargin), mExtra1(extra1), mExtra2(extra2)
{
    SetUiStyle(UI_STYLE_IMAGE);
    SetTipLocation(Tip_Above);
}

UToolBar::~UToolBar()
{
    Clear();
    DestroyPopButton();
}

// Falls back to the key itself when there is no image file parser or it gives an empty name.
UString UToolBar::ImageOfKey(const char* key)
{
    UImageInfoFileParser* images = UZufGuiConfigManager::GetImageInfoFile();
    UString name = images != nullptr ? images->GetImageName(key) : UString();
    return name.IsEmpty() ? UString(key) : name;
}

void UToolBar::SetMaxSize(short width, short height)
{
    mMaxWidth = width;
    mMaxHeight = height;
}

UToolButton* UToolBar::CreateButton(UToolButtonSpec* spec)
{
    if (spec->IssizeSpecified())
        return spec->CreateToolButton();
    return spec->CreateCompatibleButton(mBtnWidth, mBtnHeight);
}

// Takes ownership of the button whenever it returns true, even when it deletes it: a button
// matching the key of one already listed only raises that one's count. The caller must not use the
// pointer afterwards, and must call Refresh() itself, which lets several inserts share one layout.
bool UToolBar::InsertButton(UToolButton* button, int index)
{
    if (button == nullptr)
        return false;
    for (UToolButton* existing : mButtons)
    {
        if (existing->Check(button->Key()))
        {
            existing->SetCount(existing->GetCount() + 1);
            delete button;
            return true;
        }
    }
    button->ResetParent(this);
    if (const char* paste = GetPasteImgName())
        button->SetPasteImgName(paste, STATE_MAX);
    button->SetUiStyle(GetUIStyleType());
    button->SetHeight(mBtnHeight);
    button->SetTipLocation(GetTipLocation());
    // An index below 0 or not below the size appends: with 3 buttons, 1 inserts before the second
    // and 3 goes to the end.
    if (index < 0 || index >= static_cast<int>(mButtons.size()))
        mButtons.push_back(button);
    else
        mButtons.insert(mButtons.begin() + index, button);
    mNeedRelayout = true;
    return true;
}

// Undoes one insert of the key. Count 3 becomes 2 and the answer is false, so no new layout is
// run; only at count 1 does the button leave the list and the answer become true.
bool UToolBar::RemoveButton(long long key)
{
    for (auto it = mButtons.begin(); it != mButtons.end(); ++it)
    {
        UToolButton* btn = *it;
        ZUF_ASSERT(btn);
        if (btn == nullptr || !btn->Check(key))
            continue;
        if (btn->GetCount() != 1)
        {
            btn->SetCount(btn->GetCount() - 1);
            return false;
        }
        // The iterator is invalid after the erase, so the loop must return here and not go on; btn
        // still holds the pointer for the delete.
        mButtons.erase(it);
        delete btn;
        mNeedRelayout = true;
        return true;
    }
    return false;
}

void UToolBar::Clear()
{
    // The board gives its buttons back before they go.
    CloseBoard();
    // The member list is emptied before the deletes, so code reached while a button is being
    // destroyed finds no pointer to a deleted button.
    std::vector<UToolButton*> buttons;
    buttons.swap(mButtons);
    for (UToolButton* button : buttons)
        delete button;
}

// WParam is the index to insert before, except that 0 means append; 2 puts the button before the
// third one. The description is not deleted here, so it stays with the sender.
void UToolBar::OnMsgAddButton(UMessage* msg)
{
    auto* spec = FromParam<UToolButtonSpec>(msg->LParam);
    ZUF_ASSERT(spec);
    if (spec == nullptr)
        return;
    UToolButton* button = CreateButton(spec);
    std::printf("OnMsgAddButton:  %p\n", static_cast<void*>(button));
    // A button the bar made and refused would be nobody's.
    if (!InsertButton(button, msg->WParam == 0 ? -1 : msg->WParam))
        delete button;
    Refresh();
}

void UToolBar::OnMsgRemoveButton(UMessage* msg)
{
    if (RemoveButton(msg->LParam))
        Refresh();
}

void UToolBar::OnMsgModifyButtonImage(UMessage* msg)
{
    const auto* record = FromParam<const ModifyImageRecord>(msg->LParam);
    if (record == nullptr)
        return;
    for (UToolButton* button : mButtons)
    {
        if (button->Check(record->key))
        {
            // A null picName leaves the picture alone, and the search still ends at this first
            // match.
            if (record->picName != nullptr)
                button->SetPicName(record->picName);
            return;
        }
    }
}

void UToolBar::OnMsgModifyToolButtonTip(UMessage* msg)
{
    const auto* spec = FromParam<const UToolButtonSpec>(msg->LParam);
    if (spec == nullptr)
        return;
    for (UToolButton* btn : mButtons)
    {
        ZUF_ASSERT(btn);
        // Matched by widget id, where the image and remove messages match by key.
        if (btn != nullptr && btn->GetId() == spec->GetId())
        {
            btn->SetTip(spec->HasTip() ? spec->GetTip().c_str() : nullptr);
            return;
        }
    }
}

// Brings a function's button onto the bar by moving it forward one place at a time, with a layout
// after each swap, until it shows. If index 3 is the last that fits, a button at 6 passes 5 and 4
// and stops at 3. The new order stays.
void UToolBar::OnCmdToolBtnVisible(int funcId)
{
    if (funcId == kNoFunction)
        return;
    int index = -1;
    for (size_t i = 0; i < mButtons.size(); ++i)
    {
        const auto* func = dynamic_cast<const UFuncToolButton*>(mButtons[i]);
        if (func != nullptr && func->FuncId() == funcId)
        {
            index = static_cast<int>(i);
            break;
        }
    }
    if (index < 0)
        return;
    UToolButton* button = mButtons[static_cast<size_t>(index)];
    // A button on the board can be visible too, so its parent must be checked as well.
    const auto shownOnBar = [this, button] { return button->IsVisible() && button->Parent() == this; };
    if (shownOnBar())
        return;
    // Closes the open board first, or each Refresh() in the loop below would build it again.
    if (m_pExtendBoard != nullptr)
        ResetExtendBoard();
    while (!shownOnBar() && index > 0)
    {
        std::swap(mButtons[static_cast<size_t>(index)], mButtons[static_cast<size_t>(index - 1)]);
        --index;
        Refresh();
    }
}

// Walks the buttons row by row without moving any. With margins of 2, buttons 40 by 30 and a limit
// of 100 by 60, x goes 42, 82, 122; the third button wraps, its row starts at y 34 and would end
// at 64, so the answer is false.
bool UToolBar::Containable() const
{
    int x = mHMargin;
    int y = mVMargin;
    for (const UToolButton* button : mButtons)
    {
        x += button->GetWidth();
        if (x > mMaxWidth)
        {
            y += mBtnHeight + mVMargin;
            if (mBtnHeight + y > mMaxHeight)
                return false;
            x = mHMargin + button->GetWidth();
        }
    }
    return true;
}

void UToolBar::Refresh()
{
    if (mHorizontal)
    {
        switch (mExpandType)
        {
        case EXPAND_DIAGONAL: ExpandDiagonal(); break;
        case EXPAND_ANTIDIAG: ExpandAntidiag(); break;
        case EXPAND_NON: ExpandNon(); break;
        case EXPAND_FOR_TOUCHPAD: ExpandForTouchpad(); break;
        default: ZUF_ASSERT(false); break;
        }
    }
    else
    {
        int y = 0;
        for (size_t i = 0; i < mButtons.size(); ++i)
        {
            if (y >= GetHeight())
            {
                mLastVisibleIndex = static_cast<short>(i);
                break;
            }
            mButtons[i]->SetPosi(4, static_cast<short>(y));
            y += mButtons[i]->GetHeight();
        }
    }
    if (!mButtons.empty())
        SetCornerSpec(10, 10);
    Repaint();
}

// --- layouts ---------------------------------------------------------------

bool UToolBar::StartLayout()
{
    // A layout starts without a control button and makes a new one only when buttons are left
    // over.
    DestroyPopButton();
    if (mButtons.empty())
    {
        SetWidth(0);
        return false;
    }
    return true;
}

// Expects places to hold one point for each index from 0 to mLastVisibleIndex. Those buttons are
// taken back from the board if they were on it, placed and shown; the rest are hidden but keep
// their parent, so the board's destructor still finds its own.
void UToolBar::ApplyPlaces(const std::vector<UPoint>& places)
{
    const int button_cnt = static_cast<int>(mButtons.size());
    ZUF_ASSERT(mLastVisibleIndex < button_cnt);
    for (int i = 0; i < button_cnt; ++i)
    {
        UToolButton* button = mButtons[static_cast<size_t>(i)];
        if (i <= mLastVisibleIndex && i < static_cast<int>(places.size()))
        {
            button->ResetParent(this);
            button->SetPosi(places[static_cast<size_t>(i)].GetX(), places[static_cast<size_t>(i)].GetY());
            button->SetCanBeVisible(true);
            button->Show();
        }
        else
        {
            button->SetCanBeVisible(false);
            button->Hide();
        }
    }
}

// Fills from the bottom right corner leftwards and then upwards, keeping the leftmost reserve
// pixels of each row free for the control button. With width 100, height 64, pitch 32, reserve 34,
// buttons 30 wide and margin 2, the first three go to (68,32), (36,32) and, as x 4 is below 34,
// (68,0). mLastVisibleIndex must be measured first.
std::vector<UPoint> UToolBar::PlaceFromRight(int width, int height, int reserve, int rowPitch) const
{
    std::vector<UPoint> places;
    int x = width;
    int y = height - rowPitch;
    for (int i = 0; i <= mLastVisibleIndex && i < static_cast<int>(mButtons.size()); ++i)
    {
        const int w = mButtons[static_cast<size_t>(i)]->GetWidth();
        x -= w + mHMargin;
        if (x < reserve)
        {
            x = width - w - mHMargin;
            y -= rowPitch;
        }
        const int ax = x;
        const int ay = y;
        ZUF_ASSERT(0<=ax && 0<=ay);
        places.emplace_back(static_cast<short>(x), static_cast<short>(y));
    }
    return places;
}

// Fills rows from the top left, one pitch R per row. With a limit of 100 by 70, buttons 30 by 30
// and margins of 2, three buttons bring x to 98, the fourth opens a second row at y 34 with height
// 66, and the seventh would need height 98, so it overflows with mLastVisibleIndex at 5.
void UToolBar::ExpandDiagonal()
{
    if (!StartLayout())
        return;
    const int W = mMaxWidth;
    const int H = mMaxHeight;
    const int P = mBtnWidth + mHMargin;
    const int R = mVMargin + mBtnHeight;
    std::vector<UPoint> places;
    mLastVisibleIndex = -1;
    int x = mHMargin;
    int y = mVMargin;
    int right = mHMargin;
    int height = mVMargin + R;
    bool overflow = false;
    for (UToolButton* button : mButtons)
    {
        const int w = button->GetWidth();
        const int remaining = W - x;
        // A row may end with at most one standard slot left free, unless it
        // is the last: the bar grown by one more row would pass H.
        if (H - height < R)
        {
            if (2 * P < remaining && remaining < 3 * P && w > P)
            {
                ZUF_ASSERT(false);
                return;
            }
        }
        else if (remaining < w + mHMargin && remaining > P)
        {
            ZUF_ASSERT(false);
            return;
        }
        if (x + w + mHMargin <= W)
        {
            places.emplace_back(static_cast<short>(x), static_cast<short>(y));
            x += w + mHMargin;
            right = std::max(right, x);
        }
        else if (height + R <= H)
        {
            // The new row counts from the bar's bottom, margin included, so
            // that the rows stay inside the largest height.
            y += R;
            height += R;
            places.emplace_back(mHMargin, static_cast<short>(y));
            x = mHMargin + w + mHMargin;
            const int total_width = x;
            ZUF_ASSERT(total_width < mMaxWidth);
        }
        else
        {
            overflow = true;
            break;
        }
        ++mLastVisibleIndex;
    }
    SetWidth(static_cast<short>(right));
    SetHeight(static_cast<short>(height));
    ApplyPlaces(places);
    if (m_pExtendBoard == nullptr)
    {
        if (overflow)
            CreatePopButton(mHMargin, mVMargin, mBtnWidth, mBtnHeight, "expandable arrow");
        return;
    }
    if (overflow)
    {
        CreatePopButton(mHMargin, mVMargin, static_cast<short>(LayoutKey("TOOL_CONTROL_BUTTON_WIDTH")),
                        static_cast<short>(LayoutKey("TOOL_CONTROL_BUTTON_HEIGHT")), "expandable arrow");
        // Removing the old board here makes the toggle below open a fresh one; otherwise the
        // toggle would only close it.
        CloseBoard();
    }
    // Reopens the board with the new hidden buttons, or closes it.
    ResetExtendBoard();
}

// Measures up to twice. The first pass uses the full width; if buttons are left over, one slot P
// is taken off the row limit for the control button and the rows are measured again. With a limit
// of 100 by 32, buttons 30 by 30 and margins of 2, the first pass stops after three at 98; the
// second, at limit 68, keeps two, so the bar is 66 + 32 = 98 wide.
void UToolBar::ExpandAntidiag()
{
    if (!StartLayout())
        return;
    const int W = mMaxWidth;
    const int H = mMaxHeight;
    const int P = mBtnWidth + mHMargin;
    const int R = mVMargin + mBtnHeight;
    int limit = W;
    int rowWidth = 0;
    int height = R;
    bool overflow = false;
    for (int pass = 0; pass < 2; ++pass)
    {
        mLastVisibleIndex = -1;
        int x = mHMargin;
        rowWidth = 0;
        height = R;
        overflow = false;
        for (UToolButton* button : mButtons)
        {
            const int w = button->GetWidth();
            x += w + mHMargin;
            if (x <= limit)
            {
                rowWidth = std::max(rowWidth, x);
            }
            else if (height + R <= H)
            {
                height += R;
                x = w + 2 * mHMargin;
            }
            else
            {
                // Room for the control button.
                overflow = true;
                limit -= P;
                break;
            }
            ++mLastVisibleIndex;
        }
        if (!overflow)
            break;
    }
    const int reserve = overflow ? P : 0;
    const int width = rowWidth + reserve;
    SetWidth(static_cast<short>(width));
    SetHeight(static_cast<short>(height));
    // Holds the right edge at mAnchorX + W and the bottom at mAnchorY, so the bar grows left and
    // up.
    SetPosi(static_cast<short>(mAnchorX - width + W), static_cast<short>(mAnchorY - height));
    ApplyPlaces(PlaceFromRight(width, height, reserve, R));
    // Noted before closing, since an open board has to be rebuilt: its position and its buttons
    // come from the layout just made.
    const bool boardWasOpen = m_pExtendBoard != nullptr;
    CloseBoard();
    if (overflow)
    {
        const short ch = static_cast<short>(LayoutKey("TOOL_CONTROL_BUTTON_HEIGHT"));
        CreatePopButton(0, static_cast<short>((GetHeight() - mBtnHeight) / 2),
                        static_cast<short>(LayoutKey("TOOL_CONTROL_BUTTON_WIDTH")), ch, "expandable arrow");
        // Comes after CreatePopButton(), which sets the closed pictures; opening the board then
        // switches them.
        if (boardWasOpen)
            ResetExtendBoard();
    }
}

void UToolBar::ExpandNon()
{
    LayoutSingleRow(0, "Page System Tool Buttons");
}

void UToolBar::ExpandForTouchpad()
{
    ExpandNon();
}

// Measures one row, leaving room for the control button only if the first try overflows, and holds
// the bar's bottom right corner at the anchor. With a largest width of 200, margin 2, buttons of
// 40 and a control button of 20, the fifth button reaches 212 against 198; the second try, at 178,
// keeps four with row width 170, and the bar becomes 170 + 22 = 192 wide.
void UToolBar::LayoutSingleRow(short buttonY, const char* tip)
{
    if (!StartLayout())
        return;
    const int H = mMaxHeight;
    const int R = mVMargin + mBtnHeight;
    const int cw = LayoutKey("TOOL_CONTROL_BUTTON_WIDTH");
    // Sets mLastVisibleIndex as a side effect, so the last call decides what is shown. next counts
    // the margin after the button, and overflow is answered only when two rows would not fit the
    // largest height.
    const auto measure = [this, H, R](int limit, int& rowWidth) {
        mLastVisibleIndex = -1;
        rowWidth = 0;
        int x = mHMargin;
        for (UToolButton* button : mButtons)
        {
            const int next = x + button->GetWidth() + mHMargin;
            if (next <= limit)
            {
                ++mLastVisibleIndex;
                rowWidth = std::max(rowWidth, next);
                x = next;
            }
            else if (2 * R > H)
            {
                return true;
            }
            else
            {
                // A single row never wraps; the button is left out.
                ZUF_ASSERT(false);
            }
        }
        return false;
    };
    int rowWidth = 0;
    bool overflow = measure(mMaxWidth - mHMargin, rowWidth);
    if (overflow)
        measure(mMaxWidth - mHMargin - cw, rowWidth);
    const int reserve = overflow ? mHMargin + cw : mHMargin;
    const int width = rowWidth + reserve;
    SetWidth(static_cast<short>(width));
    SetHeight(static_cast<short>(R));
    SetPosi(static_cast<short>(mAnchorX - width), static_cast<short>(mAnchorY - R));
    std::vector<UPoint> places = PlaceFromRight(width, R, reserve, R);
    for (UPoint& place : places)
        place.SetY(static_cast<int16_t>(place.GetY() + buttonY));
    ApplyPlaces(places);
    if (overflow)
        CreatePopButton(0, static_cast<short>((GetHeight() - mBtnHeight) / 2), static_cast<short>(cw),
                        static_cast<short>(LayoutKey("TOOL_CONTROL_BUTTON_HEIGHT")), tip);
}

// --- control button, board and paging --------------------------------------

void UToolBar::DestroyPopButton()
{
    delete m_pPopbutton;
    // Cleared so that a second call, as in the destructors, deletes nothing.
    m_pPopbutton = nullptr;
}

void UToolBar::CreatePopButton(short x, short y, short width, short height, const char* tip)
{
    DestroyPopButton();
    m_pPopbutton = new UButtonWithPtn(this, Id_PopButton, x, y, width, height);
    ZUF_ASSERT(m_pPopbutton);
    m_pPopbutton->SetTipEnable(true);
    m_pPopbutton->SetTipLocation(Tip_Above);
    SetPopButtonPictures(false);
    m_pPopbutton->SetTip(NLSTranslate(const_cast<char*>(tip)));
}

void UToolBar::SetPopButtonPictures(bool boardOpen)
{
    if (m_pPopbutton == nullptr)
        return;
    // Both tables follow the order of the four SetPtnName() calls below: STATE_MAX, STATE_DISABLE,
    // STATE_FLOAT, STATE_SINK.
    static const char* const kClosed[] = {"LCD_SystemState_PgDn_Normal_Key", "LCD_SystemState_PgDn_Disable_Key",
                                          "LCD_SystemState_PgDn_Float_Key", "LCD_SystemState_PgDn_Sink_Key"};
    static const char* const kOpen[] = {"Retract_SysToolBar_Idle_Key", "Retract_SysToolBar_Press_Key",
                                        "Retract_SysToolBar_Active_Key", "Retract_SysToolBar_Press_Key"};
    const char* const* keys = boardOpen ? kOpen : kClosed;
    m_pPopbutton->SetPtnName(STATE_MAX, ImageOfKey(keys[0]).CStr());
    m_pPopbutton->SetPtnName(STATE_DISABLE, ImageOfKey(keys[1]).CStr());
    m_pPopbutton->SetPtnName(STATE_FLOAT, ImageOfKey(keys[2]).CStr());
    m_pPopbutton->SetPtnName(STATE_SINK, ImageOfKey(keys[3]).CStr());
    m_pPopbutton->Repaint();
}

// The board's destructor hands its buttons back to this bar by walking mButtons, so this must run
// before any of them is deleted.
void UToolBar::CloseBoard()
{
    delete m_pExtendBoard;
    m_pExtendBoard = nullptr;
}

// The control button's action. EXPAND_NON has no board and turns the page; otherwise an open board
// is closed, and a closed one is built from the buttons after mLastVisibleIndex, so a layout must
// have run first.
void UToolBar::ResetExtendBoard()
{
    if (mExpandType == EXPAND_NON)
    {
        OnPageDown();
        return;
    }
    if (m_pExtendBoard != nullptr)
    {
        CloseBoard();
        SetPopButtonPictures(false);
        return;
    }
    const int total = static_cast<int>(mButtons.size());
    ZUF_ASSERT(total > 0 && total > mLastVisibleIndex);
    const UPoint* at = GetPosi();
    int x = 0;
    if (mExpandType == EXPAND_DIAGONAL)
        x = mBtnWidth + at->GetX();
    else if (mExpandType == EXPAND_ANTIDIAG)
        x = at->GetX();
    // With 7 buttons and mLastVisibleIndex 3, three are hidden; at button height 30 and margin 2
    // the board is 96 high and starts 97 above the bar's top, which leaves one pixel between them.
    const int hidden = std::max(0, total - mLastVisibleIndex - 1);
    const int height = hidden * (mBtnHeight + mVMargin);
    const int y = at->GetY() - height - 1;
    m_pExtendBoard = new USysPopupToolBar(this, static_cast<short>(x), static_cast<short>(y), mBtnWidth,
                                          static_cast<short>(height));
    const int pitch = LayoutKey("MenuItemHeight") + mVMargin;
    int itemY = 0;
    // Walks from the last button back, so the first hidden one ends up lowest, nearest the bar.
    for (int i = total - 1; i > mLastVisibleIndex; --i)
    {
        UToolButton* button = mButtons[static_cast<size_t>(i)];
        button->ResetParent(m_pExtendBoard);
        button->SetPosi(0, static_cast<short>(itemY));
        button->SetCanBeVisible(true);
        button->Show();
        itemY += pitch;
    }
    m_pExtendBoard->Show();
    SetPopButtonPictures(true);
}

// Shows the next run of buttons, from the right edge leftwards, and starts over after the last
// page. With width 192, margin 2, a control button of 20 and ten buttons of 40, the limit is 170
// and four fit (168): pages end at index 3, 7 and 9, then the first comes again. A later layout
// also returns to the first page.
void UToolBar::OnPageDown()
{
    const int limit = GetWidth() - mHMargin - LayoutKey("TOOL_CONTROL_BUTTON_WIDTH");
    const int n = static_cast<int>(mButtons.size());
    for (UToolButton* button : mButtons)
    {
        button->ResetParent(this);
        button->SetCanBeVisible(false);
        button->Hide();
    }
    if (mLastVisibleIndex == n - 1)
        mLastVisibleIndex = -1;
    int sum = 0;
    for (int i = mLastVisibleIndex + 1; i < n; ++i)
    {
        UToolButton* button = mButtons[static_cast<size_t>(i)];
        sum += button->GetWidth() + mHMargin;
        if (sum > limit)
            break;
        button->SetPosi(static_cast<short>(GetWidth() - sum), mVMargin);
        button->SetCanBeVisible(true);
        button->Show();
        ++mLastVisibleIndex;
    }
}

// --- messages ---------------------------------------------------------------

void UToolBar::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    switch (msg->Message)
    {
    case MSG_ADD_TOOLBUTTON: OnMsgAddButton(msg); return;
    case MSG_MODIFY_BUTTON_IMAGE: OnMsgModifyButtonImage(msg); return;
    case MSG_REMOVE_TOOLBUTTON: OnMsgRemoveButton(msg); return;
    case MSG_MODIFY_BUTTON_TIP: OnMsgModifyToolButtonTip(msg); return;
    case MSG_SET_ALL_BUTTONS: {
        const auto* specs = FromParam<const std::vector<UToolButtonSpec*>>(msg->LParam);
        ZUF_ASSERT(specs);
        // The bar is emptied even for a null list. The descriptions are not deleted here, and null
        // entries are skipped.
        Clear();
        if (specs != nullptr)
        {
            for (UToolButtonSpec* spec : *specs)
            {
                UToolButton* button = spec != nullptr ? spec->CreateToolButton() : nullptr;
                if (button != nullptr && !InsertButton(button, -1))
                    delete button;
            }
        }
        Refresh();
        return;
    }
    case MSG_RELEASE:
    case MSG_CLEAR: Clear(); return;
    case MSG_SHOW_FUNC_BUTTON: OnCmdToolBtnVisible(static_cast<int32_t>(msg->LParam)); return;
    case MSG_TOGGLE_BOARD: ResetExtendBoard(); return;
    case MSG_QUERY_Y: msg->Result = GetPosi()->GetY(); return;
    default: UWidget::HandleSyncMessage(msg); return;
    }
}

void UToolBar::HandleChildRequest(UChildMessage* request)
{
    switch (request->Message)
    {
    case REQ_LB_DOWN:
        if (m_pPopbutton != nullptr && m_pPopbutton->GetId() == request->ChildId)
            ResetExtendBoard();
        else
            UWidget::HandleChildRequest(request);
        return;
    // The last value a child reported is the answer to a child that asks, until OnMouseOut() sets
    // it back to 0.
    case REQ_TIP_SHOWN: mTipShown = static_cast<int32_t>(request->LParam); return;
    case REQ_TIP_AT_ONCE: request->Result = mTipShown; return;
    case REQ_CHILD_SIZE_CHANGED: Refresh(); return;
    default: UWidget::HandleChildRequest(request); return;
    }
}

// USysToolBar takes the control button's mails before calling this, so there a click on that
// button does not reach the assert.
void UToolBar::HandleChildMessage(UChildMessage* mail)
{
    if (mail->Message == MAIL_BUTTON_CLICKED)
    {
        // Clicks are handled by the buttons' own UI events.
        ZUF_ASSERT(false);
        return;
    }
    UWidget::HandleChildMessage(mail);
}

void UToolBar::OnMouseOut()
{
    mTipShown = 0;
    UWidget::OnMouseOut();
}
