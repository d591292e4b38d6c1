/*
 * Manages the menu data that a system menu request owns. The copy constructor and SetMenuData
 * clone it, assignment goes through SetMenuData, and the destructor ends in FreeRes, so two
 * requests do not share one menu.
 */
#include "MenuResUserInfo.h"

#include "UAbstractData.h"

MenuResUserInfo::MenuResUserInfo(const MenuResUserInfo& other)
    : ResUserInfo(other),
      m_pMenuData(other.m_pMenuData != nullptr ? other.m_pMenuData->Clone() : nullptr),
      mAppointedItemId(other.mAppointedItemId),
      mAppointedPending(other.mAppointedPending),
      mMoveCursor(other.mMoveCursor),
      mAutoHide(other.mAutoHide),
      mReturnFuncId(other.mReturnFuncId),
      mMenuLayer(other.mMenuLayer),
      mResCompatible(other.mResCompatible),
      mContextType(other.mContextType)
{
}

MenuResUserInfo& MenuResUserInfo::operator=(const MenuResUserInfo& other)
{
    // Self-assignment has nothing to copy and would only clone and free the same menu.
    if (this == &other)
        return *this;
    ResUserInfo::operator=(other);
    SetMenuData(other.m_pMenuData);
    mAppointedItemId = other.mAppointedItemId;
    mAppointedPending = other.mAppointedPending;
    mMoveCursor = other.mMoveCursor;
    mAutoHide = other.mAutoHide;
    mReturnFuncId = other.mReturnFuncId;
    mMenuLayer = other.mMenuLayer;
    mResCompatible = other.mResCompatible;
    mContextType = other.mContextType;
    return *this;
}

MenuResUserInfo::~MenuResUserInfo()
{
    FreeRes();
}

ResUserInfo* MenuResUserInfo::Clone() const
{
    return new MenuResUserInfo(*this);
}

void MenuResUserInfo::FreeRes()
{
    delete m_pMenuData;
    m_pMenuData = nullptr;
}

void MenuResUserInfo::SetMenuData(const UAbstractData* data)
{
    // Cloned before FreeRes, so the argument may be this request's own m_pMenuData.
    UAbstractData* copy = data != nullptr ? data->Clone() : nullptr;
    FreeRes();
    m_pMenuData = copy;
}
