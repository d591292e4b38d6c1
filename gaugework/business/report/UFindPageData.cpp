/*
 * Moves a page's group pointers to another page and leaves the source list empty.
 */
#include "UFindPageData.h"

#include <utility>

UFindPageData::UFindPageData(UFindPageData&& other) noexcept
    : UBaseFindItemDef(std::move(other)), m_vecGroups(std::move(other.m_vecGroups))
{
    other.m_vecGroups.clear();
}

UFindPageData& UFindPageData::operator=(UFindPageData&& other) noexcept
{
    // Without this test a self-assignment would clear the page's own groups.
    if (this != &other)
    {
        UBaseFindItemDef::operator=(std::move(other));
        m_vecGroups = std::move(other.m_vecGroups);
        other.m_vecGroups.clear();
    }
    return *this;
}
