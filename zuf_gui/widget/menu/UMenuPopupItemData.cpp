/*
 * Describes a menu entry together with the child menu it owns, so copying copies the whole child
 * menu and destruction deletes it. Replacing the child deletes the old one first, and both setters
 * therefore guard against being given what is already held.
 */
#include "UMenuPopupItemData.h"

#include "UCascadingMenuData.h"
#include "UElemPackagetData.h"
#include "UException.h"

UMenuPopupItemData::UMenuPopupItemData(const char* name)
    : mChildNeedtoRemainSpace(false), m_pChildPackage(new UCascadingMenuData())
{
    SetName(name);
}

UMenuPopupItemData::UMenuPopupItemData(const UMenuPopupItemData& other)
    : UElemData(other),
      mChildNeedtoRemainSpace(other.mChildNeedtoRemainSpace),
      m_pChildPackage(other.m_pChildPackage != nullptr ? other.m_pChildPackage->Clone() : nullptr)
{
}

UMenuPopupItemData& UMenuPopupItemData::operator=(const UMenuPopupItemData& other)
{
    if (this == &other)
        return *this;
    // The clone is made before anything changes, so a failure while cloning leaves this object
    // intact. The old child is deleted last, which also covers a source that lives inside it.
    UCascadingMenuData* child = other.m_pChildPackage != nullptr ? other.m_pChildPackage->Clone() : nullptr;
    UElemData::operator=(other);
    mChildNeedtoRemainSpace = other.mChildNeedtoRemainSpace;
    delete m_pChildPackage;
    m_pChildPackage = child;
    return *this;
}

UMenuPopupItemData::~UMenuPopupItemData()
{
    delete m_pChildPackage;
}

UMenuPopupItemData* UMenuPopupItemData::Clone() const
{
    return new UMenuPopupItemData(*this);
}

int UMenuPopupItemData::GetType() const
{
    return Type_PopupItem;
}

void UMenuPopupItemData::SetFuncDel(UMenuItemFuncDel* funcDel)
{
    if (m_pChildPackage != nullptr)
        m_pChildPackage->SetFuncDel(funcDel);
}

void UMenuPopupItemData::SetChildPackage(UCascadingMenuData* child)
{
    // Without this test the menu would be deleted and then kept as a dangling pointer.
    if (child == m_pChildPackage)
        return;
    delete m_pChildPackage;
    m_pChildPackage = child;
}

void UMenuPopupItemData::SetChildPackage(UElemPackagetData* child)
{
    // The body the child menu already holds stays where it is: a new menu
    // around it would lose it with the old one.
    if (child != nullptr && m_pChildPackage != nullptr && child == m_pChildPackage->GetBodySpec())
        return;
    SetChildPackage(UCascadingMenuData::HoldingPackage(child));
}

void UMenuPopupItemData::DealWithChildBeforeAppend(UElemData* child) const
{
    ZUF_ASSERT(child);
    // The flag is copied at this moment; a later SetChildNeedtoRemainSpace does not reach entries
    // handled before.
    if (child != nullptr)
        child->SetNeedtoRemainSpace(mChildNeedtoRemainSpace);
}
