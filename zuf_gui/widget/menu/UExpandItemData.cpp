#include "UExpandItemData.h"

#include "UCascadingMenuData.h"
#include "UElemPackagetData.h"
#include "UException.h"

UExpandItemData::UExpandItemData() : m_pChildPackage(nullptr), mExpandStatus(false)
{
}

UExpandItemData::UExpandItemData(int64_t id, UCascadingMenuData* child, UMenuItemFuncDel* funcDel)
    : UFuncItemData(id, funcDel), m_pChildPackage(child), mExpandStatus(false)
{
    ZUF_ASSERT(child);
}

UExpandItemData::UExpandItemData(int64_t id, UElemPackagetData* child, UMenuItemFuncDel* funcDel)
    : UFuncItemData(id, funcDel), m_pChildPackage(UCascadingMenuData::HoldingPackage(child)), mExpandStatus(false)
{
    ZUF_ASSERT(child);
}

UExpandItemData::UExpandItemData(const UExpandItemData& other)
    : UFuncItemData(other),
      m_pChildPackage(other.m_pChildPackage != nullptr ? other.m_pChildPackage->Clone() : nullptr),
      mExpandStatus(other.mExpandStatus)
{
}

UExpandItemData& UExpandItemData::operator=(const UExpandItemData& other)
{
    if (this == &other)
        return *this;
    UCascadingMenuData* child = other.m_pChildPackage != nullptr ? other.m_pChildPackage->Clone() : nullptr;
    UFuncItemData::operator=(other);
    delete m_pChildPackage;
    m_pChildPackage = child;
    mExpandStatus = other.mExpandStatus;
    return *this;
}

UExpandItemData::~UExpandItemData()
{
    delete m_pChildPackage;
}

UExpandItemData* UExpandItemData::Clone() const
{
    return new UExpandItemData(*this);
}

int UExpandItemData::GetType() const
{
    return Type_ExpandItem;
}

void UExpandItemData::SetFuncDel(UMenuItemFuncDel* funcDel)
{
    UFuncItemData::SetFuncDel(funcDel);
    if (m_pChildPackage != nullptr)
        m_pChildPackage->SetFuncDel(funcDel);
}

bool UExpandItemData::FindAppointedMenuItem(int64_t id)
{
    if (IsMe(id))
        return true;
    const UElemPackagetData* body = m_pChildPackage != nullptr ? m_pChildPackage->GetBodySpec() : nullptr;
    return body != nullptr && body->FindAppointedMenuItem(id);
}

void UExpandItemData::UpdateMenuData(UMessage* message)
{
    if (UElemPackagetData* body = m_pChildPackage != nullptr ? m_pChildPackage->GetBodySpec() : nullptr)
        body->UpdateMenuData(message);
}
