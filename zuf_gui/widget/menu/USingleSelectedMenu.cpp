#include "USingleSelectedMenu.h"

#include "UChildMessage.h"
#include "UException.h"
#include "UMenuItemFuncDel.h"
#include "UMenuMessages.h"
#include "UMessage.h"
#include "UParamToStr.h"
#include "USingleSelectedMenuCell.h"
#include "UUiQueue.h"

#include <algorithm>
#include <memory>

using namespace UMenuMessages;

namespace
{
// Every widget asks its parent with this on a left-button release.
constexpr int REQ_CLICKED = 0x1002053;
} // namespace

USingleSelectedMenu::USingleSelectedMenu(int64_t itemId, const UParamToStr* converter, const int32_t* values,
                                         const char* const* iconNames, int count, UMenuItemFuncDel* funcDel)
    : UMenuItemElem(nullptr, -1, funcDel), mParamToStr(converter)
{
    if (converter == nullptr)
        UException::Assert("mParamToStr", "", __FILE__, __LINE__);
    CreateChildMailQueue(32);
    SetTransparent(true);
    SetTextFont("MenuProperty");
    SetItemId(itemId);
    if (funcDel == nullptr)
        UException::Assert("m_pFuncDel", "", __FILE__, __LINE__);
    // Cells need the converter, the delegate and at least one value (the
    // cell width divides by the count).
    if (converter == nullptr || funcDel == nullptr || values == nullptr || count <= 0)
        return;
    mValues.assign(values, values + count);
    const int owner = funcDel->GetDestId(itemId);
    if (!UObject::IsObjectExistent(owner))
        UException::Assert("IsObjectExistent(dest_id)", "", __FILE__, __LINE__);
    const short wParam = static_cast<short>(((funcDel->GetMsgWp(itemId) >> 8) & 0xFF) << 8 | 9);
    const long long value = SendSyncMessage(owner, funcDel->GetMsgIn(itemId), wParam, 0);
    const auto found = std::find(mValues.begin(), mValues.end(), value);
    if (found != mValues.end())
        mCurIndex = static_cast<int>(found - mValues.begin());
    mMsgOut = funcDel->GetMsgOut(itemId);
    SubscribeMessage(mMsgOut);
    const short h = GetHeight();
    const short c = static_cast<short>(GetWidth() / count);
    for (int i = 0; i < count; ++i)
    {
        auto* cell = new USingleSelectedMenuCell(this, FirstCellId + i, static_cast<short>(i * c), 0, c, h);
        cell->SetCursorType(IDU_HAND);
        cell->SetTextAlign(UTextHAlign(1), UTextVAlign(1));
        if (iconNames != nullptr && iconNames[i] != nullptr)
            cell->SetIconBaseName(UString(iconNames[i]));
        std::unique_ptr<char[]> text(converter->Execute(mValues[i]));
        cell->SetCaption(text != nullptr ? text.get() : "");
        cell->SetMarked(i == mCurIndex);
        const char* background = "LCD_Menu_Property_Mid";
        if (i == 0)
            background = "LCD_Menu_Property_Left";
        else if (i == count - 1)
            background = "LCD_Menu_Property_Right";
        cell->SetImageBaseName(UString(background));
        mCells.push_back(cell);
    }
    if (funcDel->IsDisabled(itemId))
        SetEnable(false);
}

USingleSelectedMenu::~USingleSelectedMenu()
{
    mParamToStr = nullptr;
}

USingleSelectedMenuCell* USingleSelectedMenu::GetMarkedCell() const
{
    return mCurIndex >= 0 && mCurIndex < static_cast<int>(mCells.size()) ? mCells[mCurIndex] : nullptr;
}

void USingleSelectedMenu::SetCurIndex(int index)
{
    if (index == mCurIndex || index < 0 || index >= static_cast<int>(mCells.size()))
        return;
    if (USingleSelectedMenuCell* old = GetMarkedCell())
    {
        old->SetMarked(false);
        old->Repaint();
    }
    mCells[index]->SetMarked(true);
    mCells[index]->Repaint();
    mCurIndex = index;
}

void USingleSelectedMenu::OnCellCommand(int cellId)
{
    const int index = cellId - FirstCellId;
    if (index < 0 || index >= static_cast<int>(mCells.size()))
    {
        UException::Assert("false", "", __FILE__, __LINE__);
        return;
    }
    SetCurIndex(index);
    OnCommand(MenuCommand_List, 0);
}

void USingleSelectedMenu::OnCommand(UMenuCommandType type, int)
{
    // A row without cells sends nothing.
    if (mCells.empty())
        return;
    if (mCurIndex >= 0 && mCurIndex < static_cast<int>(mValues.size()))
    {
        UUiQueue::PutUi1(static_cast<int>(GetItemId()), 5, mValues[mCurIndex]);
        if (UMenuItemFuncDel* del = CheckedFuncDel())
            del->Log(GetItemId());
    }
    MailToParent(MAIL_OPERATED, static_cast<short>(type), reinterpret_cast<intptr_t>(this));
}

void USingleSelectedMenu::HandleChildMessage(UChildMessage* mail)
{
    if (mail->Message == MAIL_OPERATED && mail->ChildId >= FirstCellId &&
        mail->ChildId < FirstCellId + static_cast<int>(mCells.size()))
    {
        OnCellCommand(mail->ChildId);
        return;
    }
    UMenuItemElem::HandleChildMessage(mail);
}

void USingleSelectedMenu::HandleChildRequest(UChildMessage* request)
{
    if (request->Message == REQ_CLICKED)
    {
        OnCellCommand(request->ChildId);
        return;
    }
    UMenuItemElem::HandleChildRequest(request);
}

void USingleSelectedMenu::HandleSyncMessage(UMessage* msg)
{
    if (mMsgOut != 0 && msg->Message == mMsgOut)
    {
        const auto found = std::find(mValues.begin(), mValues.end(), msg->LParam);
        if (found != mValues.end())
            SetCurIndex(static_cast<int>(found - mValues.begin()));
        return;
    }
    UMenuItemElem::HandleSyncMessage(msg);
}

void USingleSelectedMenu::LayoutCells(short width)
{
    if (mCells.empty())
        return;
    const short c = static_cast<short>(width / static_cast<int>(mCells.size()));
    for (size_t i = 0; i < mCells.size(); ++i)
    {
        mCells[i]->SetPosi(static_cast<short>(static_cast<int>(i) * c), 0);
        mCells[i]->SetWidth(c);
    }
}

void USingleSelectedMenu::SetWidth(short width)
{
    if (width == GetWidth())
        return;
    UMenuItemElem::SetWidth(width);
    LayoutCells(width);
}

void USingleSelectedMenu::GetSingleMenuItem(ElementList& list)
{
    list.insert(list.end(), mCells.begin(), mCells.end());
}

void USingleSelectedMenu::GetItemMargin(short& left, short& right)
{
    left = 0;
    right = 0;
}
