/*
 * Builds a menu header from title data: a title element on top, either a plain label or an entry
 * with choices, and navigation entries stacked below it. The constructor collects the navigation
 * entries' single items in mNaviItems, and LayoutMenuItem places them and records in mCollapsed
 * which were disabled. OnMenuMessage compares that record with the current states and asks the
 * parent for a new layout when one differs. The two vectors therefore have to stay parallel, index
 * for index.
 */
#include "UMenuTitle.h"

#include "UChildMessage.h"
#include "UElemPackagetData.h"
#include "UFuncLibrary.h"
#include "UException.h"
#include "ULayoutInfoFile.h"
#include "UMenuItemElem.h"
#include "UMenuItemFactory.h"
#include "UMenuMessages.h"
#include "UMenuSelectableTitleData.h"
#include "UMenuStaticItem.h"
#include "UMessage.h"
#include "UTitleData.h"

#include <memory>

using namespace UMenuMessages;

namespace
{
int TitleLayoutKey(const char* key)
{
    return ULayoutInfoFile::GetInstance()->GetKeyValue(key);
}
} // namespace

UMenuTitle::UMenuTitle(UTitleData* data)
    : UMenuElement(nullptr, -1, 0, 0, static_cast<short>(TitleLayoutKey("MenuItemWidth")), 0)
{
    if (data == nullptr)
        UException::Assert("p_data", "", __FILE__, __LINE__);
    SetBorderStyle(0, 1);
    SetNeedtoRemainSpace(false);
    const UString caption = data != nullptr ? data->GetCaption() : UString();
    UElemPackagetData* choices = data != nullptr ? data->GetChildPks() : nullptr;
    if (choices != nullptr && choices->GetChildCount() > 0)
    {
        UMenuSelectableTitleData title(caption.CStr());
        // The title data lives on the stack for the CreateItem call alone, and the clone keeps the
        // package held by data apart from it.
        title.SetChildPackage(choices->Clone());
        m_pTitle = UMenuItemFactory::Instance()->CreateItem(this, &title);
    }
    else
    {
        auto* label = new UMenuStaticItem(nullptr, -1);
        label->SetCaption(caption);
        label->SetHeight(static_cast<short>(TitleLayoutKey("MenuTitleHeight")));
        m_pTitle = label;
    }
    if (m_pTitle == nullptr)
        UException::Assert("m_pTitle", "", __FILE__, __LINE__);
    short y = 0;
    if (m_pTitle != nullptr)
    {
        // The label is created without a parent, while a factory-made title may already have this
        // one, so it is moved only when needed.
        if (m_pTitle->Parent() != static_cast<UObjectData*>(this))
            m_pTitle->ResetParent(this);
        m_pTitle->SetPosi(0, 0);
        y = m_pTitle->GetHeight();
    }
    UElemPackagetData* navigation = data != nullptr ? data->GetNaviPks() : nullptr;
    const int count = navigation != nullptr ? navigation->GetChildCount() : 0;
    for (int i = 0; i < count; ++i)
    {
        UMenuElement* child = UMenuItemFactory::Instance()->CreateItem(nullptr, navigation->GetChildAt(i));
        if (child == nullptr)
        {
            UException::Assert("p_child", "", __FILE__, __LINE__);
            continue;
        }
        if (child->Parent() != static_cast<UObjectData*>(this))
            child->ResetParent(this);
        child->SetNeedtoRemainSpace(GetNeedtoRemainSpace());
        short left = 0;
        short right = 0;
        child->GetItemMargin(left, right);
        // The margins come off both sides: width 200 with margins 5 and 7 gives a child 188 wide
        // at x 5. Heights add up in y, so a title of 30 and two children of 24 end at 78.
        child->SetWidth(static_cast<short>(GetWidth() - right - left));
        child->SetPosi(left, y);
        y = static_cast<short>(y + child->GetHeight());
        // The child adds its single items itself, so mNaviItems need not match the navigation data
        // one to one.
        child->GetSingleMenuItem(mNaviItems);
    }
    SetHeight(y);
}

UMenuTitle::~UMenuTitle() = default;

void UMenuTitle::SetCornerEnable(bool enable)
{
    if (m_pTitle != nullptr)
        m_pTitle->SetCornerEnable(enable);
}

void UMenuTitle::SetCornerSpec(int longRadius, int shortRadius)
{
    if (m_pTitle != nullptr)
        m_pTitle->SetCornerSpec(longRadius, shortRadius);
}

void UMenuTitle::LayoutMenuItem(short x, short y, short width, short top)
{
    SetPosi(x, y);
    SetWidth(width);
    // A negative top stands for "start right below the border"; the entries further down are laid
    // out with -1 for this reason.
    if (top < 0)
        top = GetBorderThickness();
    if (m_pTitle != nullptr)
    {
        m_pTitle->SetWidth(width);
        top = static_cast<short>(top + m_pTitle->GetHeight());
    }
    mCollapsed.clear();
    const short left = static_cast<short>(TitleLayoutKey("ZUF_MENU_LEFT_INDENT"));
    const short right = static_cast<short>(TitleLayoutKey("ZUF_MENU_RIGHT_INDENT"));
    const short footer = static_cast<short>(TitleLayoutKey("ZUF_MENU_LAYER_FOOTER_INDENT"));
    const short itemHeight = static_cast<short>(TitleLayoutKey("MenuItemHeight"));
    for (UMenuElement* entry : mNaviItems)
    {
        if (entry == nullptr)
        {
            // A null entry still gets a flag, or the later indices of mCollapsed would no longer
            // match mNaviItems.
            mCollapsed.push_back(false);
            continue;
        }
        if (entry->Parent() != static_cast<UObjectData*>(this))
            entry->ResetParent(this);
        // A disabled navigation entry takes no room.
        if (entry->IsDisabled())
        {
            entry->SetHeight(0);
            mCollapsed.push_back(true);
        }
        else
        {
            // Restores the height of an entry that an earlier layout set to 0 while it was
            // disabled.
            if (entry->HasValidId())
                entry->SetHeight(itemHeight);
            mCollapsed.push_back(false);
        }
        entry->LayoutMenuItem(left, top, static_cast<short>(width - right - left), -1);
        // Set again for each entry, so the last one decides. With border 1, title 30, footer 4, a
        // negative top and entries of 24, the first entry at 31 gives 4 + 31 + 24 + 1 = 60 and the
        // second at 55 gives 84. Without entries the height is left as it was.
        SetHeight(static_cast<short>(footer + top + entry->GetHeight() + GetBorderThickness()));
        top = static_cast<short>(top + entry->GetHeight());
    }
}

// Lists the title's items first, then those of the enabled navigation entries, in display order.
void UMenuTitle::GetSingleMenuItem(ElementList& list)
{
    if (m_pTitle != nullptr)
        m_pTitle->GetSingleMenuItem(list);
    for (UMenuElement* entry : mNaviItems)
    {
        if (entry == nullptr)
        {
            UException::Assert("menu", "", __FILE__, __LINE__);
            continue;
        }
        if (!entry->IsDisabled())
            entry->GetSingleMenuItem(list);
    }
}

void UMenuTitle::OnMenuMessage(UMessage* msg)
{
    if (msg == nullptr || msg->Message != PUB_ENABLE_STATES)
        return;
    // Differing sizes mean that no layout has filled mCollapsed for these entries yet, so there is
    // nothing to compare. WParam is the number of records LParam points to.
    if (mNaviItems.size() != mCollapsed.size() || mNaviItems.empty() || msg->WParam <= 0)
        return;
    const auto* states = reinterpret_cast<const UFuncEnState*>(static_cast<intptr_t>(msg->LParam));
    if (states == nullptr)
        return;
    for (int r = 0; r < msg->WParam; ++r)
    {
        for (size_t i = 0; i < mNaviItems.size(); ++i)
        {
            UMenuElement* entry = mNaviItems[i];
            if (entry == nullptr || entry->GetItemId() != static_cast<int64_t>(states[r].funcId))
                continue;
            const bool disabled = entry->IsDisabled();
            // A state that matches the last layout needs no new one.
            if (disabled == mCollapsed[i])
                continue;
            mCollapsed[i] = disabled;
            RequestToParent(REQ_RELAYOUT, 0, 0);
            // One request is enough, since LayoutMenuItem rebuilds the flags of all entries.
            return;
        }
    }
}

void UMenuTitle::HandleChildMessage(UChildMessage* mail)
{
    // The entries of a title report nothing to the menu.
    if (mail->Message == MAIL_OPERATED)
        return;
    UMenuElement::HandleChildMessage(mail);
}

void UMenuTitle::HandleChildRequest(UChildMessage* request)
{
    if (request->Message == REQ_IS_TITLE)
    {
        // Answered here and not passed on, so a child asking learns that it sits in a title.
        request->Result = 1;
        return;
    }
    UMenuElement::HandleChildRequest(request);
}
