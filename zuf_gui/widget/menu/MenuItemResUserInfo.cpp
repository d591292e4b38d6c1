/*
 * Makes each request the owner of its element data: copying and Clone duplicate it, and the
 * destructor releases it through FreeRes.
 */
#include "MenuItemResUserInfo.h"

#include "UAbstractData.h"

MenuItemResUserInfo::MenuItemResUserInfo(UResourceApplicant* applicant) : ResUserInfo(applicant)
{
}

MenuItemResUserInfo::MenuItemResUserInfo(const MenuItemResUserInfo& other)
    : ResUserInfo(other),
      mItemId(other.mItemId),
      m_pData(other.m_pData != nullptr ? other.m_pData->Clone() : nullptr),
      mInsertPosi(other.mInsertPosi)
{
}

MenuItemResUserInfo::~MenuItemResUserInfo()
{
    FreeRes();
}

ResUserInfo* MenuItemResUserInfo::Clone() const
{
    return new MenuItemResUserInfo(*this);
}

void MenuItemResUserInfo::FreeRes()
{
    delete m_pData;
    // Lets FreeRes run again, as the destructor does after an explicit call.
    m_pData = nullptr;
}
