/*
 * Moves a group's contents and leaves the source without item pointers, so that only the target
 * still lists them.
 */
#include "UFindGroupDef.h"

#include <utility>

UFindGroupDef::UFindGroupDef(UFindGroupDef&& other) noexcept
    : UBaseFindItemDef(std::move(other)), m_vecItems(std::move(other.m_vecItems)), m_nGroupKind(other.m_nGroupKind),
      m_strExtra(std::move(other.m_strExtra))
{
    other.m_vecItems.clear();
}

UFindGroupDef& UFindGroupDef::operator=(UFindGroupDef&& other) noexcept
{
    if (this != &other)
    {
        // Takes just the base part; the members of other are still intact for the lines below.
        UBaseFindItemDef::operator=(std::move(other));
        m_vecItems = std::move(other.m_vecItems);
        // A vector is only promised to be valid after a move assignment, so it is emptied
        // explicitly.
        other.m_vecItems.clear();
        m_nGroupKind = other.m_nGroupKind;
        m_strExtra = std::move(other.m_strExtra);
    }
    return *this;
}
