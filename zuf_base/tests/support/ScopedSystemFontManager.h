#pragma once

// Hands a font folder to the system font manager for the scope, with a
// "Default" UI font group for faces that are not found. The exchange
// centre's font folder, the system font manager, the registry's pointer to
// it and the UI font groups are process-wide: the scope starts from and ends
// with a process that has none of them set.

#include "RudevUrudev.h"
#include "UFTFontManager.h"
#include "UFontAttribute.h"
#include "UString.h"
#include "UUIFontGroup.h"
#include "UZufBaseDataExchangeCenter.h"

#include <string>

class ScopedSystemFontManager
{
public:
    ScopedSystemFontManager(const std::string& folder, const UFontAttribute& defaultAsc,
                            const UFontAttribute& defaultExt)
    {
        Restore();
        UString path(folder.c_str());
        UZufBaseDataExchangeCenter::Instance()->SetFontDir(path);
        UUIFontGroup::Instance()->AddGroup("Default", defaultAsc, defaultExt);
        RudevUrudev::SetSystemFontMgr(UFTFontManager::Instance());
    }
    ~ScopedSystemFontManager() { Restore(); }
    ScopedSystemFontManager(const ScopedSystemFontManager&) = delete;
    ScopedSystemFontManager& operator=(const ScopedSystemFontManager&) = delete;

    UFTFontManager* Manager() const { return UFTFontManager::Instance(); }

private:
    static void Restore()
    {
        RudevUrudev::SetSystemFontMgr(nullptr);
        UFTFontManager::ReleaseForTesting();
        UUIFontGroup::ResetForTesting();
        UString none;
        UZufBaseDataExchangeCenter::Instance()->SetFontDir(none);
    }
};
