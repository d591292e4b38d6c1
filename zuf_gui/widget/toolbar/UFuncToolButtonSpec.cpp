#include "UFuncToolButtonSpec.h"

#include "UIconLib.h"

#include <algorithm>

UFuncToolButtonSpec::UFuncToolButtonSpec() = default;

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
