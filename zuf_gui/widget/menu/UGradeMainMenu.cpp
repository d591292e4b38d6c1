#include "UGradeMainMenu.h"

#include "MenuDataCopy.h"
#include "UChildMessage.h"
#include "UException.h"
#include "ULayoutInfoFile.h"
#include "UMenuExpandItem.h"
#include "UMenuExpandItemtitle.h"
#include "UMenuMessages.h"

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace UMenuMessages;

namespace
{
constexpr int REQ_BACK_TO_MAIN = 0x1002060;
constexpr int REQ_NO_MAIN_PANEL = 0x100207C;
constexpr int REQ_FIT = 0x100207B;
constexpr int ID_JUNIOR_RETURN = 0x1004017;

short Top(UGraphObject* object)
{
    return object->GetBoundRect().Top();
}

short Bottom(UGraphObject* object)
{
    return static_cast<short>(object->GetBoundRect().Top() + object->GetHeight());
}
} // namespace

UGradeMainMenu::UGradeMainMenu(UObject* parent, int id, UCascadingMenuData* data) : USystemMenu(parent, id, data)
{
}

UGradeMainMenu::~UGradeMainMenu()
{
    delete[] mCaptionText;
}

void UGradeMainMenu::SetCaptionText(const char* text)
{
    char* copy = MenuDataCopy::Text(text);
    delete[] mCaptionText;
    mCaptionText = copy;
}

void UGradeMainMenu::Paint(UPainter* painter)
{
    UGraphObject::Paint(painter);
}

void UGradeMainMenu::HandleChildRequest(UChildMessage* request)
{
    if (request == nullptr)
        return;
    if (request->Message == REQ_ITEM_DISABLED && request->WParam == 0)
    {
        if (GetMultiEncoderApplicant() == nullptr)
            return;
        auto* item = reinterpret_cast<UMenuElement*>(static_cast<intptr_t>(request->LParam));
        if (request->LParam == 0)
        {
            UException::Assert("c_msg->LParam", "", __FILE__, __LINE__);
            return;
        }
        if (!item->IsDisabled())
        {
            UException::Assert("item && item->IsDisabled()", "", __FILE__, __LINE__);
            return;
        }
        if (item == GetCurMenuItem())
            OnScrollCurrent(1, 2);
        return;
    }
    if ((request->Message == 0x1002050 || request->Message == 0x1002053) && request->ChildId == ID_JUNIOR_RETURN)
    {
        request->Result = RequestToParent(REQ_BACK_TO_MAIN, request->WParam, request->LParam);
        return;
    }
    USystemMenu::HandleChildRequest(request);
}

void UGradeMainMenu::OnNotifyMenuRebuild(UChildMessage* request)
{
    if (request == nullptr)
        return;
    OnExpandChanged(request);
}

void UGradeMainMenu::OnExpandChanged(UChildMessage* request)
{
    auto* item = dynamic_cast<UMenuExpandItem*>(reinterpret_cast<UMenuElement*>(static_cast<intptr_t>(request->LParam)));
    if (item == nullptr)
    {
        UException::Assert("item", "", __FILE__, __LINE__);
        return;
    }
    UMenuElement* title = item->GetTitle();
    if (title == nullptr)
    {
        UException::Assert("title", "", __FILE__, __LINE__);
        return;
    }
    const bool expanded = request->WParam == -1;

    // The menus on the way up from the item's parent, nearest first, and
    // this one last.
    std::vector<UCascadingMenu*> menus;
    for (UObjectData* up = item->Parent(); up != nullptr && up != this; up = up->Parent())
    {
        auto* element = dynamic_cast<UMenuElement*>(up);
        if (element != nullptr && element->GetType() == 37)
            menus.push_back(static_cast<UCascadingMenu*>(element));
    }
    menus.push_back(this);

    UCascadingMenu* sub = item->GetSubMenu();
    int d = 0;
    if (expanded)
    {
        if (sub == nullptr || sub->GetBodyItemList().empty())
            return;
        const ElementList entries = sub->GetBodyItemList();
        for (UMenuElement* entry : entries)
            d += entry->GetHeight();
        for (UCascadingMenu* menu : menus)
        {
            ElementList& list = menu->GetBodyItemList();
            auto at = std::find(list.begin(), list.end(), title);
            if (at == list.end())
            {
                UException::Assert("next_item_it != menu->mBodyItemList.end()", "", __FILE__, __LINE__);
                continue;
            }
            list.insert(std::next(at), entries.begin(), entries.end());
        }
    }
    else
    {
        const int count = request->WParam;
        for (size_t n = 0; n < menus.size(); ++n)
        {
            ElementList& list = menus[n]->GetBodyItemList();
            auto at = std::find(list.begin(), list.end(), title);
            if (at == list.end())
            {
                UException::Assert("next_item_it != menu->mBodyItemList.end()", "", __FILE__, __LINE__);
                continue;
            }
            auto first = std::next(at);
            auto last = first;
            int removedHeight = 0;
            for (int i = 0; i < count; ++i)
            {
                if (last == list.end())
                {
                    UException::Assert("next_item_it != menu->mBodyItemList.end()", "", __FILE__, __LINE__);
                    break;
                }
                removedHeight += (*last)->GetHeight();
                ++last;
            }
            list.erase(first, last);
            if (n == 0)
                d = -removedHeight;
        }
    }
    if (d == 0)
        return;

    UMenuElement* menuTitle = GetMenuTitle();
    const int titleHeight = menuTitle != nullptr ? menuTitle->GetHeight() : 0;
    const int itemHeight = ULayoutInfoFile::GetInstance()->GetKeyValue("MenuItemHeight");
    SetHeight(static_cast<short>(titleHeight + static_cast<int>(GetBodyItemList().size()) * itemHeight));
    RequestToParent(REQ_FIT, 0, reinterpret_cast<intptr_t>(this));

    // On every level from the item up to this menu's children, the
    // siblings after the element (towards the parent's first child, the
    // newest) move by d; this menu's title stays.
    UObjectData* element = item;
    while (element != nullptr && element != this)
    {
        UObjectData* parent = element->Parent();
        if (parent == nullptr)
            break;
        UObjectData* first = parent->FirstChild();
        for (UObjectData* sibling = element != first ? element->Previous() : nullptr; sibling != nullptr;
             sibling = sibling != first ? sibling->Previous() : nullptr)
        {
            auto* graph = dynamic_cast<UGraphObject*>(sibling);
            if (graph != nullptr && !(parent == this && graph == GetHeaderItem()))
                graph->MoveY(static_cast<short>(d));
        }
        element = parent;
    }

    const int bodyTop = titleHeight + GetPosi()->GetY();
    if (expanded)
    {
        int t = Top(title);
        int e = Bottom(sub->GetBodyItemList().back());
        if (t < bodyTop && !GetBodyItemList().empty())
        {
            const int shift = bodyTop - Top(GetBodyItemList().front());
            MoveBodyItems(static_cast<short>(shift));
            t += shift;
            e += shift;
        }
        const int bottom = Bottom(this);
        if (e > bottom)
            MoveBodyItems(static_cast<short>(-std::min(e - bottom, t - bodyTop)));
    }
    else if (RequestToParent(REQ_NO_MAIN_PANEL, 0, 0) != 0 && !GetBodyItemList().empty())
    {
        MoveBodyItems(static_cast<short>(bodyTop - Top(GetBodyItemList().front())));
    }
    RequestToParent(REQ_REBUILD, 0, reinterpret_cast<intptr_t>(this));
}
