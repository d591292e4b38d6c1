#pragma once

// For tests that start the framework application in a child process: a
// check that ends the child, and a program's configuration in a temporary
// folder: the process's file with its macros and locations,
// the GUI library's file naming a colour-role file with two sections.

#include "FileTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// Inside a child process that runs the framework: a failed check names
// itself and ends the child.
#define CHILD_CHECK(cond)                                                                  \
    do                                                                                     \
    {                                                                                      \
        if (!(cond))                                                                       \
        {                                                                                  \
            std::fprintf(stderr, "check failed at line %d: %s\n", __LINE__, #cond);        \
            std::_Exit(3);                                                                 \
        }                                                                                  \
    } while (0)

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
