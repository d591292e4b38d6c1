#include "UMenuElemSpec.h"

#include "MenuDataCopy.h"
#include "UMenuCreator.h"
#include "UMenuFactory.h"

UMenuElemSpec::UMenuElemSpec(const char* name) : mName(MenuDataCopy::Text(name))
{
    InitType("UMenuElemSpec");
}

UMenuElemSpec::UMenuElemSpec(const UMenuElemSpec& other)
    : UAbstractMenuElemSpec(other),
      mNeedtoRemainSpace(other.mNeedtoRemainSpace),
      mName(MenuDataCopy::Text(other.mName)),
      mItemId(other.mItemId),
      mSpecType(MenuDataCopy::Text(other.mSpecType)),
      m_pCreator(other.m_pCreator)
{
}

UMenuElemSpec::~UMenuElemSpec()
{
    delete[] mName;
    delete[] mSpecType;
}

UMenuElemSpec* UMenuElemSpec::FindElemSpec(int id)
{
    return id == mItemId ? this : nullptr;
}

UMenuElement* UMenuElemSpec::CreateDefaultMenuElem(UObject*)
{
    return UMenuFactory::Instance()->Create(mSpecType, this);
}

UMenuElement* UMenuElemSpec::CreateMenuElem(UObject* parent)
{
    if (m_pCreator != nullptr)
    {
        if (UMenuElement* element = m_pCreator->CreateBySpec(this))
            return element;
    }
    if (UMenuElement* element = UMenuFactory::Instance()->Create(mSpecType, this))
        return element;
    return CreateDefaultMenuElem(parent);
}

void UMenuElemSpec::SetName(const char* name)
{
    char* copy = MenuDataCopy::Text(name);
    delete[] mName;
    mName = copy;
}

void UMenuElemSpec::InitType(const char* type)
{
    char* copy = MenuDataCopy::Text(type);
    delete[] mSpecType;
    mSpecType = copy;
}
