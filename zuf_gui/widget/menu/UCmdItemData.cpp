#include "UCmdItemData.h"

#include "MenuDataCopy.h"

UCmdItemData::UCmdItemData() : mAddedIcon(false), mIconName(nullptr)
{
}

UCmdItemData::UCmdItemData(int64_t id, bool addedIcon, const char* iconName, UMenuItemFuncDel* funcDel)
    : UFuncItemData(id, funcDel), mAddedIcon(addedIcon), mIconName(MenuDataCopy::Text(iconName))
{
}

UCmdItemData::UCmdItemData(const UCmdItemData& other)
    : UFuncItemData(other), mAddedIcon(other.mAddedIcon), mIconName(MenuDataCopy::Text(other.mIconName))
{
}

UCmdItemData& UCmdItemData::operator=(const UCmdItemData& other)
{
    if (this == &other)
        return *this;
    UFuncItemData::operator=(other);
    char* name = MenuDataCopy::Text(other.mIconName);
    MenuDataCopy::FreeText(mIconName);
    mIconName = name;
    mAddedIcon = other.mAddedIcon;
    return *this;
}

UCmdItemData::~UCmdItemData()
{
    MenuDataCopy::FreeText(mIconName);
}

UCmdItemData* UCmdItemData::Clone() const
{
    return new UCmdItemData(*this);
}

int UCmdItemData::GetType() const
{
    return Type_CmdItem;
}
