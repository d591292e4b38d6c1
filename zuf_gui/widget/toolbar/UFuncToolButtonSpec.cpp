#include "UFuncToolButtonSpec.h"

#include "UFuncToolButton.h"
#include "UIconLib.h"

#include <algorithm>

UFuncToolButtonSpec::UFuncToolButtonSpec() = default;

UFuncToolButtonSpec::UFuncToolButtonSpec(int funcId, const char* picName, const char* tip, int id)
    : UToolButtonSpec(id, picName, tip, -1), mFuncId(funcId)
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
