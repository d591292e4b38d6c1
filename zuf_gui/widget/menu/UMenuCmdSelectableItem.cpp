#include "UMenuCmdSelectableItem.h"

#include "MenuCtrlGlyphs.h"
#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UChildMessage.h"
#include "UCtrlAbstractFactory.h"
#include "UDelegateOnceValues.h"
#include "UException.h"
#include "UFontDescriptor.h"
#include "UFuncLibrary.h"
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
#include "UUiQueue.h"

#include <algorithm>

using namespace UMenuMessages;

UMenuCmdSelectableItem::UMenuCmdSelectableItem(UObject* parent, int, const int32_t* funcIds, int count,
                                               int64_t itemId, const char* const* iconNames, int listTextAlign,
                                               UMenuItemFuncDel* funcDel)
    : UMenuCmdItem(parent, UID::GetInstance()->GetNewGlobalID(), itemId, false, nullptr, funcDel),
      m_pMarkGlyph(DownCtrl), mListTextAlign(listTextAlign)
{
    mObjectId = GetId();
    if (funcIds != nullptr && count > 0)
        mFuncIds.assign(funcIds, funcIds + count);
    if (iconNames != nullptr)
        for (int i = 0; i < count; ++i)
            mIconNames.emplace_back(iconNames[i] != nullptr ? iconNames[i] : "");
    mComboInterval = static_cast<short>(ULayoutInfoFile::GetInstance()->GetKeyValue("ZUF_Menu_TitleComboBox_Interval"));
    if (IsMultiEncoderResEnabled())
        m_pApplicant = new UMultiEncoderResApplicant(this, ID_MULTIENC_RES_MANAGER);
    CreateChildMailQueue(32);
    UpdateCaptionText();
    UID::GetInstance()->RegisterID(mObjectId, this);
}

UMenuCmdSelectableItem::UMenuCmdSelectableItem(UObject* parent, int id, short x, short y, short width, short height)
    : UMenuCmdItem(parent, id, x, y, width, height), m_pMarkGlyph(DownCtrl)
{
    mObjectId = id;
}

UMenuCmdSelectableItem::~UMenuCmdSelectableItem()
{
    CloseList();
    delete m_pApplicant;
}

int UMenuCmdSelectableItem::CurrentFuncId() const
{
    return mCurIndex >= 0 && mCurIndex < static_cast<int>(mFuncIds.size()) ? mFuncIds[mCurIndex] : 0;
}

int UMenuCmdSelectableItem::TextWidth(const UString& text) const
{
    UFontDescriptor* font = GetTextFont();
    return font != nullptr && !text.IsEmpty() ? font->GetStringDim(text).width : 0;
}

bool UMenuCmdSelectableItem::ListOpen()
{
    return UMenuDropDown::Alive(m_pList, mListId);
}

// --- current function -----------------------------------------------------------------

void UMenuCmdSelectableItem::SetCurIndex(int index)
{
    if (index == mCurIndex)
        return;
    mCurIndex = index;
    UMenuItemFuncDel* del = GetFuncDel();
    if (del == nullptr || !del->IsDisabled(GetItemId()))
        SetEnable(true);
    UpdateCaptionText();
}

void UMenuCmdSelectableItem::UpdateCaptionText()
{
    // An entry without functions shows no current text.
    if (mCurIndex >= 0 && mCurIndex < static_cast<int>(mFuncIds.size()))
        mSelectionText = UFuncLibrary::GetInstance()->GetFuncItem(mFuncIds[mCurIndex]).GetName();
    else
        mSelectionText = UString();
    Repaint();
}

UMenuElement* UMenuCmdSelectableItem::IsMe(int64_t id)
{
    if (std::find(mFuncIds.begin(), mFuncIds.end(), id) != mFuncIds.end())
        return this;
    return UMenuCmdItem::IsMe(id);
}

// --- geometry ------------------------------------------------------------------------

int UMenuCmdSelectableItem::GetDropDownWidth()
{
    const short* pattern = GetDropDownPattern();
    return mArrowMargin + (pattern != nullptr ? pattern[MenuCtrlGlyph::WidthIndex] : 0);
}

int UMenuCmdSelectableItem::ComboAreaWidth()
{
    const int shown = mComboInterval + TextWidth(mSelectionText);
    const int indent = CaptionIndent() + (GetNeedtoRemainSpace() ? SignWidth() : 0);
    const char* caption = GetVisibleCaption();
    const int room = GetWidth() - 2 * GetBorderThickness() - indent - GetDropDownWidth() - TextWidth(UString("...")) -
                     TextWidth(UString(caption != nullptr ? caption : ""));
    return std::min(shown, room);
}

int UMenuCmdSelectableItem::GetParamAreaWidth()
{
    return mParamAreaWidth > 0 ? mParamAreaWidth : ComboAreaWidth();
}

int UMenuCmdSelectableItem::UserAreaWidth()
{
    const int indent = CaptionIndent() + (GetNeedtoRemainSpace() ? SignWidth() : 0);
    return GetWidth() - 2 * GetBorderThickness() - indent - GetDropDownWidth() - ComboAreaWidth() -
           GetSubMenuArrawWidth();
}

URegion UMenuCmdSelectableItem::GetExternRegion()
{
    return ListOpen() ? m_pList->GetExposedRegion() : URegion();
}

// --- the list ------------------------------------------------------------------------

void UMenuCmdSelectableItem::CloseList()
{
    if (m_pList != nullptr)
    {
        if (ListOpen())
        {
            m_pList->ReleaseMultiEncReleativeRes();
            delete m_pList;
        }
        m_pList = nullptr;
        mListId = 0;
        UnSubscribeMessage(PUB_DIALOG_SHOWN);
    }
    UMenuDropDown::GiveBackEncoders(this, m_pApplicant);
}

void UMenuCmdSelectableItem::OpenList()
{
    CloseList();
    if (mFuncIds.empty())
        return;
    const int a = ULayoutInfoFile::GetInstance()->GetKeyValue("Main_NewCalloutBox_Target_Interval");
    const int t = TextWidth(mSelectionText);
    const int h = UDelegateOnceValues::Instance()->LayoutInt("ZUF_DefaultListItemHeight");
    const int listHeight = h * static_cast<int>(mFuncIds.size()) + 2;
    const int ex = GetPosi()->GetX();
    const int ey = GetPosi()->GetY();
    const int screenHeight = UMenuDropDown::ScreenHeight();
    int y = ey + GetHeight();
    if (y + listHeight > screenHeight)
        y = ey - listHeight;
    UPopupListview* list = UMenuDropDown::Create(UMenuDropDown::MainParent(), ex + GetWidth() - 2 * a - t, y,
                                                 2 * a + t, listHeight, mObjectId, mListId);
    if (list == nullptr)
        return;
    m_pList = list;
    UMenuDropDown::SetUp(list, this);
    int widest = 0;
    const bool icons = mIconNames.size() == mFuncIds.size();
    for (size_t i = 0; i < mFuncIds.size(); ++i)
    {
        const UString name = UFuncLibrary::GetInstance()->GetFuncItem(mFuncIds[i]).GetName();
        auto* item = new UListItem(name.CStr());
        if (icons)
            item->SetIcon(mIconNames[i].CStr(), 0);
        list->InsertItem(item, -1);
        widest = std::max(widest, TextWidth(name));
    }
    list->SetCurVisible(mCurIndex, false);
    list->SetCurHeightLightItem(list->GetItem(mCurIndex), false);
    const int margin = UMenuDropDown::ContentMargin();
    const int screenWidth = UMenuDropDown::ScreenWidth();
    const int width = std::min(widest + 2 * (list->GetBorderThickness() + a + margin), screenWidth);
    list->SetWidth(static_cast<short>(width));
    ZUF_ASSERT(width <= screenWidth && list->GetHeight() <= screenHeight);
    int x = ex + GetWidth() - width;
    if (x + width > screenWidth)
        x = screenWidth - width;
    if (y + list->GetHeight() >= screenHeight)
        y = ey - list->GetHeight() - 1;
    UMenuDropDown::MoveTo(list, x, std::max(0, y));
    list->SetCellTextHAlign(0, static_cast<UTextHAlign>(mListTextAlign));
    list->UpdateList(-1);
    UMenuDropDown::TakeEncoders(this, m_pApplicant);
    UMenuDropDown::ShowWithoutFocus(list);
    SubscribeMessage(PUB_DIALOG_SHOWN);
}

// --- commands and input --------------------------------------------------------------

void UMenuCmdSelectableItem::OnCommand(UMenuCommandType type, int)
{
    // Without functions there is nothing to run.
    if (!mFuncIds.empty())
    {
        UUiQueue::PutUi1(CurrentFuncId(), 2, 0);
        PublishMessage(PUB_SELECTABLE_INDEX, static_cast<short>(mCurIndex), GetItemId());
    }
    MailToParent(MAIL_OPERATED, static_cast<short>(type), reinterpret_cast<intptr_t>(this));
}

void UMenuCmdSelectableItem::SetItemSelected(bool selected)
{
    if (!selected)
        CloseList();
    UMenuCmdItem::SetItemSelected(selected);
}

void UMenuCmdSelectableItem::MouseLBUp(UMessage* msg)
{
    if (!BeMouseLBDown() || msg == nullptr)
        return;
    const int x = MouseMsgX(msg->LParam) - GetPosi()->GetX();
    const int y = MouseMsgY(msg->LParam) - GetPosi()->GetY();
    const int t = GetBorderThickness();
    if (x >= GetWidth() - t - ComboAreaWidth() - GetDropDownWidth() && x < GetWidth() - t && y >= t &&
        y < GetHeight() - t)
    {
        if (ListOpen())
            CloseList();
        else
            OpenList();
        return;
    }
    UMenuCmdItem::MouseLBUp(msg);
}

void UMenuCmdSelectableItem::ParentHide()
{
    CloseList();
    UGraphObject::ParentHide();
}

void UMenuCmdSelectableItem::HandleChildMessage(UChildMessage* mail)
{
    switch (mail->Message)
    {
    case UListView::MAIL_ITEM_SELECTED:
        if (mail->LParam >= 0 && mail->LParam < static_cast<long long>(mFuncIds.size()))
        {
            CloseList();
            SetCurIndex(static_cast<int>(mail->LParam));
            OnCommand(MenuCommand_List, 0);
        }
        return;
    case UListView::MAIL_CLICK_ON_NOTHING:
        CloseList();
        return;
    case UListView::MAIL_ITEM_ATTENDED:
        mListHoverIndex = static_cast<int>(mail->LParam);
        return;
    default:
        UMenuCmdItem::HandleChildMessage(mail);
        return;
    }
}

void UMenuCmdSelectableItem::HandleChildRequest(UChildMessage* request)
{
    if (request->Message == UPopupListview::REQ_MOUSE_LEFT)
    {
        UMenuDropDown::OnMouseLeftList(this, ListOpen() ? m_pList : nullptr);
        return;
    }
    UMenuCmdItem::HandleChildRequest(request);
}

void UMenuCmdSelectableItem::HandleSyncMessage(UMessage* msg)
{
    if (msg->Message == PUB_DIALOG_SHOWN)
    {
        CloseList();
        return;
    }
    UMenuCmdItem::HandleSyncMessage(msg);
}

void UMenuCmdSelectableItem::HandleMessage(UMessage* msg)
{
    if (!UMenuDropDown::HandleEncoder(this, ListOpen() ? m_pList : nullptr, msg))
        UMenuCmdItem::HandleMessage(msg);
}

void UMenuCmdSelectableItem::OnMenuMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    UMenuItemFuncDel* del = GetFuncDel();
    switch (msg->Message)
    {
    case PUB_SELECT_STATES:
    {
        const auto* funcId = reinterpret_cast<const int32_t*>(static_cast<intptr_t>(msg->LParam));
        const bool high0 = ((static_cast<uint16_t>(msg->WParam) >> 8) & 0xFF) == 0;
        if (funcId != nullptr && del != nullptr && del->IsMe(GetItemId(), *funcId))
            SetItemSelected(high0);
        else if (high0)
            CloseList();
        return;
    }
    case PUB_CHECK_SIGN:
        if (msg->LParam != GetItemId())
            return;
        if (msg->WParam != 0)
        {
            if (GetCheckSign() == nullptr)
                CreateSinglePtn();
            ShowSinglePtn();
        }
        else
        {
            HideSinglePtn();
        }
        return;
    case PUB_SELECTABLE_INDEX:
    {
        if (del == nullptr || !del->NeedUpdate(GetItemId(), msg->LParam))
            return;
        const int index = msg->WParam;
        if (index < 0 || index >= static_cast<int>(mFuncIds.size()))
        {
            UException::Assert("0<=index&&index<size", "", __FILE__, __LINE__);
            return;
        }
        if (index != mCurIndex)
        {
            CloseList();
            SetCurIndex(index);
        }
        return;
    }
    case PUB_CLOSE_LISTS:
        CloseList();
        return;
    default:
        UMenuCmdItem::OnMenuMessage(msg);
        return;
    }
}
