#include "USysMenuTitle.h"

#include "MenuLParam.h"
#include "MenuResUserInfo.h"
#include "UAbstactItemCreator.h"
#include "UCascadingMenuData.h"
#include "UChildMessage.h"
#include "UCmdBtn.h"
#include "UElemPackagetData.h"
#include "UException.h"
#include "UImageInfoFileParser.h"
#include "ULabel.h"
#include "ULayoutInfoFile.h"
#include "UMenuCreatorManager.h"
#include "UMenuMessages.h"
#include "UMenuStaticItem.h"
#include "UResourceApplicant.h"
#include "UTitleData.h"
#include "UZufGuiConfigManager.h"
#include "UZufGuiDataExchangeCenter.h"
#include "ZufLayoutInfo.h"

#include <algorithm>

namespace
{
constexpr int PUB_BACK = 0x100007E;
constexpr int PUB_EXPAND = 0x100007F;
constexpr short kButtonWidth = 20;
constexpr short kDividerWidth = 2;
constexpr unsigned kIconMask = 0x5283B;
constexpr int kTitleCornerRadius = 8;

UString TitleImageName(const char* key)
{
    UImageInfoFileParser* images = UZufGuiConfigManager::GetImageInfoFile();
    return images != nullptr ? images->GetImageName(key) : UString();
}

UCmdBtn* MakeTitleButton(UObject* title, int id, short x, short height, int message, const char* normalKey,
                         const char* floatKey)
{
    auto* button = new UCmdBtn(title, id, x, 0, kButtonWidth, height);
    button->SetPublishMsg(message);
    button->SetPasteImgName(TitleImageName("menu_banner_Key").CStr(), UWidget::STATE_MAX);
    button->AddIcon(TitleImageName(normalKey).CStr(), 0, kIconMask, UWidget::STATE_MAX);
    button->AddIcon(TitleImageName(floatKey).CStr(), 0, kIconMask, UWidget::STATE_FLOAT);
    button->Show();
    return button;
}

ULabel* MakeDivider(UObject* title, short x, short height)
{
    auto* line = new ULabel(title, -1, x, 2, kDividerWidth, static_cast<short>(height - 4));
    line->SetPasteImgName(TitleImageName("divide_line_Key").CStr(), UWidget::STATE_MAX);
    line->Show();
    return line;
}
struct TitleChildWidth
{
    short width;
    int clear;
};

// A child of the title element takes the title's width and its text stops
// at the buttons' left edge.
void FitTitleChild(UObjectData* child, void* data)
{
    auto* widget = dynamic_cast<UWidget*>(child);
    if (widget == nullptr)
        return;
    const auto* fit = static_cast<const TitleChildWidth*>(data);
    widget->SetWidth(fit->width);
    widget->SetTextHMargin(widget->GetTextLeftMargin(), static_cast<short>(widget->GetWidth() - fit->clear));
}
} // namespace

USysMenuTitle::USysMenuTitle(UObject* parent, UCascadingMenuData* data, MenuResUserInfo* userInfo)
    : UWidget(parent, -1, 0, 0, 0, 0)
{
    CreateChildMailQueue(32);
    m_pTitleElem = CreateTitleElem(data);
    short x = 0;
    if (m_pTitleElem != nullptr)
    {
        if (m_pTitleElem->Parent() != static_cast<UObjectData*>(this))
            m_pTitleElem->ResetParent(this);
        m_pTitleElem->SetPosi(0, 0);
        m_pTitleElem->SetCornerEnable(false);
        m_pTitleElem->SetCornerLongRadius(kTitleCornerRadius);
        m_pTitleElem->SetCornerShortRadius(kTitleCornerRadius);
        m_pTitleElem->SetEnGross(true);
        m_pTitleElem->GetSingleMenuItem(m_TitleItems);
        m_pTitleElem->Show();
        SetHeight(m_pTitleElem->GetHeight());
    }
    const short height = static_cast<short>(ULayoutInfoFile::GetInstance()->GetKeyValue("MenuItemHeight"));
    x = GetWidth();

    UElemPackagetData* body = data != nullptr ? data->GetBodySpec() : nullptr;
    const ZufLayoutInfo* layout = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
    if (body != nullptr && body->GetChildCount() > 0 && layout != nullptr && layout->GetMenuExpandable())
    {
        m_pExpandBtn = MakeTitleButton(this, kExpandBtnId, static_cast<short>(x - kButtonWidth), height, PUB_EXPAND,
                                       "expand_icon_close_normal_Key", "expand_icon_close_float_Key");
        m_bExpanded = false;
        m_pExpandLine = MakeDivider(this, static_cast<short>(x - kButtonWidth - kDividerWidth), height);
        x = static_cast<short>(x - kButtonWidth - kDividerWidth);
    }
    UResourceApplicant* applicant = userInfo != nullptr ? userInfo->m_pApplicant : nullptr;
    if (applicant != nullptr && applicant->GetCurJuniorApp(true) != nullptr)
    {
        m_pBackBtn = MakeTitleButton(this, kBackBtnId, static_cast<short>(x - kButtonWidth), height, PUB_BACK,
                                     "back_button_normal_Key", "back_button_float_Key");
        if (userInfo->mReturnFuncId != UCmdBtn::kNoUiFunc)
            m_pBackBtn->SetUiFuncId(userInfo->mReturnFuncId);
        m_pBackLine = MakeDivider(this, static_cast<short>(x - kButtonWidth - kDividerWidth), height);
    }
}

USysMenuTitle::~USysMenuTitle() = default;

UMenuElement* USysMenuTitle::CreateTitleElem(UCascadingMenuData* data)
{
    if (data == nullptr)
        return nullptr;
    if (UTitleData* title = data->GetHeaderSpec())
    {
        UAbstactItemCreator* creator = UMenuCreatorManager::Instance()->GetCreator(title->GetType());
        return creator != nullptr ? creator->CreateElem(this, title) : nullptr;
    }
    UElemPackagetData* body = data->GetBodySpec();
    if (body == nullptr || body->GetName().IsEmpty())
        return nullptr;
    // The static item paints with the menu title's delegate.
    auto* caption = new UMenuStaticItem(this, -1);
    caption->SetCaption(body->GetName());
    return caption;
}

void USysMenuTitle::SetExpandIcons()
{
    if (m_pExpandBtn == nullptr)
        return;
    const char* normal = m_bExpanded ? "expand_icon_expand_normal_Key" : "expand_icon_close_normal_Key";
    const char* floating = m_bExpanded ? "expand_icon_expand_float_Key" : "expand_icon_close_float_Key";
    m_pExpandBtn->AddIcon(TitleImageName(normal).CStr(), 0, kIconMask, STATE_MAX);
    m_pExpandBtn->AddIcon(TitleImageName(floating).CStr(), 0, kIconMask, STATE_FLOAT);
    m_pExpandBtn->Repaint();
}

void USysMenuTitle::HandleChildMessage(UChildMessage* mail)
{
    if (mail != nullptr && mail->Message == MAIL_BUTTON_CLICKED && mail->ChildId == kExpandBtnId)
    {
        m_bExpanded = !m_bExpanded;
        SetExpandIcons();
        return;
    }
    UWidget::HandleChildMessage(mail);
}

void USysMenuTitle::SetCurTitleItem(UMenuElement* element)
{
    if (element == m_pCurTitleItem)
        return;
    if (m_pCurTitleItem != nullptr)
        m_pCurTitleItem->SetCurrent(false);
    m_pCurTitleItem = element;
    if (element != nullptr)
        element->SetCurrent(true);
}

void USysMenuTitle::ClearCurTitleItem()
{
    SetCurTitleItem(nullptr);
}

void USysMenuTitle::HandleChildRequest(UChildMessage* request)
{
    if (request != nullptr && request->Message == UMenuMessages::REQ_BECOME_CURRENT)
    {
        if (request->WParam != 0)
        {
            SetCurTitleItem(MenuLParam::FromLParam<UMenuElement>(request->LParam));
            request->Result = RequestToParent(UMenuMessages::REQ_BECOME_CURRENT, request->WParam, request->LParam);
        }
        else
        {
            ClearCurTitleItem();
        }
        return;
    }
    UWidget::HandleChildRequest(request);
}

int USysMenuTitle::ScrollCurTitleItem(int steps)
{
    if (steps == 0)
        return 0;
    const int count = static_cast<int>(m_TitleItems.size());
    if (count == 0)
        return steps;
    if (m_pCurTitleItem == nullptr)
    {
        SetCurTitleItem(steps >= 1 ? m_TitleItems.front() : m_TitleItems.back());
        return 0;
    }
    const auto at = std::find(m_TitleItems.begin(), m_TitleItems.end(), m_pCurTitleItem);
    if (at == m_TitleItems.end())
        UException::Assert("index<size", "", __FILE__, __LINE__);
    const int index = static_cast<int>(at - m_TitleItems.begin());
    const int target = index + steps;
    if (target >= 0 && target < count)
    {
        SetCurTitleItem(m_TitleItems[static_cast<size_t>(target)]);
        return 0;
    }
    ClearCurTitleItem();
    return target >= count ? target + 1 - count : target;
}

void USysMenuTitle::SetWidth(short width)
{
    const short old = GetWidth();
    if (width == old)
        return;
    UWidget::SetWidth(width);
    const short d = static_cast<short>(width - old);
    int clear = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo()->GetScreenWidth();
    for (UWidget* part : {static_cast<UWidget*>(m_pExpandBtn), static_cast<UWidget*>(m_pExpandLine),
                          static_cast<UWidget*>(m_pBackBtn), static_cast<UWidget*>(m_pBackLine)})
    {
        if (part == nullptr)
            continue;
        part->MoveX(d);
        UPoint at;
        part->GetRelativePosi(at);
        clear = std::min<int>(clear, at.GetX());
    }
    if (m_pTitleElem == nullptr)
        return;
    m_pTitleElem->SetWidth(width);
    // The texts of the title stop before the buttons.
    TitleChildWidth fit{width, clear};
    m_pTitleElem->ForEach(&FitTitleChild, &fit);
}
