/*
 * Keeps a copy of the owner's possible values, the index of the current one and its text, and lets
 * the user pick another from a drop-down list. A pick arrives as list mail in HandleChildMessage,
 * which queues a UI event with the value and mails the parent; value changes come back through
 * HandleSyncMessage, which moves the index. The lock and the list are separate states:
 * ToggleLocked changes both, OnParamModifying the lock alone and CloseList the list alone. Options
 * must be loaded before an index is looked up or set.
 */
#include "UMenuSelectableParamItem.h"

#include "MenuCtrlGlyphs.h"
#include "UChildMessage.h"
#include "UDelegateOnceValues.h"
#include "UException.h"
#include "UFontDescriptor.h"
#include "UID.h"
#include "ULayoutInfoFile.h"
#include "UListItem.h"
#include "UMenuDropDown.h"
#include "UMenuItemFuncDel.h"
#include "UMenuMessages.h"
#include "UMessage.h"
#include "UMouseMessages.h"
#include "UMultiEncoderResApplicant.h"
#include "UPopupListview.h"
#include "UScrollType.h"
#include "UUiQueue.h"

#include <algorithm>

using namespace UMenuMessages;

UMenuSelectableParamItem::UMenuSelectableParamItem(int64_t itemId, const UParamToStr* converter, UMenuItemFuncDel* funcDel)
    : UMenuParamItem(nullptr, UID::GetInstance()->GetNewGlobalID(), itemId, converter, funcDel), m_pMarkGlyph(DownCtrl)
{
    mObjectId = GetId();
    if (IsMultiEncoderResEnabled())
        m_pListApplicant = new UMultiEncoderResApplicant(this, ID_MULTIENC_RES_MANAGER);
    // The option text takes the value text's place.
    SetParamString(UString());
    CreateChildMailQueue(32);
    LoadOptions();
    // Without an owner the options are empty, so the lookup of 0 gives -1. That equals the initial
    // mCurOption, so SetCurIndex returns at once and the option text stays empty.
    const long long value = OwnerExists() ? AskOwner(CodeValue) : 0;
    SetCurIndex(FindOptionIndex(value));
    UID::GetInstance()->RegisterID(mObjectId, this);
    SubscribeMessage(PUB_OPTIONS_CHANGED);
}

// Leaves the options empty and makes no encoder applicant, registration or subscription, so
// OpenList returns early unless LoadOptions has found values since.
UMenuSelectableParamItem::UMenuSelectableParamItem(UObject* parent, int id, short x, short y, short width,
                                                   short height)
    : UMenuParamItem(parent, id, x, y, width, height), m_pMarkGlyph(DownCtrl)
{
    mObjectId = id;
}

UMenuSelectableParamItem::~UMenuSelectableParamItem()
{
    // Unlocking here keeps the base from calling back into a part already
    // gone.
    if (Locked())
        UMenuParamItem::ToggleLocked();
    // CloseList passes m_pListApplicant to GiveBackEncoders, so it has to run before the applicant
    // is deleted.
    CloseList();
    delete m_pListApplicant;
}

int UMenuSelectableParamItem::TextWidth(const UString& text) const
{
    UFontDescriptor* font = GetTextFont();
    return font != nullptr && !text.IsEmpty() ? font->GetStringDim(text).width : 0;
}

int UMenuSelectableParamItem::PatternWidth() const
{
    return m_pMarkGlyph != nullptr ? m_pMarkGlyph[MenuCtrlGlyph::WidthIndex] : 0;
}

bool UMenuSelectableParamItem::ListOpen()
{
    return UMenuDropDown::Alive(m_pList, mListId);
}

// --- options ------------------------------------------------------------------------

std::vector<int32_t> UMenuSelectableParamItem::AskOptions()
{
    std::vector<int32_t> options;
    if (!OwnerExists())
        return options;
    // An owner that does not handle the request answers 0.
    const auto* answer = reinterpret_cast<const int32_t*>(static_cast<intptr_t>(AskOwner(CodeValues)));
    // The first element is the count: {3, 10, 20, 40} yields the options 10, 20 and 40. The values
    // are copied, so mOptions does not depend on the owner's buffer afterwards.
    if (answer == nullptr || answer[0] <= 0)
        return options;
    options.assign(answer + 1, answer + 1 + answer[0]);
    return options;
}

void UMenuSelectableParamItem::LoadOptions()
{
    mOptions = AskOptions();
}

// Gives the first match, or -1. The comparison is done in long long, so a value beyond 32 bits
// matches nothing instead of being cut down to a false match.
int UMenuSelectableParamItem::FindOptionIndex(long long value) const
{
    const auto it = std::find(mOptions.begin(), mOptions.end(), value);
    return it != mOptions.end() ? static_cast<int>(it - mOptions.begin()) : -1;
}

void UMenuSelectableParamItem::SetCurIndex(int index)
{
    if (index == mCurOption)
        return;
    mCurOption = index;
    mOptionText = UString();
    // An index out of range is still stored but leaves the text empty, and GetParamString then
    // falls back to the base text.
    if (GetParamToStr() != nullptr && index >= 0 && index < static_cast<int>(mOptions.size()))
        mOptionText = ValueText(mOptions[index]);
    Repaint();
}

UString UMenuSelectableParamItem::GetParamString()
{
    // The painters' tests set a value text on entries without options.
    return mOptionText.IsEmpty() ? UMenuParamItem::GetParamString() : mOptionText;
}

// --- geometry -----------------------------------------------------------------------

int UMenuSelectableParamItem::ComboAreaWidth()
{
    const int shown = ULayoutInfoFile::GetInstance()->GetKeyValue("ZUF_Menu_TitleComboBox_Interval") +
                      TextWidth(GetParamString());
    const int indent = CaptionIndent() + (GetNeedtoRemainSpace() ? SignWidth() : 0);
    const char* caption = GetVisibleCaption();
    // Room is what the caption, an ellipsis, the arrow and the margins leave over. With width 200,
    // border 1, arrow 10, indent 8, ellipsis 9 and caption 90 it is 200 - 2 - 10 - 8 - 9 - 90 =
    // 81. An interval of 6 plus a text of 50 gives 56 and fits; a text of 100 gives 106 and is
    // held at 81.
    const int room = GetWidth() - 2 * GetBorderThickness() - PatternWidth() - indent - TextWidth(UString("...")) -
                     TextWidth(UString(caption != nullptr ? caption : ""));
    return std::min(shown, room);
}

int UMenuSelectableParamItem::GetParamWidth()
{
    return mParamWidth > 0 ? mParamWidth : ComboAreaWidth();
}

int UMenuSelectableParamItem::UserAreaWidth()
{
    const int indent = CaptionIndent() + (GetNeedtoRemainSpace() ? SignWidth() : 0);
    return GetWidth() - 2 * GetBorderThickness() - PatternWidth() - indent - ComboAreaWidth();
}

URegion UMenuSelectableParamItem::GetExternRegion()
{
    if (!ListOpen())
        return URegion();
    return URegion(m_pList->GetBoundRect());
}

// --- lock and list ------------------------------------------------------------------

void UMenuSelectableParamItem::ToggleLocked()
{
    // The base flips the lock first, so Locked() below reads the new state.
    UMenuParamItem::ToggleLocked();
    if (Locked())
        OpenList();
    else
        CloseList();
}

void UMenuSelectableParamItem::OnParamModifying()
{
    // The qualified call goes round this class's override, so the list is neither opened nor
    // closed.
    UMenuParamItem::ToggleLocked();
}

void UMenuSelectableParamItem::CloseList()
{
    if (m_pList == nullptr)
        return;
    UMenuDropDown::GiveBackEncoders(this, m_pListApplicant);
    // If the list is already gone, only the pointer and the id are dropped; deleting it here would
    // free it twice.
    if (ListOpen())
        delete m_pList;
    m_pList = nullptr;
    mListId = 0;
}

void UMenuSelectableParamItem::OpenList()
{
    CloseList();
    // With no options the entry can be locked while no list is shown.
    if (mOptions.empty())
        return;
    const int a = ULayoutInfoFile::GetInstance()->GetKeyValue("Main_NewCalloutBox_Target_Interval");
    const int b = 2 * a + TextWidth(GetParamString());
    const int h = ULayoutInfoFile::GetInstance()->GetKeyValue("ZUF_DefaultListItemHeight");
    const int listHeight = static_cast<int>(mOptions.size()) * h;
    const int ex = GetPosi()->GetX();
    const int ey = GetPosi()->GetY();
    const int screenHeight = UMenuDropDown::ScreenHeight();
    int y = ey + GetHeight();
    // The list goes below the entry if it fits, else above. At y 700 with height 30 and six rows
    // of 20 on a screen 800 high, 30 + 700 + 120 + 2 = 852 is too much, so y becomes 700 - 120 - 2
    // = 578.
    if (GetHeight() + ey + listHeight + 2 > screenHeight)
        y = ey - listHeight - 2;
    UPopupListview* list = UMenuDropDown::Create(UMenuDropDown::ListParent(this), ex + GetWidth() - b, y, b,
                                                 listHeight + 2, mObjectId, mListId);
    if (list == nullptr)
        return;
    m_pList = list;
    UMenuDropDown::SetUp(list, this);
    list->SetVScrollBarStyle(UScrollType(2));
    int widest = 0;
    for (int32_t option : mOptions)
    {
        const UString text = ValueText(option);
        list->InsertItem(new UListItem(text.CStr()), -1);
        widest = std::max(widest, TextWidth(text));
    }
    list->SetCurVisible(mCurOption, false);
    list->SetCurHeightLightItem(list->GetItem(mCurOption), false);
    const int screenWidth = UMenuDropDown::ScreenWidth();
    // Wide enough for the longest option, never narrower than b, and capped by the screen even if
    // b is larger.
    const int width = std::min(
        std::max(widest + 2 * (list->GetBorderThickness() + a + UMenuDropDown::ContentMargin()), b), screenWidth);
    list->SetWidth(static_cast<short>(width));
    ZUF_ASSERT(width <= screenWidth && list->GetHeight() <= screenHeight);
    // Keeps the right edges of list and entry in line: ex 100, entry width 200 and list width 120
    // give x 180. A list 350 wide would give -50 and is moved to 0.
    const int x = std::max(0, ex + GetWidth() - width);
    // The first placement worked with a computed height; this one repeats the test with the height
    // the list reports.
    if (y + list->GetHeight() >= screenHeight)
        y = ey - list->GetHeight() - 1;
    UMenuDropDown::MoveTo(list, x, std::max(0, y));
    list->UpdateList(-1);
    UMenuDropDown::ShowWithoutFocus(list);
    UMenuDropDown::TakeEncoders(this, m_pListApplicant);
}

void UMenuSelectableParamItem::ParentHide()
{
    CloseList();
    UGraphObject::ParentHide();
}

// --- input --------------------------------------------------------------------------

void UMenuSelectableParamItem::MouseLBUp(UMessage* msg)
{
    if (!BeMouseLBDown() || msg == nullptr)
        return;
    const int x = MouseMsgX(msg->LParam) - GetPosi()->GetX();
    const int y = MouseMsgY(msg->LParam) - GetPosi()->GetY();
    const int t = GetBorderThickness();
    // Only the value box toggles the lock, the arrow included. With width 200, border 1, arrow 10
    // and a box text area of 56, x has to lie from 133 to 198.
    if (x >= GetWidth() - PatternWidth() - t - ComboAreaWidth() && x < GetWidth() - t && y >= t &&
        y < GetHeight() - t)
        ToggleLocked();
    // Clears the left button's flag alone and passes the right one's back unchanged.
    SetMouseDown(false, BeMouseRBDown());
    UWidget::MouseLBUp(msg);
    Repaint();
    OperationLogWriter();
}

void UMenuSelectableParamItem::MouseRBUp(UMessage* msg)
{
    if (!BeMouseRBDown())
        return;
    RequestToBeCurrent(true);
    SetMouseDown(BeMouseLBDown(), false);
    UWidget::MouseRBUp(msg);
    Repaint();
    OperationLogWriter();
}

void UMenuSelectableParamItem::HandleChildMessage(UChildMessage* mail)
{
    switch (mail->Message)
    {
    case UListView::MAIL_ITEM_SELECTED:
    {
        const long long index = mail->LParam;
        if (index < 0 || index >= static_cast<long long>(mOptions.size()))
            return;
        CloseList();
        SetCurIndex(static_cast<int>(index));
        if (mCurOption >= 0)
        {
            // The owner's list as it is now: the value at the chosen row.
            const std::vector<int32_t> options = AskOptions();
            // If the owner's list has become shorter than the chosen row, no value is queued, but
            // the log call and the mail to the parent still follow.
            if (mCurOption < static_cast<int>(options.size()))
                UUiQueue::PutUi1(static_cast<int>(GetItemId()), 5, options[mCurOption]);
            if (UMenuItemFuncDel* del = CheckedFuncDel())
                del->Log(GetItemId());
            MailToParent(MAIL_OPERATED, 0, reinterpret_cast<intptr_t>(this));
        }
        if (mail->WParam == -1)
            RequestToBeCurrent(true);
        // The list is closed by now, so this only releases the lock; the CloseList inside finds a
        // null m_pList and returns.
        if (Locked())
            ToggleLocked();
        return;
    }
    case UListView::MAIL_CLICK_ON_NOTHING:
        ToggleLocked();
        return;
    case UListView::MAIL_ITEM_ATTENDED:
        mListHoverIndex = static_cast<int>(mail->LParam);
        return;
    default:
        UMenuParamItem::HandleChildMessage(mail);
        return;
    }
}

void UMenuSelectableParamItem::HandleChildRequest(UChildMessage* request)
{
    if (request->Message == UPopupListview::REQ_MOUSE_LEFT)
    {
        UMenuDropDown::OnMouseLeftList(this, ListOpen() ? m_pList : nullptr);
        return;
    }
    UMenuParamItem::HandleChildRequest(request);
}

void UMenuSelectableParamItem::HandleSyncMessage(UMessage* msg)
{
    // The notice carries the new value in LParam, not an index, so it has to be looked up in the
    // options.
    if (IsChangeNotice(msg))
    {
        CloseList();
        int index = FindOptionIndex(msg->LParam);
        if (index < 0)
        {
            // A value outside the options: the owner's list changed.
            LoadOptions();
            index = FindOptionIndex(msg->LParam);
            if (index < 0)
                UException::Assert("idx>=0", "", __FILE__, __LINE__);
        }
        SetCurIndex(index);
        return;
    }
    switch (msg->Message)
    {
    case PUB_OPTIONS_CHANGED:
    {
        UMenuItemFuncDel* del = GetFuncDel();
        if (del != nullptr && del->IsMe(GetItemId(), msg->LParam))
        {
            CloseList();
            // Forces SetCurIndex to rebuild the text. If the options go from {1, 2} to {5, 6} and
            // the index stays 1, the early return for an equal index would otherwise keep the text
            // of 2.
            mCurOption = -1;
            LoadOptions();
            SetCurIndex(msg->WParam);
        }
        return;
    }
    case PUB_DIALOG_SHOWN:
        if (Locked())
            ToggleLocked();
        return;
    default:
        UMenuParamItem::HandleSyncMessage(msg);
        return;
    }
}

void UMenuSelectableParamItem::HandleMessage(UMessage* msg)
{
    // The encoder handler sees the message first; the base gets it only when that handler reports
    // it as not handled.
    if (!UMenuDropDown::HandleEncoder(this, ListOpen() ? m_pList : nullptr, msg))
        UMenuParamItem::HandleMessage(msg);
}

void UMenuSelectableParamItem::OnMenuMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    // Change notices on this path go to the same handler as synchronous ones, so list, options and
    // index are updated alike.
    if (IsChangeNotice(msg))
    {
        HandleSyncMessage(msg);
        return;
    }
    if (msg->Message == PUB_CLOSE_LISTS)
    {
        CloseList();
        return;
    }
    UMenuParamItem::OnMenuMessage(msg);
}
