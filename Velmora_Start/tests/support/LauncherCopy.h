#pragma once

// The built launcher in a folder of its own, as a user installs it, for the
// tests that run the program itself: its own home, run-time and temporary
// folders, its settings in a temporary user data folder.
//
// The program needs VELMORA_START_PROGRAM among its definitions and the
// launcher's test application (StartTestApp.h).

#include "FileTestSupport.h"
#include "StartTestApp.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>

class LauncherCopy
{
public:
    explicit LauncherCopy(const std::string& language = "English")
    {
        const std::filesystem::path root = m_Folder.Path();
        std::filesystem::create_directories(root / "bin/UserData");
        std::filesystem::copy_file(VELMORA_START_PROGRAM, root / "bin/Velmora_Start");
        const std::filesystem::path built = std::filesystem::path(VELMORA_START_PROGRAM).parent_path();
        std::filesystem::copy(built / "UserData/NLS", root / "bin/UserData/NLS",
                              std::filesystem::copy_options::recursive);
        for (const char* folder : {"home", "runtime", "tmp", "user"})
            std::filesystem::create_directories(root / folder);
        ::chmod((root / "runtime").c_str(), 0700);
        const std::string user = (root / "user").string();
        WriteWholeFile(root / "bin/envconfig.ini",
                       "[CONFIG]\nUI_PATH=" + StartTestApp::UiFolder() + "\nSTANDARD_FONT=DejaVu Sans\n" +
                           "UserDataPath=" + user + "\nPatientDBPath=" + user + "/db\nTempFilePath=" + user +
                           "/tmp\nDICOMStorageSCPPath=" + user + "/landing\nDcmPatTempDir=" + user +
                           "/pattemp\nDICOMLogPath=" + user + "/log\nNLS_DIR=%UserBaseDir%/NLS\nLanguage=" +
                           language + "\n");
    }
    std::string Root() const { return m_Folder.Path(); }
    std::string Program() const { return m_Folder.Path() + "/bin/Velmora_Start"; }

    QProcessEnvironment Environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", QString::fromStdString(Root() + "/home"));
        environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(Root() + "/runtime"));
        environment.insert("TMPDIR", QString::fromStdString(Root() + "/tmp"));
        return environment;
    }

    // Starts one launcher, not waiting for anything.
    std::unique_ptr<QProcess> Start() const { return Start(Environment()); }
    std::unique_ptr<QProcess> Start(const QProcessEnvironment& environment) const
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QString::fromStdString(Program()), QStringList());
        return process;
    }

private:
    ScopedTempDir m_Folder;
};
