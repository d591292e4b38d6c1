#include "UFuncToolButtonSpec.h"

#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UFuncToolButton.h"
#include "UFuncToolButtonForExpanded.h"
#include "UIconLib.h"

#include <algorithm>

UFuncToolButtonSpec::UFuncToolButtonSpec() = default;

UFuncToolButtonSpec::UFuncToolButtonSpec(int funcId, const char* picName, const char* tip, int id)
    : UToolButtonSpec(id, picName, tip, -1), mFuncId(funcId)
{
}

UFuncToolButtonSpec::UFuncToolButtonSpec(const UFuncToolButtonSpec& other)
    : UToolButtonSpec(other), mItemMouseTransparent(other.mItemMouseTransparent), mFuncId(other.mFuncId)
{
}

UFuncToolButtonSpec::~UFuncToolButtonSpec() = default;

UAbstractToolButtonSpec* UFuncToolButtonSpec::Clone() const
{
    return new UFuncToolButtonSpec(*this);
}

bool UFuncToolButtonSpec::AddAnimIcon(const std::string& key, const UString& iconName)
{
    const UImage* icon = UIconLib::Instance()->LoadIcon(iconName, true);
    if (icon == nullptr)
        return false;
    std::vector<const UImage*>& icons = mAnimIcons[key];
    if (std::find(icons.begin(), icons.end(), icon) != icons.end())
        return false;
    icons.push_back(icon);
    return true;
}

UToolButton* UFuncToolButtonSpec::OnCreateButton(int width, int height)
{
    return new UFuncToolButton(nullptr, GetId(), 0, 0, static_cast<short>(width), static_cast<short>(height));
}

UToolButton* UFuncToolButtonSpec::CreateExpandedCompatibleButton(int width, int height)
{
    auto* button =
        new UFuncToolButtonForExpanded(nullptr, GetId(), 0, 0, static_cast<short>(width), static_cast<short>(height));
    button->SetTextAlign(static_cast<UTextHAlign>(1), static_cast<UTextVAlign>(0));
    button->SetTextVMargin(60);
    button->SetTextFont("SysToolBarExpandedPanel");
    OnInitialButton(button);
    return button;
}

void UFuncToolButtonSpec::OnInitialButton(UToolButton* button)
{
    UToolButtonSpec::OnInitialButton(button);
    auto* func = dynamic_cast<UFuncToolButton*>(button);
    if (func == nullptr)
        return;
    func->SetTransparentToParent(true);
    func->SetFuncId(mFuncId);
    func->SetMouseTransparent(mItemMouseTransparent);
    const UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(mFuncId);
    if (item.GetFuncId() != -10)
    {
        func->SubscribeMessage(item.GetMsgOut());
        if ((item.GetState() & FUNC_STATE_DISABLED) != 0)
            func->SetEnable(false);
    }
    for (const auto& [key, images] : mAnimIcons)
    {
        for (const UImage* image : images)
            func->AddAnimIcon(key, image);
    }
}
