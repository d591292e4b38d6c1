#include "UMultiButtonResUserInfo.h"

#include "MenuDataCopy.h"
#include "UAbstractMultiButtonSpec.h"
#include "UException.h"

#include <algorithm>
#include <iterator>

UMultiButtonResUserInfo::UMultiButtonResUserInfo()
{
    std::fill(std::begin(mNavigationIds), std::end(mNavigationIds), NO_NAVIGATION_ID);
}

UMultiButtonResUserInfo::UMultiButtonResUserInfo(const UMultiButtonResUserInfo& other)
    : ResUserInfo(other),
      m_pSpec(other.m_pSpec != nullptr ? other.m_pSpec->Clone() : nullptr),
      mNavigationNum(other.mNavigationNum),
      mCurNavigationId(other.mCurNavigationId),
      m_pText(MenuDataCopy::Text(other.m_pText)),
      mCompatible(other.mCompatible)
{
    std::copy(std::begin(other.mNavigationIds), std::end(other.mNavigationIds), std::begin(mNavigationIds));
}

UMultiButtonResUserInfo& UMultiButtonResUserInfo::operator=(const UMultiButtonResUserInfo& other)
{
    if (this == &other)
        return *this;
    ResUserInfo::operator=(other);
    SetSpec(other.m_pSpec);
    std::copy(std::begin(other.mNavigationIds), std::end(other.mNavigationIds), std::begin(mNavigationIds));
    mNavigationNum = other.mNavigationNum;
    mCurNavigationId = other.mCurNavigationId;
    SetText(other.m_pText);
    mCompatible = other.mCompatible;
    return *this;
}

UMultiButtonResUserInfo::~UMultiButtonResUserInfo()
{
    FreeRes();
    MenuDataCopy::FreeText(m_pText);
}

ResUserInfo* UMultiButtonResUserInfo::Clone() const
{
    return new UMultiButtonResUserInfo(*this);
}

void UMultiButtonResUserInfo::FreeRes()
{
    delete m_pSpec;
    m_pSpec = nullptr;
}

void UMultiButtonResUserInfo::SetSpec(const UAbstractMultiButtonSpec* spec)
{
    UAbstractMultiButtonSpec* copy = spec != nullptr ? spec->Clone() : nullptr;
    FreeRes();
    m_pSpec = copy;
}

void UMultiButtonResUserInfo::SetNavigation(const int32_t* ids, int count, int index)
{
    const int navigation_num = count;
    ZUF_ASSERT(navigation_num<= UMultiButtonResUserInfo::MAX_NAVIGATION_NUM);
    const int copied = std::clamp(navigation_num, 0, MAX_NAVIGATION_NUM);
    mNavigationNum = copied;
    if (ids == nullptr)
        return;
    std::copy(ids, ids + copied, mNavigationIds);
    if (index >= 0 && index < copied)
        mCurNavigationId = ids[index];
}

void UMultiButtonResUserInfo::SetText(const char* text)
{
    char* copy = MenuDataCopy::Text(text);
    MenuDataCopy::FreeText(m_pText);
    m_pText = copy;
}
