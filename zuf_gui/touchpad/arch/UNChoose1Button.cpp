/*
 * Shows the current value of a parameter and lets the user pick another from a popup list.
 * RefreshParamItem() asks the function's owner for the values, OpenContainer() turns them into
 * rows, and a chosen row comes back through HandleChildMessage() to SetSelectItem(), which queues
 * a UI event and closes the list. A non-null m_pList marks the list as open, and a non-null
 * m_pExtraRow means that row 0 is the switch row, which shifts the rows against m_Values by one.
 * CloseContainer() ends the list, the close timer and the click subscription together, so it needs
 * the timer to exist.
 */
#include "UNChoose1Button.h"

#include "RudevUrudev.h"
#include "TouchPadText.h"
#include "UAbstractScreen.h"
#include "UChildMessage.h"
#include "UChildObjectFinder.h"
#include "UColorChangableWidget.h"
#include "UColorMultChangableWidget.h"
#include "UException.h"
#include "UFontDescriptor.h"
#include "UFontManager.h"
#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UID.h"
#include "ULayoutInfoFile.h"
#include "UListCell.h"
#include "UListCellSwitch.h"
#include "UListItem.h"
#include "UMessage.h"
#include "UParamToStr.h"
#include "UTouchPadFunctionAssistantManager.h"
#include "UTouchpadPopupListView.h"
#include "UUiQueue.h"
#include "UWidgetInfoConstants.h"
#include "USelectableBtnTimer.h"

#include <cstring>
#include <memory>

namespace
{
constexpr int kNoFunction = -10;
constexpr unsigned kPanelText = 0xFFFFFF;
constexpr unsigned kPanelTextDisabled = 0x5E5E5E;

long long ChooseAddress(const void* p)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}
} // namespace

UNChoose1Button::UNChoose1Button(UObject* parent, int id, int x, int y, int width, int height)
    : UParamTouchPadButton(parent, id, x, y, width, height)
{
    m_pTimer = new USelectableBtnTimer(this);
    SetTextAlign(static_cast<UTextHAlign>(1), static_cast<UTextVAlign>(0));
    SetTextVMargin(14);
    CreateChildMailQueue(32);
    // The descriptor has to exist before InstallNChoose1Font(), which hands it to the font manager
    // to be set up.
    m_pNChoose1Font = new UFontDescriptor;
    InstallNChoose1Font("TouchPadDropDownButton");
    SubscribeMessage(MSG_SELECT);

    // The panel keeps 33 free at both sides and 10 below it: in a button of 200 by 160 it starts
    // at y 94, is 134 wide and ends at y 150.
    m_pParamPanel = new UColorMultChangableWidget(this, 0, 33, static_cast<short>(height - 66),
                                                  static_cast<short>(width - 66), 56);
    m_pParamPanel->SetFgColor(kPanelText, STATE_MAX);
    m_pParamPanel->SetFgColor(kPanelTextDisabled, STATE_DISABLE);
    m_pParamPanel->SetTextFont("TouchPadDropDownButtonParam");
    m_pParamPanel->SetMouseTransparent(true);
    m_pParamPanel->SetPasteImgName("Touchpanel_ContentBottom_Normal", STATE_MAX);
    m_pParamPanel->SetTransparentToParent(true);
    m_pParamPanel->SetForcePaintBackGround(true);
    m_pParamPanel->Show();

    const short pw = m_pParamPanel->GetWidth();
    const short ph = m_pParamPanel->GetHeight();
    // The arrow is 24 wide and starts 37 before the panel's right edge, which leaves 13 free;
    // InitParam() keeps the same 13 when it widens the panel. A panel height of 56 puts it at y
    // 19.
    m_pUnfoldArrow = new UColorChangableWidget(m_pParamPanel, 0, static_cast<short>(pw - 37),
                                               static_cast<short>((ph - 18) / 2), 24, 18);
    m_pUnfoldArrow->SetMouseTransparent(true);
    m_pUnfoldArrow->SetPasteImgName("Touchpanel_Button_TriangleUnfold_Normal", STATE_MAX);
    m_pUnfoldArrow->SetPasteImgName("Touchpanel_Button_TriangleUnfold_Activated", STATE_SELECTED);
    m_pUnfoldArrow->SetPasteImgName("Touchpanel_Button_TriangleUnfold_Invalid", STATE_DISABLE);
    m_pUnfoldArrow->SetPasteImgName("Touchpanel_Button_TriangleUnfold_Activated_Press", STATE_SINK_SELECTED);
    m_pUnfoldArrow->Show();
}

UNChoose1Button::~UNChoose1Button()
{
    // The list goes first, because CloseContainer() still uses the timer and reports an error when
    // the timer is null. Called from a destructor, it runs this class's version and not an
    // override of a derived one.
    CloseContainer();
    delete m_pTimer;
    m_pTimer = nullptr;
    UnSubscribeMessage(MSG_SELECT);
    delete m_pNChoose1Font;
    m_pNChoose1Font = nullptr;
}

void UNChoose1Button::InstallNChoose1Font(const char* name)
{
    // Without a font manager or a name the descriptor keeps the font it had.
    UFontManager* fonts = RudevUrudev::GetSystemFontMgr();
    if (fonts != nullptr && name != nullptr)
        fonts->InstallFont(name, m_pNChoose1Font, false);
}

UString UNChoose1Button::GetWidgetType()
{
    return UString(UWidgetInfoConstants::T_TOUCHPAD_NCHOOSE1BUTTON);
}

// --- values -------------------------------------------------------------------------

std::vector<int64_t> UNChoose1Button::AskList(int code)
{
    std::vector<int64_t> out;
    const UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(GetFuncId());
    const int dest = item.GetDestId();
    // With no function, or with an owner that does not exist, nothing is sent and the list stays
    // empty.
    if (item.GetFuncId() == kNoFunction || !UObject::IsObjectExistent(dest))
        return out;
    bool wide = false;
    // The low byte carries the request code and the bits above it the item's own word: a word of 3
    // with code 18 gives 3 * 256 + 18 = 786.
    const auto wParam = static_cast<short>(((item.GetMsgWp() << 8) | code) & 0xFFFF);
    // The owner sets the flag through its address during this call, so it may be read only after
    // the answer is back. It starts as false, so an owner that leaves it alone is read as sending
    // 32-bit values.
    const long long answer = SendSyncMessage(dest, item.GetMsgIn(), wParam, ChooseAddress(&wide));
    // An owner that answers with no list gives no values.
    if (answer == 0)
        return out;
    if (wide)
    {
        const auto* list = reinterpret_cast<const int64_t*>(static_cast<intptr_t>(answer));
        // The first element is the count: {3, 10, 20, 30} gives 10, 20 and 30, and a count of 0 or
        // less gives nothing. The values are copied out, so the owner's buffer is not needed after
        // the return.
        for (int64_t i = 0; i < list[0]; ++i)
            out.push_back(list[1 + i]);
    }
    else
    {
        // Read with the narrow type, as the wide one would join two neighbouring entries into one
        // value; push_back then widens with the sign kept.
        const auto* list = reinterpret_cast<const int32_t*>(static_cast<intptr_t>(answer));
        for (int32_t i = 0; i < list[0]; ++i)
            out.push_back(list[1 + i]);
    }
    return out;
}

void UNChoose1Button::RefreshParamItem()
{
    // The indexes are cleared even when they are not asked for again, so that old ones are never
    // paired with new values.
    m_Values.clear();
    m_ValueIndexes.clear();
    m_Values = AskList(kValueList);
    if (m_bAskValueIndex)
        m_ValueIndexes = AskList(kValueIndexList);
}

std::string UNChoose1Button::ValueText(int64_t value)
{
    UParamToStr* formatter = GetParamToStr();
    // The formatter's text is taken over here and freed with delete[] on every way out, so
    // Execute() must return an array from new[] or null.
    const std::unique_ptr<char[]> text(formatter != nullptr ? formatter->Execute(value) : nullptr);
    if (text == nullptr)
    {
        // No text for the value (or no formatter): an empty row that
        // never matches the shown text.
        UException::Assert("para_str != NULL", "", __FILE__, __LINE__);
        return std::string();
    }
    return std::string(text.get());
}

void UNChoose1Button::InitParam()
{
    UParamTouchPadButton::InitParam();
    RefreshParamItem();
    if (m_pParamPanel == nullptr || m_pUnfoldArrow == nullptr)
        return;
    UFontDescriptor* font = m_pParamPanel->GetTextFont();
    int widest = 0;
    // The panel must fit the longest of the values, not just the current one, since its caption
    // changes with each choice.
    for (int64_t value : m_Values)
    {
        const std::string text = ValueText(value);
        if (font != nullptr && !text.empty())
            widest = std::max(widest, static_cast<int>(font->GetStringDim(text.c_str()).width));
    }
    const int arrow = m_pUnfoldArrow->GetWidth();
    // The room for text is the panel width less two arrow widths and 26. A panel of 134 with an
    // arrow of 24 has 134 - 48 - 26 = 60, so a text of 61 widens it. In a button of 200 the panel
    // then becomes 180 wide at x 10, and the arrow moves to 180 - 24 - 13 = 143. The step only
    // widens; shorter values later do not bring the first layout back.
    if (m_pParamPanel->GetWidth() - 2 * arrow - 26 < widest)
    {
        m_pParamPanel->SetPosiX(10);
        m_pParamPanel->SetWidth(static_cast<short>(GetWidth() - 20));
        m_pUnfoldArrow->SetPosiX(static_cast<short>(m_pParamPanel->GetWidth() - arrow - 13));
    }
}

void UNChoose1Button::SetParamStr(long long value)
{
    // The base call comes first because the caption is read back from GetParamStr() afterwards; a
    // null text clears the caption.
    UParamTouchPadButton::SetParamStr(value);
    if (m_pParamPanel != nullptr)
        m_pParamPanel->SetCaption(GetParamStr() != nullptr ? GetParamStr() : "");
}

UPoint UNChoose1Button::GetParamStrPosi()
{
    const char* text = GetParamStr();
    int w = 0;
    int h = 0;
    if (text != nullptr && m_pNChoose1Font != nullptr)
    {
        const auto dim = m_pNChoose1Font->GetStringDim(text);
        w = dim.width;
        h = dim.height;
    }
    // A text taller than the button would start above it, so y stops at 0: height 100 with a text
    // of 120 gives -10 and then 0. x has no such limit and turns negative for a text wider than
    // the button. Without a text the result is the button's centre.
    const int y = (GetHeight() - h) / 2;
    return UPoint(static_cast<short>((GetWidth() - w) / 2), static_cast<short>(y < 0 ? 0 : y));
}

// --- the list -----------------------------------------------------------------------

void UNChoose1Button::RestartCloseTimer()
{
    // Runs when the list opens, when it is touched and when its switch row is chosen, so the
    // closing time counts from the latest of these.
    if (m_pTimer != nullptr)
        m_pTimer->Register(kCloseTime, true);
}

void UNChoose1Button::CreateListView(short x, short y, short width, short height)
{
    const int itemHeight = ULayoutInfoFile::GetInstance()->GetKeyValue("TouchpadPopupListItemHeight");
    // The list is made as a child of the screen, not of the button, so the button's position is
    // added to the offsets. A button at y 300 with an offset of 120 and an interval of 8 puts the
    // list at y 428.
    const int lx = x + GetPosi()->GetX();
    const int ly = y + GetPosi()->GetY() + ULayoutInfoFile::GetInstance()->GetKeyValue("Target_PopupList_Interval");
    // An existing list is moved and hidden but keeps its rows.
    if (m_pList != nullptr)
    {
        m_pList->SetPosi(static_cast<short>(lx), static_cast<short>(ly));
        m_pList->SetWidth(width);
        m_pList->SetHeight(height);
        m_pList->Hide();
    }
    else
    {
        const int id = UID::GetInstance()->GetNewGlobalID();
        m_pList = new UTouchpadPopupListView(GetScreen(), id, lx, ly, width, height,
                                             RudevUrudev::GetCtrlFactory(CtrlFactory_Touchpad), Callout_Top_NoArrow,
                                             -1, nullptr);
        m_pList->SetOwner(this);
        m_pList->SetLogicalparent(this);
        UID::GetInstance()->RegisterID(id, m_pList);
    }
    m_pList->EnableRemoveItem(false);
    if (GetTextFont() != nullptr)
        m_pList->SetTextFont(GetTextFont());
    m_pList->SetHScrollBarStyle(NEVER_SCROLLBAR);
    m_pList->SetVScrollBarStyle(AUTO_SCROLLBAR);
    m_pList->SetScrollBeNeedSpace(false);
    m_pList->SetTipEnable(false);
    m_pList->SetDetailItemHeight(static_cast<short>(itemHeight));
}

UListItem* UNChoose1Button::CreateListItem()
{
    if (m_nSubFuncId == kNoSubFunc)
        return nullptr;
    const UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(m_nSubFuncId);
    auto* row = new UListItem(static_cast<const char*>(nullptr));
    auto* cell = new UListCellSwitch(row);
    cell->SetText(!m_SubCaption.IsEmpty() ? m_SubCaption.CStr() : item.GetName().CStr());
    const int dest = item.GetDestId();
    // The checks run from left to right, so the value is asked for only when the function and its
    // owner exist. Values other than 1 show the switch as off.
    cell->SetSwitchOn(item.GetFuncId() != kNoFunction && UObject::IsObjectExistent(dest) &&
                      GetParamIntValue(&item, dest) == 1);
    return row;
}

// Rows are appended to whatever the list holds, so an open list has to be closed before this is
// called, as HandleSyncMessage() does.
void UNChoose1Button::OpenContainer()
{
    RefreshParamItem();
    const int h = ULayoutInfoFile::GetInstance()->GetKeyValue("TouchpadPopupListItemHeight");
    UListItem* extra = CreateListItem();
    const int n = static_cast<int>(m_Values.size());
    // Room for every row plus 2: rows of 60 with 12 values and no switch row make 722. If the
    // second screen is 600 high, the height drops to five rows, 302, and the automatic scroll bar
    // reaches the rest. Without a second screen there is no such limit.
    int height = h * n + 2 + (extra != nullptr ? h : 0);
    const UAbstractScreen* second = RudevUrudev::GetSecondScreen();
    if (second != nullptr && height >= second->GetHeight())
        height = h * 5 + 2;
    CreateListView(0, GetHeight(), GetWidth(), static_cast<short>(height));
    short width = GetWidth();
    m_pList->SetCellsWidth(1, &width);

    // This counts list rows, not values, so it starts at 1 when the switch row takes row 0.
    m_nSelectedRow = 0;
    m_pExtraRow = extra;
    if (extra != nullptr)
    {
        m_pList->InsertItem(extra);
        m_nSelectedRow = 1;
    }
    const char* shown = GetParamStr();
    int match = -1;
    for (int i = 0; i < n; ++i)
    {
        const std::string text = ValueText(m_Values[static_cast<size_t>(i)]);
        const char* texts[] = {text.c_str()};
        m_pList->InsertItem(new UListItem(1, texts));
        // The current value is found by its shown text, not by its number, so of several values
        // with the same text the first one is marked. Empty texts are left out, as ValueText()
        // gives one when formatting fails.
        if (match < 0 && shown != nullptr && !text.empty() && text.size() == std::strlen(shown) &&
            std::memcmp(text.data(), shown, text.size()) == 0)
            match = i;
    }
    // With a switch row and a match at value 2, the row is 1 + 2 = 3. Without a match it stays on
    // the first value's row, which is scrolled into view but not highlighted.
    if (match >= 0)
        m_nSelectedRow += match;
    if (m_pList->GetCount() > 0)
        m_pList->SetCurVisible(m_nSelectedRow, false);
    if (match >= 0)
        m_pList->SetCurHeightLightItem(m_pList->GetItem(m_nSelectedRow), false);
    m_pList->MoveByTarget(this, nullptr);
    // The width is read back after MoveByTarget(), so that the cells follow the width the list has
    // once it is placed.
    short listWidth = m_pList->GetWidth();
    m_pList->SetCellsWidth(1, &listWidth);
    for (int i = 0; i < m_pList->GetCount(); ++i)
        if (UListCell* cell = m_pList->GetCell(0, i))
            cell->SetTextHAlign(Align_HCenter);
    m_pList->Show();
    RestartCloseTimer();
    // The flag keeps subscribing and unsubscribing in pairs, however often the list is opened or
    // closed.
    if (!m_bAnyClickSubscribed)
    {
        SubscribeMessage(MSG_ANY_CLICK);
        m_bAnyClickSubscribed = true;
    }
}

// Also works when no list is open; the timer and the click subscription are ended in that case
// too.
void UNChoose1Button::CloseContainer()
{
    if (UTouchpadPopupListView* list = m_pList)
    {
        // The pointer is cleared before the delete, so that a call to ContainerDeleting() or
        // GetContainerOpen() while the list is being destroyed already finds it closed.
        m_pList = nullptr;
        m_pExtraRow = nullptr;
        delete list;
    }
    if (m_pTimer == nullptr)
        UException::Assert("mTimer", "", __FILE__, __LINE__);
    else
        m_pTimer->Unregister();
    if (m_bAnyClickSubscribed)
    {
        UnSubscribeMessage(MSG_ANY_CLICK);
        m_bAnyClickSubscribed = false;
    }
}

// For a list that is destroyed by someone else, so nothing is deleted here. The timer and the
// click subscription last until the next CloseContainer(); a click until then does nothing, as
// OnAllMouseClickOperete() returns without a list.
void UNChoose1Button::ContainerDeleting()
{
    m_pList = nullptr;
    m_pExtraRow = nullptr;
}

void UNChoose1Button::AutoAdjustListPosi()
{
    if (m_pList != nullptr)
        m_pList->MoveByTarget(this, nullptr);
}

void UNChoose1Button::SetSelectItem(int row)
{
    // With the switch row present, row 3 stands for value 2. While the list is closed m_pExtraRow
    // is null, so a row that comes by MSG_SELECT is then the value's own position.
    const int index = row - (m_pExtraRow != nullptr ? 1 : 0);
    if (index < 0 || index >= static_cast<int>(m_Values.size()))
        return;
    const int64_t value = m_Values[static_cast<size_t>(index)];
    // The new text is shown at once, without waiting for the owner's change notice.
    SetParamStr(value);
    // A value-index list shorter than the values stands in only where it
    // has an entry.
    const int64_t queued =
        index < static_cast<int>(m_ValueIndexes.size()) ? m_ValueIndexes[static_cast<size_t>(index)] : value;
    UUiQueue::PutUi1(GetFuncId(), 5, queued);
    CloseContainer();
}

// --- input and messages -------------------------------------------------------------

void UNChoose1Button::MouseLBUp(UMessage* msg)
{
    // The press is checked before the base class handles the release. A release without a press
    // here neither opens nor closes the list.
    if (IsMouseLBPressed())
    {
        if (GetContainerOpen())
            CloseContainer();
        else
            OpenContainer();
    }
    UParamTouchPadButton::MouseLBUp(msg);
}

void UNChoose1Button::OnAllMouseClickOperete(UMessage* msg)
{
    if (m_pList == nullptr)
        return;
    // A sender that is null or not a UObject counts as a click elsewhere and closes the list.
    auto* clicked = msg != nullptr ? dynamic_cast<UObject*>(msg->Sender) : nullptr;
    UChildObjectFinder finder;
    finder.AddHandleObject(this);
    std::vector<UObject*> own;
    m_pList->AddHandleObject(own);
    for (UObject* object : own)
        finder.AddHandleObject(object);
    // A click on the button itself must not close the list here: MouseLBUp() would then find it
    // closed and open it again instead of closing it.
    if (clicked != nullptr && finder.FindTargetObject(clicked))
        return;
    CloseContainer();
}

void UNChoose1Button::HandleChildMessage(UChildMessage* mail)
{
    // The mail names its list by address, so a touch on another list does not extend this one's
    // time.
    if (mail != nullptr && m_pList != nullptr && mail->LParam == ChooseAddress(m_pList) &&
        mail->Message == MAIL_LIST_TOUCHED)
    {
        RestartCloseTimer();
        UParamTouchPadButton::HandleChildMessage(mail);
        return;
    }
    if (mail != nullptr && mail->Message == MAIL_ROW_CHOSEN)
    {
        const int row = static_cast<int>(mail->LParam);
        // The switch row queues an event for the sub function and leaves the list open with its
        // time restarted; the value rows go through SetSelectItem(), which closes it.
        if (m_pExtraRow != nullptr && row == 0)
        {
            UUiQueue::PutUi1(m_nSubFuncId, 2, 0);
            RestartCloseTimer();
            return;
        }
        SetSelectItem(row);
        return;
    }
    UParamTouchPadButton::HandleChildMessage(mail);
}

void UNChoose1Button::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    if (msg->Message == MSG_ANY_CLICK)
    {
        OnAllMouseClickOperete(msg);
        return;
    }
    if (msg->Message == MSG_SELECT)
    {
        // A selection meant for another function is dropped here and does not reach the base
        // class.
        if (msg->LParam == GetFuncId())
            SetSelectItem(msg->WParam);
        return;
    }
    // An outgoing message of 0 means there is none to compare with. The low byte of wParam holds
    // the notice code, so the upper bits do not affect the check.
    if (GetOutMsg() != 0 && msg->Message == GetOutMsg())
    {
        if ((msg->WParam & 0xFF) != kChangeNotice)
            return;
        SetParamStr(msg->LParam);
        // An open list is built again, because its values, its highlighted row and the switch
        // state were read when it was opened.
        if (GetContainerOpen())
        {
            CloseContainer();
            OpenContainer();
        }
        return;
    }
    UParamTouchPadButton::HandleSyncMessage(msg);
}

void UNChoose1Button::MoveBy(const UPoint& d)
{
    // The list is not a child of the button and would stay at the old place, so it is closed
    // before the move.
    if (GetContainerOpen())
        CloseContainer();
    UParamTouchPadButton::MoveBy(d);
}

void UNChoose1Button::Hide()
{
    UParamTouchPadButton::Hide();
    SetCanBeVisible(false);
    CloseContainer();
}

void UNChoose1Button::Show()
{
    SetCanBeVisible(true);
    UParamTouchPadButton::Show();
}

void UNChoose1Button::SetEnable(bool enable)
{
    // Nothing is passed on when the state would not change, so the base class sees real changes
    // only.
    if (IsDisabled() == !enable)
        return;
    UParamTouchPadButton::SetEnable(enable);
}

void UNChoose1Button::OnEnterEditMode()
{
    UParamTouchPadButton::OnEnterEditMode();
    // The panel and the arrow are widgets of their own, so the edit state is handed to both;
    // OnExitEditMode() takes it back in the same way.
    if (m_pParamPanel != nullptr)
        m_pParamPanel->SetEditing(true);
    if (m_pUnfoldArrow != nullptr)
        m_pUnfoldArrow->SetEditing(true);
}

void UNChoose1Button::OnExitEditMode()
{
    UParamTouchPadButton::OnExitEditMode();
    if (m_pParamPanel != nullptr)
        m_pParamPanel->SetEditing(false);
    if (m_pUnfoldArrow != nullptr)
        m_pUnfoldArrow->SetEditing(false);
}

void UNChoose1Button::SetWidgetProperty(const UString& key, const UString& value)
{
    // The base class gets the key first, since the title branch below reads GetFuncId() after it.
    UParamTouchPadButton::SetWidgetProperty(key, value);
    if (touchpad::KeyIs(key, UWidgetInfoConstants::P_FUNC_SERIALIZE_TITLE))
    {
        SetSubscribeId(UFuncLibrary::GetInstance()->GetFuncItem(GetFuncId()).GetDestId());
    }
    else if (touchpad::KeyIs(key, UWidgetInfoConstants::P_FUNC_SERIALIZE_SUBTITLE))
    {
        // The id decides whether the next opened list has a switch row; kNoSubFunc leaves it out.
        const UFuncDesc desc = UTouchPadFunctionAssistantManager::Instance()->GetPossibleFunctionDesc(value.CStr());
        SetSubFuncId(desc.m_nId);
        SetSubParamToStr(desc.m_pParamToStr);
    }
    else if (touchpad::KeyIs(key, UWidgetInfoConstants::P_SUBCAPTION))
    {
        m_SubCaption = value;
    }
    else if (touchpad::KeyIs(key, UWidgetInfoConstants::P_IS_ASK_VAL_INDEX))
    {
        // Just the exact lower-case "yes" turns this on; any other text turns it off. It takes
        // effect at the next RefreshParamItem().
        m_bAskValueIndex = std::strcmp(value.CStr(), "yes") == 0;
    }
    else if (touchpad::KeyIs(key, UWidgetInfoConstants::P_FONTNAME_PARAM))
    {
        InstallNChoose1Font(value.CStr());
    }
}
