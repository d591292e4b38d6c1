#pragma once

// The one Qt widget application of a launcher test program, on a private X
// server with a runtime folder of its own, and the environment configuration each test binds for itself: a
// temporary user data folder, a factory folder, the kit's interface images
// (drawn once per program) and the standard font. Including this header
// registers the application for the whole program.
//
// The program needs VELMORA_UI_IMAGE_SCRIPT among its definitions.

#include "FileTestSupport.h"
#include "RunProgram.h"
#include "ScopedRuntimeFolder.h"
#include "UEnvironmentConfig.h"
#include "XvfbServer.h"

#include <QApplication>
#include <QString>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

class StartTestApp : public ::testing::Environment
{
public:
    void SetUp() override
    {
        m_pDisplay = std::make_unique<ScopedXvfbDisplay>();
        ASSERT_TRUE(m_pDisplay->IsUp()) << m_pDisplay->Server().Error();
        m_pBus = std::make_unique<ScopedEnvironmentVariable>("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        m_pTempFolder = std::make_unique<ScopedTempDir>();
        m_pTempEnv = std::make_unique<ScopedEnvironmentVariable>("TMPDIR", m_pTempFolder->Path().c_str());
        // The launcher's local server has the user's fixed name: a runtime
        // folder of the program's own, where its socket then lives, keeps
        // two test programs (and the programs they start) apart, and apart
        // from a launcher the user runs.
        m_pRuntime = std::make_unique<ScopedRuntimeFolder>();
        m_pImages = std::make_unique<ScopedTempDir>();
        s_UiFolder = m_pImages->Path() + "/ui/";
        ASSERT_EQ(RunProgram({"/usr/bin/python3", VELMORA_UI_IMAGE_SCRIPT, s_UiFolder}), 0)
            << "the image script failed";
        m_pApplication = std::make_unique<QApplication>(m_Argc, m_Argv);
    }
    void TearDown() override
    {
        m_pApplication.reset();
        m_pImages.reset();
        m_pRuntime.reset();
        m_pTempEnv.reset();
        m_pTempFolder.reset();
        m_pBus.reset();
        m_pDisplay.reset();
    }

    static const std::string& UiFolder() { return s_UiFolder; }

private:
    static inline std::string s_UiFolder;
    std::unique_ptr<ScopedXvfbDisplay> m_pDisplay;
    std::unique_ptr<ScopedEnvironmentVariable> m_pBus;
    std::unique_ptr<ScopedTempDir> m_pTempFolder;
    std::unique_ptr<ScopedEnvironmentVariable> m_pTempEnv;
    std::unique_ptr<ScopedRuntimeFolder> m_pRuntime;
    std::unique_ptr<ScopedTempDir> m_pImages;
    char m_Name[32] = "Velmora_Start_tests";
    char* m_Argv[2] = {m_Name, nullptr};
    int m_Argc = 1;
    std::unique_ptr<QApplication> m_pApplication;
};

inline const ::testing::Environment* const kStartTestApp = ::testing::AddGlobalTestEnvironment(new StartTestApp);

// A user data folder "user" and a factory folder "factory" in a temporary
// folder, bound with the interface images and the standard font through an
// envconfig.ini of their own (extra CONFIG lines may be given; a folder key
// given empty leaves that key out). Forgotten at the end of the scope.
class ScopedStartConfig
{
public:
    explicit ScopedStartConfig(const std::string& extraLines = std::string(), bool withUser = true,
                               bool withFactory = true)
    {
        std::filesystem::create_directories(User());
        std::filesystem::create_directories(Factory());
        std::string lines = "[CONFIG]\nUI_PATH=" + StartTestApp::UiFolder() + "\nSTANDARD_FONT=DejaVu Sans\n";
        if (withUser)
            lines += "UserDataPath=" + User() + "\n";
        if (withFactory)
            lines += "PRESET_FACTORY_BASE_PATH=" + Factory() + "\n";
        WriteWholeFile(m_Folder / "envconfig.ini", lines + extraLines);
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        UEnvironmentConfig::GetInstance()->BindProfileFile((m_Folder / "envconfig.ini").c_str());
    }
    ~ScopedStartConfig() { UEnvironmentConfig::GetInstance()->ResetForTesting(); }
    ScopedStartConfig(const ScopedStartConfig&) = delete;
    ScopedStartConfig& operator=(const ScopedStartConfig&) = delete;

    std::string Root() const { return m_Folder.Path(); }
    std::string User() const { return m_Folder / "user"; }
    std::string Factory() const { return m_Folder / "factory"; }
    // Writes a file below the factory folder, its folders made.
    void WriteFactory(const std::string& relative, const std::string& bytes) const
    {
        const std::string path = Factory() + "/" + relative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        WriteWholeFile(path, bytes);
    }
    void WriteUser(const std::string& relative, const std::string& bytes) const
    {
        const std::string path = User() + "/" + relative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        WriteWholeFile(path, bytes);
    }

private:
    ScopedTempDir m_Folder;
};
