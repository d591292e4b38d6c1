#pragma once

// The one Qt widget application of a contrast-program test program, on the
// headless offscreen platform. A program registers one (or a class derived
// from it that prepares more in SetUp) with AddGlobalTestEnvironment.

#include "OffscreenQtLeaks.h"
#include "ScopedRuntimeFolder.h"
#include "XvfbServer.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

class VaveOffscreenQtApp : public ::testing::Environment
{
public:
    explicit VaveOffscreenQtApp(const char* programName)
    {
        std::strncpy(m_Name, programName, sizeof(m_Name) - 1);
    }

    void SetUp() override
    {
        m_pPlatform = std::make_unique<ScopedEnvironmentVariable>("QT_QPA_PLATFORM", "offscreen");
        // The launcher's socket in a folder of the program's own.
        m_pRuntime = std::make_unique<ScopedRuntimeFolder>();
        m_pApplication = std::make_unique<QApplication>(m_Argc, m_Argv);
    }
    void TearDown() override
    {
        m_pApplication.reset();
        m_pRuntime.reset();
        m_pPlatform.reset();
    }

private:
    std::unique_ptr<ScopedEnvironmentVariable> m_pPlatform;
    std::unique_ptr<ScopedRuntimeFolder> m_pRuntime;
    char m_Name[32] = {};
    char* m_Argv[2] = {m_Name, nullptr};
    int m_Argc = 1;
    std::unique_ptr<QApplication> m_pApplication;
};
