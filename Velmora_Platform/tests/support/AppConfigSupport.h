#pragma once

// A program's configuration in a temporary folder, for tests that start the
// framework application: the process's file with its macros and locations,
// the GUI library's file naming a colour-role file with two sections.

#include "FileTestSupport.h"

#include <filesystem>
#include <string>

inline void WriteAppConfiguration(const std::string& dir)
{
    std::filesystem::create_directories(dir + "/log");
    WriteWholeFile(dir + "/colours.ini", "[Dark]\nPanelBack=0x112233\n[Light]\nPanelText=4660\n");
    WriteWholeFile(dir + "/gui.ini", "[CONFIG]\nColorRoleLib=%ZufGuiDataDir%/colours.ini\nCAPSULE=%Root%/icons\n");
    WriteWholeFile(dir + "/base.ini", "[CONFIG]\nNothing=here\n");
    WriteWholeFile(dir + "/envconfig.ini", "[MACROS]\nRoot=" + dir +
                                               "\n[CONFIG]\n"
                                               "ZufBaseDataDir=%Root%\n"
                                               "ZufBaseEnvironmentConfigPath=%Root%/base.ini\n"
                                               "ZufGuiDataDir=%Root%\n"
                                               "ZufGuiEnvironmentConfigPath=%Root%/gui.ini\n"
                                               "SystemLogDir=%Root%/log\n"
                                               "PatientDBPath=%Root%/db\n");
}
