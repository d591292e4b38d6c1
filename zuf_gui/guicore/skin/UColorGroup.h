#pragma once

#include "UString.h"
#include "ZufGuiExport.h"

#include <map>

// The colours of one UI style, by role name ("WIDGET_NORMAL_BACKGROUND" and
// so on), so a style changes by loading other values. Names compare as
// bytes: names differing only in case are different roles.
class ZUF_GUI_EXPORT UColorGroup
{
public:
    UColorGroup();
    virtual ~UColorGroup();

    // The colour of the role; 0, reported with the name, for a role never
    // set.
    unsigned GetSysColor(const UString& role) const;
    // Adds the role or replaces its colour.
    void SetSysColor(const UString& role, unsigned colour);
    // Forgets every role; the group itself stays, so pointers to it do too.
    void Clear();

    UColorGroup(const UColorGroup&) = delete;
    UColorGroup& operator=(const UColorGroup&) = delete;

private:
    std::map<UString, unsigned> m_Colors;
};
