#include "UColorRoleLib.h"

#include "UColorGroup.h"
#include "UException.h"
#include "UIniReader.h"
#include "UStringArray.h"

UColorRoleLib* UColorRoleLib::Instance()
{
    static UColorRoleLib instance;
    return &instance;
}

UColorRoleLib::UColorRoleLib()
{
    for (auto& group : m_pGroups)
        group = new UColorGroup;
}

UColorRoleLib::~UColorRoleLib()
{
    for (auto& group : m_pGroups)
    {
        delete group;
        group = nullptr;
    }
}

UColorGroup* UColorRoleLib::GetColorGroup(int style_type) const
{
    ZUF_ASSERT(style_type>=0 && style_type<MaxUIStyleType);
    if (style_type < 0 || style_type >= MaxUIStyleType)
        return nullptr;
    return m_pGroups[style_type];
}

unsigned UColorRoleLib::GetColor(UString role, int style_type)
{
    // The groups always exist (InitColorGroup empties them in place): only
    // a bad style, reported by GetColorGroup, finds none.
    UColorGroup* group = GetColorGroup(style_type);
    return group ? group->GetSysColor(role) : 0;
}

void UColorRoleLib::ResetColorRole(int style_type, UString role, unsigned colour)
{
    UColorGroup* group = GetColorGroup(style_type);
    if (group)
        group->SetSysColor(role, colour);
}

void UColorRoleLib::InitColorGroup()
{
    // Emptied in place: the framework registry and the delegates keep these
    // pointers, and replacing the groups would leave them dangling.
    for (UColorGroup* group : m_pGroups)
        group->Clear();
}

bool UColorRoleLib::LoadColorRoleFile(const char* path)
{
    UIniReader reader;
    if (!reader.LoadIniFile(path))
        return false;
    const UStringArray roles = reader.GetAllValue().GetKeySet();
    for (UColorGroup* group : m_pGroups)
        for (int i = 0; i < roles.size(); ++i)
            group->SetSysColor(UString(roles[i]), static_cast<unsigned>(reader.GetKeyValue(roles[i])));
    return true;
}
