#include "UExpandCmdSelectableItemData.h"

#include "UCascadingMenuData.h"
#include "UElemPackagetData.h"
#include "UException.h"

UExpandCmdSelectableItemData::UExpandCmdSelectableItemData(const int32_t* funcIds, int count,
                                                           UCascadingMenuData* child, const char* caption, int itemId,
                                                           const char* const* iconFiles, LayoutHAlign align)
    : UCmdSelectableItemData(funcIds, count, caption, itemId, iconFiles, align), m_pChildPackage(child)
{
    ZUF_ASSERT(child);
}

UExpandCmdSelectableItemData::UExpandCmdSelectableItemData(const int32_t* funcIds, int count,
                                                           UElemPackagetData* child, const char* caption, int itemId,
                                                           const char* const* iconFiles, LayoutHAlign align)
    : UCmdSelectableItemData(funcIds, count, caption, itemId, iconFiles, align),
      m_pChildPackage(UCascadingMenuData::HoldingPackage(child))
{
    ZUF_ASSERT(child);
}

UExpandCmdSelectableItemData::UExpandCmdSelectableItemData(const UExpandCmdSelectableItemData& other)
    : UCmdSelectableItemData(other),
      m_pChildPackage(other.m_pChildPackage != nullptr ? other.m_pChildPackage->Clone() : nullptr)
{
}

UExpandCmdSelectableItemData& UExpandCmdSelectableItemData::operator=(const UExpandCmdSelectableItemData& other)
{
    if (this == &other)
        return *this;
    UCascadingMenuData* child = other.m_pChildPackage != nullptr ? other.m_pChildPackage->Clone() : nullptr;
    UCmdSelectableItemData::operator=(other);
    delete m_pChildPackage;
    m_pChildPackage = child;
    return *this;
}

UExpandCmdSelectableItemData::~UExpandCmdSelectableItemData()
{
    delete m_pChildPackage;
}

UExpandCmdSelectableItemData* UExpandCmdSelectableItemData::Clone() const
{
    return new UExpandCmdSelectableItemData(*this);
}

int UExpandCmdSelectableItemData::GetType() const
{
    return Type_ExpandCmdSelectableItem;
}

bool UExpandCmdSelectableItemData::FindAppointedMenuItem(int64_t id)
{
    if (IsMe(id))
        return true;
    const UElemPackagetData* body = m_pChildPackage != nullptr ? m_pChildPackage->GetBodySpec() : nullptr;
    return body != nullptr && body->FindAppointedMenuItem(id);
}
