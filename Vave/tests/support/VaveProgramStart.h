#pragma once

// The contrast program's start as the launcher gives it, for the tests that
// run its window whole: the item opened over the exam data manager the
// test made afresh, as the program's main opens it, the window built and
// shown, and its page given by the test's launcher.

#include "BoundedWait.h"
#include "ULocalClient.h"
#include "UVaveExamDataMng.h"
#include "UVavePresetManager.h"
#include "UVaveWindow.h"
#include "VaveLauncherSupport.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vave_launcher_test
{
// Opens the item (the archive's exam `examId`, a loop of `frames` frames
// or a result item of one) with the smoothing preset and any saved
// results, which put the window on the advanced panel as the program does;
// builds the window over the launcher's arguments, shows it at `size` (at
// the size it builds where `size` is not valid) and hands it to the
// launcher, which gives it its page.
inline void StartAsLauncherGives(TestLauncher& launcher, std::unique_ptr<UVaveWindow>& window,
                                 const std::string& item, int examId, int frames, QSize size = QSize())
{
    UVaveExamDataMng* exam = UVaveExamDataMng::GetInstance();
    exam->SetExamPath(QString::fromStdString(item));
    exam->SetPageOpened(false);
    exam->OpenExam({item});
    ASSERT_EQ(exam->GetFrameCount(), frames);
    UVavePresetManager::GetInstance()->ApplySmoothLevel();
    exam->OpenResults();
    const bool showsResults = exam->IsResultsOpened() && exam->GetGlobalStudy() != nullptr;
    const QStringList arguments{"Vave", "KEY", "0", QString::number(examId), QString::fromStdString(item)};
    window = std::make_unique<UVaveWindow>(arguments, nullptr,
                                           showsResults ? UVaveWindow::AdvancedBuild::AtStart
                                                        : UVaveWindow::AdvancedBuild::AfterFirstPaint);
    UVavePresetManager::GetInstance()->ApplyToWindow(window.get());
    if (showsResults)
        window->SetCentreWidget("Advanced", false);
    const WId id = window->winId();
    if (size.isValid())
        window->resize(size);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), synctest::kMustHappenMs));
    const QString before = launcher.Received();
    window->SetLocalClient(new ULocalClient("KEY"), static_cast<qint64>(id));
    ASSERT_TRUE(launcher.WaitFor(before + QStringLiteral("KEY,%1,KEY,WID").arg(static_cast<qint32>(id))));
    launcher.Send("FinishOpenPage");
    ASSERT_TRUE(PumpUntil([exam] { return exam->IsPageOpened(); }));
}
} // namespace vave_launcher_test
