#pragma once

// What the main window's tests share: the panels' loop and engine, a
// launcher of the test, and a patient archive in a temporary folder that
// holds the loop's exam (series 1) with the loop's record, standing in for
// the application's host archive.

#include "PanelTestSupport.h"

#include "ArchiveTestSupport.h"
#include "ArchivedLoopSupport.h"
#include "ScopedParamOrder.h"
#include "ScopedVaveArchive.h"
#include "UPatientArchives.h"
#include "UVaveWindow.h"
#include "VaveAnalysisSupport.h"
#include "VaveLauncherSupport.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace window_test
{
class ArchivedLoopTest : public panel_test::PanelTest
{
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        ASSERT_TRUE(m_Archive.IsOpen());
        m_nExamId = FileLoopExam(m_Archive, "loop.dcm");
        ASSERT_GE(m_nExamId, 0);
    }
    void TearDown() override
    {
        m_pWindow.reset();
        PanelTest::TearDown();
    }
    // Runs the main loop on the test's clock until the condition holds, the
    // studies' threads awaited and Qt's events handled on the way; a bound
    // only a broken window reaches.
    bool RunUntil(const std::function<bool()>& condition, int rounds = 3000)
    {
        for (int round = 0; round < rounds && !condition(); ++round)
        {
            vave_analysis_test::AwaitCalculations(Exam());
            Tick();
            QApplication::processEvents();
        }
        return condition();
    }

    vave_launcher_test::TestLauncher m_Launcher;
    TempFolder m_ArchiveFolder;
    UPatientArchives m_Archive{m_ArchiveFolder.Path().c_str(), true, nullptr};
    ScopedVaveArchive m_ScopedArchive{&m_Archive};
    int m_nExamId = 0;
    // The advanced panel refills the displayed parameters.
    ScopedParamOrder m_ParamOrder;
    std::unique_ptr<UVaveWindow> m_pWindow;
};
} // namespace window_test
