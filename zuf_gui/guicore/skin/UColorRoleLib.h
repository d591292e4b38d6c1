#pragma once

#include "UString.h"
#include "UUIStyleType.h"
#include "ZufGuiExport.h"

class UColorGroup;

// The skin's colours by role, one colour group per UI style, so the same
// kind of widget can look different in dialogs and on the image area. The
// groups are made with the library and live as long as it: code may keep a
// group's pointer (the system and image groups of the framework registry,
// the delegates) for the life of the process.
//
// GUI thread only; only the making of the instance is guarded.
class ZUF_GUI_EXPORT UColorRoleLib
{
public:
    // Made on first use with three empty groups; destroyed at process exit.
    static UColorRoleLib* Instance();

    // Null, reported, for a style outside 0..2.
    UColorGroup* GetColorGroup(int style_type) const;
    // 0, reported, for a style outside 0..2 or a role the group lacks.
    unsigned GetColor(UString role, int style_type);
    // Sets or adds the role in the style's group only.
    void ResetColorRole(int style_type, UString role, unsigned colour);
    // Empties the three groups. They are emptied in place, not replaced, so
    // the pointers handed out before stay valid.
    void InitColorGroup();

    // The start-up filling: every key of the colour-role INI file at `path`,
    // whatever its section, is set into all three groups with the key's
    // integer value (decimal, "0x" hexadecimal, or the name of another key
    // of the file). Roles the file lacks keep their colours. False when the
    // file cannot be loaded; the groups are then unchanged.
    bool LoadColorRoleFile(const char* path);

    virtual ~UColorRoleLib();
    UColorRoleLib(const UColorRoleLib&) = delete;
    UColorRoleLib& operator=(const UColorRoleLib&) = delete;

private:
    UColorRoleLib();

    UColorGroup* m_pGroups[MaxUIStyleType]; // owned
};
