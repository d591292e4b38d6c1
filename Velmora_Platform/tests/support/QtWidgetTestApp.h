#pragma once

// The one Qt widget application of a widget test program, on Qt's headless
// "offscreen" platform, with the environment configuration the widgets read:
// UI_PATH names a folder that the kit's image script has just drawn, and
// STANDARD_FONT is DejaVu Sans. Including this header registers it for the
// whole program; the configuration stays bound until the program ends, so
// tests of a widget program must not reset it.
//
// The program needs VELMORA_UI_IMAGE_SCRIPT (the image script's path) among
// its definitions.

#include "FileTestSupport.h"
#include "OffscreenQtLeaks.h"
#include "RunProgram.h"
#include "UEnvironmentConfig.h"
#include "XvfbServer.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <string>

class QtWidgetTestApp : public ::testing::Environment
{
public:
    static constexpr const char* kStandardFont = "DejaVu Sans";

    void SetUp() override
    {
        m_pPlatform = std::make_unique<ScopedEnvironmentVariable>("QT_QPA_PLATFORM", "offscreen");
        m_pDir = std::make_unique<ScopedTempDir>();
        s_UiFolder = *m_pDir / "ui/";
        ASSERT_EQ(RunProgram({"/usr/bin/python3", VELMORA_UI_IMAGE_SCRIPT, s_UiFolder}), 0)
            << "the image script failed";
        const std::string ini = *m_pDir / "envconfig.ini";
        WriteWholeFile(ini, "[CONFIG]\nUI_PATH=" + s_UiFolder + "\nSTANDARD_FONT=" + kStandardFont + "\n");
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        UEnvironmentConfig::GetInstance()->BindProfileFile(ini.c_str());
        m_pApplication = std::make_unique<QApplication>(m_Argc, m_Argv);
    }

    void TearDown() override
    {
        m_pApplication.reset();
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        m_pDir.reset();
        m_pPlatform.reset();
        s_UiFolder.clear();
    }

    // The drawn image folder, ending with "/".
    static QString UiFolder() { return QString::fromStdString(s_UiFolder); }
    static std::string UiFile(const std::string& name) { return s_UiFolder + name; }

    // Runs a Pillow program that draws a reference scene and saves it as PNG
    // to the path given as its first argument; returns the picture, or a null
    // one when the program failed.
    static QImage DrawPillowScene(const std::string& program, const std::string& outputPath)
    {
        if (RunProgram({"/usr/bin/python3", "-c", program, outputPath}) != 0)
            return QImage();
        return QImage(QString::fromStdString(outputPath)).convertToFormat(QImage::Format_RGB32);
    }

    // Number of pixels where the two pictures differ (all of them when the
    // sizes differ).
    static int CountDifferentPixels(const QImage& a, const QImage& b)
    {
        if (a.size() != b.size())
            return a.width() * a.height() + b.width() * b.height();
        const QImage left = a.convertToFormat(QImage::Format_RGB32);
        const QImage right = b.convertToFormat(QImage::Format_RGB32);
        int differences = 0;
        for (int y = 0; y < left.height(); ++y)
            for (int x = 0; x < left.width(); ++x)
                if (left.pixel(x, y) != right.pixel(x, y))
                    ++differences;
        return differences;
    }

private:
    static inline std::string s_UiFolder;
    std::unique_ptr<ScopedEnvironmentVariable> m_pPlatform;
    std::unique_ptr<ScopedTempDir> m_pDir;
    char m_Name[32] = "Velmora_Platform_widget_tests";
    char* m_Argv[2] = {m_Name, nullptr};
    int m_Argc = 1;
    std::unique_ptr<QApplication> m_pApplication;
};

inline const ::testing::Environment* const kQtWidgetTestApp =
    ::testing::AddGlobalTestEnvironment(new QtWidgetTestApp);
