#pragma once

#include "UMenuSpecScript.h"
#include "ZufGuiExport.h"

#include <list>
#include <vector>

// The process-wide holder of the menu-spec scripts of every mode; asked for
// a mode, it builds the menu of the first script of that mode.
class ZUF_GUI_EXPORT UMenuSpecGenerator
{
public:
    static UMenuSpecGenerator* Instance();

    UMenuSpecGenerator(const UMenuSpecGenerator&) = default;
    UMenuSpecGenerator& operator=(const UMenuSpecGenerator&) = default;
    virtual ~UMenuSpecGenerator();

    // Replaces the scripts with unread copies of the given ones, in order.
    void InitMode(const std::vector<UMenuSpecScript>& scripts);
    // A new menu the caller owns; null, reported, for an empty mode or a
    // mode no script has.
    UCascadingMenuData* Generate(const char* mode, const UMenuSpecScript::FuncNames& names, UMenuSpecFilter* filter);
    const std::list<UMenuSpecScript>& GetScripts() const { return mMenuSpecScript; }

private:
    UMenuSpecGenerator() = default;

    std::list<UMenuSpecScript> mMenuSpecScript;
};
