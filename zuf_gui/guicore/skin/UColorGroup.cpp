/*
 * Keeps the colours in a map by role name. A missed lookup reports the name and gives 0, which a
 * caller cannot tell from a role stored as 0.
 */
#include "UColorGroup.h"

#include "UException.h"

#include <string>

UColorGroup::UColorGroup() = default;

UColorGroup::~UColorGroup() = default;

unsigned UColorGroup::GetSysColor(const UString& role) const
{
    auto it = m_Colors.find(role);
    if (it != m_Colors.end())
        return it->second;
    const std::string comment = std::string("UColorGroup::GetSysColor fail !") + role.CStr();
    ZUF_ASSERT_MSG(false, comment.c_str());
    return 0;
}

void UColorGroup::SetSysColor(const UString& role, unsigned colour)
{
    m_Colors[role] = colour;
}

void UColorGroup::Clear()
{
    m_Colors.clear();
}
