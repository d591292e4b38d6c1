#include "UMenuExpandItem.h"

#include "UCascadingMenu.h"
#include "UChildMessage.h"
#include "UDelegateOnceValues.h"
#include "UElemPackagetData.h"
#include "UException.h"
#include "UMenuExpandItemtitle.h"
#include "UMenuMessages.h"
#include "UMessage.h"

#include <algorithm>

using namespace UMenuMessages;

namespace
{
constexpr int REQ_EXPAND_FIRST = 0x1002095;
constexpr int ID_SYSTEM_MENU = 0x1001029;
constexpr int ID_TOUCHPAD_SHADOW_PANEL = 0x1001043;

void ReportMissingAnchor()
{
    UException::Assert("it != menu_list.end()", "", __FILE__, __LINE__);
}
} // namespace

short UMenuExpandItem::SubMenuIndent()
{
    return static_cast<short>(UDelegateOnceValues::Instance()->LayoutInt("SubMenuIndent"));
}

UMenuExpandItem::UMenuExpandItem(UObject* parent, int id, int64_t itemKey, UElemPackagetData* subMenuData,
                                 UMenuItemFuncDel* funcDel)
    : UMenuItemElem(parent, id, funcDel), mSubMenuData(subMenuData)
{
    SetItemId(itemKey);
    mTitle = new UMenuExpandItemtitle(this, itemKey, funcDel);
    mTitle->SetPosi(0, 0);
    mTitle->Show();
    SetHeight(mTitle->GetHeight());
    SetTransparentToParent(true);
    SetMouseTransparent(true);
    CreateChildMailQueue(32);
    if (mSubMenuData == nullptr)
        UException::Assert("mSubMenuData", "", __FILE__, __LINE__);
}

UMenuExpandItem::~UMenuExpandItem() = default;

bool UMenuExpandItem::SubMenuVisible() const
{
    return mSubMenu != nullptr && mSubMenu->IsVisible();
}

// --- expand and collapse ---------------------------------------------------------

void UMenuExpandItem::ChangeAncestors(short d)
{
    auto* object = dynamic_cast<UGraphObject*>(Parent());
    while (object != nullptr)
    {
        auto* above = dynamic_cast<UGraphObject*>(object->Parent());
        if (above == nullptr || above->GetId() == ID_SYSTEM_MENU || above->GetId() == ID_TOUCHPAD_SHADOW_PANEL)
            return;
        object->SetHeight(static_cast<short>(object->GetHeight() + d));
        object = above;
    }
}

void UMenuExpandItem::Expand()
{
    if (mExpanded || mSubMenuData == nullptr)
        return;
    // Enclosing expand items open first.
    RequestToParent(REQ_EXPAND_FIRST, 0, 0);
    const short titleHeight = mTitle->GetHeight();
    if (mSubMenu == nullptr)
    {
        mSubMenu = new UCascadingMenu(this, -1, mSubMenuData, mSubMenuData->GetChildCount(), nullptr, nullptr, 1);
        SetLevel(GetLevel());
    }
    ResizeContents(GetWidth());
    mSubMenu->SetCanBeVisible(true);
    mSubMenu->Show();
    const short subHeight = mSubMenu->GetHeight();
    SetHeight(static_cast<short>(titleHeight + subHeight));
    ChangeAncestors(subHeight);
    RequestToParent(REQ_BROADCAST, 0, reinterpret_cast<intptr_t>(this));
    mExpanded = true;
    mTitle->SetExpanded(1);
    mTitle->Repaint();
    RequestToParent(REQ_REBUILD, -1, reinterpret_cast<intptr_t>(this));
}

void UMenuExpandItem::Collapse()
{
    if (!mExpanded)
        return;
    short subHeight = 0;
    short count = 0;
    if (mSubMenu != nullptr)
    {
        mSubMenu->Hide();
        mSubMenu->SetCanBeVisible(false);
        count = static_cast<short>(mSubMenu->GetBodyItemList().size());
        subHeight = mSubMenu->GetHeight();
    }
    SetHeight(mTitle->GetHeight());
    ChangeAncestors(static_cast<short>(-subHeight));
    mExpanded = false;
    mTitle->SetExpanded(0);
    mTitle->Repaint();
    RequestToParent(REQ_REBUILD, count, reinterpret_cast<intptr_t>(this));
}

void UMenuExpandItem::Toggle()
{
    if (mExpanded)
        Collapse();
    else
        Expand();
}

// --- messages ------------------------------------------------------------------------

void UMenuExpandItem::HandleChildMessage(UChildMessage* mail)
{
    if (mail->Message == MAIL_OPERATED && mail->ChildId == UMenuExpandItemtitle::TitleId)
    {
        Toggle();
        PublishMessage(PUB_ENTRY_NOTICE, 0, reinterpret_cast<intptr_t>(mTitle));
        return;
    }
    UMenuItemElem::HandleChildMessage(mail);
}

void UMenuExpandItem::HandleChildRequest(UChildMessage* request)
{
    switch (request->Message)
    {
    case REQ_EXPAND_FIRST:
        if (!mExpanded)
            Expand();
        return;
    case REQ_HEIGHT_CHANGED:
        if (mExpanded && mSubMenu != nullptr)
        {
            const short d = static_cast<short>(request->LParam);
            mSubMenu->SetHeight(static_cast<short>(mSubMenu->GetHeight() + d));
            SetHeight(static_cast<short>(GetHeight() + d));
        }
        return;
    default:
        UMenuItemElem::HandleChildRequest(request);
        return;
    }
}

void UMenuExpandItem::OnMenuMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    switch (msg->Message)
    {
    case PUB_SELECTABLE_INDEX:
        mTitle->OnMenuMessage(msg);
        if (mSubMenu != nullptr)
            mSubMenu->OnMenuMessage(msg);
        else if (mSubMenuData != nullptr)
            mSubMenuData->UpdateMenuData(msg);
        return;
    case PUB_ENTRY_NOTICE:
    {
        auto* other = reinterpret_cast<UMenuElement*>(static_cast<intptr_t>(msg->LParam));
        if (other == nullptr || other == mTitle)
            return;
        if (mTitle->IsMe(other->GetItemId()) != nullptr && SubMenuVisible())
            Collapse();
        return;
    }
    case REQ_BROADCAST:
        if (msg->LParam == reinterpret_cast<intptr_t>(this))
            return;
        if (SubMenuVisible())
            Collapse();
        return;
    default:
        mTitle->OnMenuMessage(msg);
        UMenuItemElem::OnMenuMessage(msg);
        return;
    }
}

// --- finding -------------------------------------------------------------------------

UMenuElement* UMenuExpandItem::IsMe(int64_t id)
{
    if (mTitle->IsMe(id) != nullptr)
        return this;
    if (mExpanded && mSubMenu != nullptr && mSubMenu->IsMe(id) != nullptr)
        return this;
    return nullptr;
}

UMenuElement* UMenuExpandItem::FindAppointedMenuItem(int64_t id)
{
    if (mTitle->IsMe(id) != nullptr)
        return mTitle;
    if (mSubMenu != nullptr)
    {
        UMenuElement* found = mSubMenu->FindAppointedMenuItem(id);
        if (found != nullptr)
            Expand();
        return found;
    }
    if (mSubMenuData != nullptr && mSubMenuData->FindAppointedMenuItem(id))
    {
        Expand();
        return mSubMenu != nullptr ? mSubMenu->FindAppointedMenuItem(id) : nullptr;
    }
    return nullptr;
}

short UMenuExpandItem::GetHeightByKey(int64_t id)
{
    if (mTitle->IsMe(id) != nullptr)
        return GetHeight();
    if (mExpanded && mSubMenu != nullptr)
        return mSubMenu->GetHeightByKey(id);
    return 0;
}

// --- editing -------------------------------------------------------------------------

UMenuElement* UMenuExpandItem::InsertMenuItem(int64_t id, UElemData* data, UInsertPosi posi)
{
    if (mTitle->IsMe(id) != nullptr || !mExpanded || mSubMenu == nullptr)
        return nullptr;
    return mSubMenu->InsertMenuItem(id, data, posi);
}

bool UMenuExpandItem::RemoveMenuItem(int64_t id)
{
    if (mTitle->IsMe(id) != nullptr || !mExpanded || mSubMenu == nullptr)
        return false;
    return mSubMenu->RemoveMenuItem(id);
}

void UMenuExpandItem::GetSingleMenuItem(ElementList& list)
{
    mTitle->GetSingleMenuItem(list);
    if (mExpanded && mSubMenu != nullptr)
        for (UMenuElement* entry : mSubMenu->GetBodyItemList())
            list.push_back(entry);
}

void UMenuExpandItem::InsertSingleMenuItem(int64_t id, UMenuElement* element, ElementList& list, UInsertPosi posi)
{
    if (mTitle->IsMe(id) == nullptr)
    {
        if (mExpanded && mSubMenu != nullptr)
            mSubMenu->InsertSingleMenuItem(id, element, list, posi);
        return;
    }
    if (element == nullptr)
        return;
    UMenuElement* anchor = mTitle;
    if (posi != InsertPosi_Before && mExpanded && mSubMenu != nullptr && !mSubMenu->GetBodyItemList().empty())
        anchor = mSubMenu->GetBodyItemList().back();
    ElementList entries;
    element->GetSingleMenuItem(entries);
    auto at = std::find(list.begin(), list.end(), anchor);
    if (at == list.end())
    {
        if (posi == InsertPosi_Before)
        {
            ReportMissingAnchor();
            return;
        }
        // No anchor to follow: the entries go to the end.
        list.insert(list.end(), entries.begin(), entries.end());
        return;
    }
    if (posi != InsertPosi_Before)
        ++at;
    list.insert(at, entries.begin(), entries.end());
}

UMenuElement* UMenuExpandItem::RemoveSingleMenuItem(int64_t id, ElementList& list)
{
    if (mTitle->IsMe(id) == nullptr)
        return mExpanded && mSubMenu != nullptr ? mSubMenu->RemoveSingleMenuItem(id, list) : nullptr;
    auto at = std::find(list.begin(), list.end(), static_cast<UMenuElement*>(mTitle));
    if (at == list.end())
    {
        ReportMissingAnchor();
        return nullptr;
    }
    at = list.erase(at);
    const size_t following = mExpanded && mSubMenu != nullptr ? mSubMenu->GetBodyItemList().size() : 0;
    for (size_t i = 0; i < following; ++i)
    {
        if (at == list.end())
        {
            ReportMissingAnchor();
            break;
        }
        at = list.erase(at);
    }
    return at != list.end() ? *at : nullptr;
}

// --- layout --------------------------------------------------------------------------

void UMenuExpandItem::LayoutMenuItem(short x, short y, short width, short height)
{
    UMenuItemElem::LayoutMenuItem(x, y, width, height);
    if (mTitle == nullptr)
    {
        UException::Assert("mTitle", "", __FILE__, __LINE__);
        return;
    }
    mTitle->LayoutMenuItem(0, 0, width, -1);
    if (mExpanded && mSubMenu != nullptr)
        mSubMenu->LayoutMenuItem(SubMenuIndent(), mTitle->GetHeight(), static_cast<short>(width - SubMenuIndent()), -1);
}

void UMenuExpandItem::SizeElement(UMenuElement* element, short width)
{
    if (element == nullptr)
        return;
    short left = 0;
    short right = 0;
    element->GetItemMargin(left, right);
    element->SetWidth(static_cast<short>(width - (element->GetLevel() - 1) * SubMenuIndent() - left - right));
}

void UMenuExpandItem::ResizeContents(short width)
{
    SizeElement(mTitle, width);
    if (mSubMenu == nullptr)
        return;
    mSubMenu->SetPosi(SubMenuIndent(), mTitle->GetHeight());
    mSubMenu->SetWidth(static_cast<short>(width - GetLevel() * SubMenuIndent()));
    ElementList entries;
    mSubMenu->GetSingleMenuItem(entries);
    for (UMenuElement* entry : entries)
        SizeElement(entry, width);
}

void UMenuExpandItem::SetWidth(short width)
{
    const bool changed = width != GetWidth();
    UMenuItemElem::SetWidth(width);
    if (changed)
        ResizeContents(width);
}

void UMenuExpandItem::SetLevel(int level)
{
    UMenuItemElem::SetLevel(level);
    mTitle->SetLevel(level);
    if (mSubMenu != nullptr)
        mSubMenu->SetLevel(level + 1);
    ResizeContents(GetWidth());
}

void UMenuExpandItem::SetNeedtoRemainSpace(bool remain)
{
    if (remain != GetNeedtoRemainSpace())
    {
        mTitle->SetNeedtoRemainSpace(remain);
        if (mSubMenu != nullptr)
            mSubMenu->SetNeedtoRemainSpace(remain);
    }
    UMenuItemElem::SetNeedtoRemainSpace(remain);
}
