#pragma once

// The skin that the delegate benchmarks paint with: the tests' skin icons,
// the widget colours, a 12-point sans font, a zoom-image folder of its own,
// and the UI delegates the benchmark registers. Everything goes back at the
// end of the scope.

#include "UColorGroup.h"
#include "UColorRoleLib.h"
#include "UIconLib.h"
#include "UUIManager.h"
#include "UZoomImageLib.h"

#include "FileTestSupport.h"
#include "ScopedGuiConfigRoot.h"
#include "ScopedGuiFonts.h"
#include "ScopedLayoutKeys.h"

#include <string>

class DelegateBenchSkin
{
public:
    DelegateBenchSkin() : m_Root("[CONFIG]\nZoomImageSavePath=" + m_Dir.Path() + "/zoom\n")
    {
        UIconLib::Instance()->AddIconFilesDir(UString(IconFolder().c_str()));
        UColorGroup* group = UColorRoleLib::Instance()->GetColorGroup(0);
        group->SetSysColor(UString("WIDGET_NORMAL_BACKGROUND"), 0xFFE0E0E0u);
        group->SetSysColor(UString("WIDGET_NORMAL_FONT"), 0xFF202020u);
        group->SetSysColor(UString("LABEL_NORMAL_BACKGROUND"), 0xFFF0F0F0u);
        ScopedGuiFonts::Install(ScopedGuiFonts::Sans(12), &m_Font);
    }
    ~DelegateBenchSkin()
    {
        UUIManager::Instance()->ResetForTesting();
        UZoomImageLib::Release();
        UIconLib::Instance()->ResetForTesting();
        UColorRoleLib::Instance()->GetColorGroup(0)->Clear();
    }
    DelegateBenchSkin(const DelegateBenchSkin&) = delete;
    DelegateBenchSkin& operator=(const DelegateBenchSkin&) = delete;

    static std::string IconFolder() { return std::string(TEST_DATA_DIR) + "/skin/icons"; }
    // The delegate is the UI manager's from then on.
    void Register(int code, UAbstractUIDelegate* delegate) { UUIManager::Instance()->RegisterUIDelegate(code, delegate); }
    UFontDescriptor* Font() { return &m_Font; }
    ScopedLayoutKeys& Keys() { return m_Keys; }

private:
    ScopedTempDir m_Dir;
    ScopedGuiConfigRoot m_Root;
    ScopedLayoutKeys m_Keys;
    ScopedGuiFonts m_Fonts;
    UFontDescriptor m_Font;
};
