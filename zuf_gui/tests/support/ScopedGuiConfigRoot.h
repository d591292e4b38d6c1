#pragma once

// A module root in a temporary folder that holds the GUI library's
// envconfig.ini, handed over for the scope. The configuration managers and
// the base library's exchange centre are process-wide: the scope starts and
// ends with no root or macros handed over and no configuration made.

#include "UStringArray.h"
#include "UZufGuiConfigManager.h"

#include "FileTestSupport.h"
#include "ScopedBaseConfigRoot.h"

#include <filesystem>
#include <string>

class ScopedGuiConfigRoot
{
public:
    explicit ScopedGuiConfigRoot(const std::string& envconfig)
    {
        Restore();
        std::filesystem::create_directories(DataDir());
        WriteData("envconfig.ini", envconfig);
        UString root(m_Dir.Path().c_str());
        UZufBaseDataExchangeCenter::Instance()->SetModuleRootDir(root);
    }
    ~ScopedGuiConfigRoot() { Restore(); }
    ScopedGuiConfigRoot(const ScopedGuiConfigRoot&) = delete;
    ScopedGuiConfigRoot& operator=(const ScopedGuiConfigRoot&) = delete;

    // The folder of envconfig.ini, which %ZufGuiDataDir% names.
    std::string DataDir() const { return m_Dir / "platform/zuf_gui/data"; }
    std::string Root() const { return m_Dir.Path(); }
    void WriteData(const std::string& name, const std::string& text) const
    {
        WriteWholeFile(DataDir() + "/" + name, text);
    }

    static void Restore()
    {
        UZufGuiConfigManager::ReleaseResource();
        ScopedBaseConfigRoot::Restore();
    }

private:
    ScopedTempDir m_Dir;
};
