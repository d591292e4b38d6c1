#include "UMenuElemSpec.h"

#include "UMenuCreator.h"
#include "UMenuFactory.h"

#include <cstring>

namespace
{
char* CopyText(const char* text)
{
    if (text == nullptr)
        return nullptr;
    const size_t size = std::strlen(text) + 1;
    auto* copy = new char[size];
    std::memcpy(copy, text, size);
    return copy;
}
} // namespace

UMenuElemSpec::UMenuElemSpec(const char* name) : mName(CopyText(name))
{
    InitType("UMenuElemSpec");
}

UMenuElemSpec::UMenuElemSpec(const UMenuElemSpec& other)
    : UAbstractMenuElemSpec(other),
      mNeedtoRemainSpace(other.mNeedtoRemainSpace),
      mName(CopyText(other.mName)),
      mItemId(other.mItemId),
      mSpecType(CopyText(other.mSpecType)),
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
    char* copy = CopyText(name);
    delete[] mName;
    mName = copy;
}

void UMenuElemSpec::InitType(const char* type)
{
    char* copy = CopyText(type);
    delete[] mSpecType;
    mSpecType = copy;
}
