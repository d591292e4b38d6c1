// The main window built at the size the launcher's tab gives it on a
// 1280 x 800 and on a 1920 x 1080 screen, with the pictures the build draws
// and the suite's font: in both panels every command button can be seen in
// the column (its caption, read from the painted pixels, whole) and a hand
// reaches Save, Export and ScreenShot at their middles; the player bar
// shows its speed, time and frame whole, at the cine's last frame too.

#include "WindowTestSupport.h"

#include "HandMouse.h"
#include "PaintedWidgetText.h"
#include "RunProgram.h"
#include "UDcmPlayerCtrl.h"
#include "UGeneralCommandPanel.h"
#include "UVaveAdvancedWidget.h"
#include "UVaveBasicWidget.h"
#include "UVaveDcmPlayerView.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using vave_launcher_test::BoxAnswer;
using vave_launcher_test::ModalBoxAnswers;

namespace
{
// The page area of the launcher's tab at full screen, as the launcher's
// window tests measure it: the screen less the launcher's title bar, its
// tab strip and the gap below it.
struct LauncherPage
{
    const char* screen;
    QSize page;
};
const std::vector<LauncherPage> kLauncherPages = {{"1280x800", QSize(1280, 706)}, {"1920x1080", QSize(1920, 986)}};

class HostedSizesTest : public window_test::ArchivedLoopTest
{
protected:
    void SetUp() override
    {
        ArchivedLoopTest::SetUp();
        const std::string ui = m_Temp.Path() + "/ui/";
        ASSERT_EQ(RunProgram({"/usr/bin/python3", VAVE_UI_IMAGE_SCRIPT, ui}), 0);
        const std::string ini = m_Temp.Path() + "/envconfig-hosted.ini";
        std::ofstream(ini) << "[CONFIG]\nExamFileTempDir=" << m_Temp.Path() << "/root\nUserDataPath=" << m_Temp.Path()
                           << "/user\nSTANDARD_FONT=DejaVu Sans\nUI_PATH=" << ui << "\n";
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        UEnvironmentConfig::GetInstance()->BindProfileFile(ini.c_str());
        m_strLoop = QString::fromStdString(m_Temp.Path() + "/loop.dcm");
        Exam()->SetExamPath(m_strLoop);
    }
    // A new window laid out at the page area from its first showing on, as
    // the launcher embeds it.
    UVaveWindow* OpenAt(const QSize& size)
    {
        m_pWindow.reset();
        m_pWindow = std::make_unique<UVaveWindow>(
            QStringList{"Vave", "KEY", "0", QString::number(m_nExamId), m_strLoop}, nullptr,
            UVaveWindow::AdvancedBuild::AtStart);
        m_pWindow->resize(size);
        m_pWindow->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_pWindow.get()));
        return m_pWindow.get();
    }
    static void Settle()
    {
        for (int round = 0; round < 20; ++round)
            QCoreApplication::processEvents();
    }
    // The panel of that name, shown.
    UVaveCentreWidgetBase* Show(const char* name)
    {
        m_pWindow->SetCentreWidget(name, false);
        Settle();
        if (std::string(name) == "Basic")
            return m_pWindow->GetBasicWidget();
        return m_pWindow->GetAdvancedWidget();
    }

    QString m_strLoop;
};

// The column's buttons, top to bottom.
std::vector<QPushButton*> ColumnButtons(const UGeneralCommandPanel& column)
{
    std::vector<QPushButton*> buttons;
    for (QPushButton* button : column.widget()->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly))
        buttons.push_back(button);
    return buttons;
}

// What the button shows for its caption: the texts of its own labels (a
// drop-down or a stepping button), or its caption under its picture.
void ExpectCaptionShownWhole(const QPushButton& button)
{
    const QList<QLabel*> labels = button.findChildren<QLabel*>();
    bool labelled = false;
    for (const QLabel* label : labels)
    {
        if (label->text().isEmpty())
            continue;
        labelled = true;
        EXPECT_TRUE(painted_text::Whole(painted_text::ReadWidget(*label, label->text())));
    }
    if (!labelled)
    {
        EXPECT_TRUE(painted_text::Whole(painted_text::ReadCaptionLine(button, button.text())));
    }
}

QRect PlaceIn(const QWidget& widget, const QWidget& outer)
{
    return QRect(widget.mapTo(&outer, QPoint(0, 0)), widget.size());
}
} // namespace

// Twelve buttons of the advanced panel 75 pixels high need a column of
// 1,020 pixels, seven of the basic one 595: where the column is lower they
// are all made lower, each still seen whole with its caption.
TEST_F(HostedSizesTest, EveryCommandButtonLiesInTheColumnWithItsCaptionWhole)
{
    for (const LauncherPage& hosted : kLauncherPages)
    {
        UVaveWindow* window = OpenAt(hosted.page);
        for (const char* name : {"Basic", "Advanced"})
        {
            SCOPED_TRACE(std::string(name) + " panel on a " + hosted.screen + " screen");
            UVaveCentreWidgetBase* panel = Show(name);
            ASSERT_EQ(window->size(), hosted.page);
            const UGeneralCommandPanel* column = panel->GetCommandPanel();
            ASSERT_TRUE(window->rect().contains(PlaceIn(*column, *window)));
            const std::vector<QPushButton*> buttons = ColumnButtons(*column);
            ASSERT_EQ(buttons.size(), std::string(name) == "Basic" ? 7U : 12U);
            for (const QPushButton* button : buttons)
            {
                SCOPED_TRACE(painted_text::Named(*button, button->text()));
                EXPECT_TRUE(button->isVisible());
                EXPECT_TRUE(column->viewport()->rect().contains(PlaceIn(*button, *column->viewport())));
                EXPECT_TRUE(window->rect().contains(PlaceIn(*button, *window)));
                ExpectCaptionShownWhole(*button);
            }
        }
    }
}

// A hand's click on Save, Export and ScreenShot, with no move and with a
// few pixels of drag between press and release, reaches the button: the
// panel asks the window to save (whose box is answered), the export dialog
// opens, and the screenshot is written.
TEST_F(HostedSizesTest, AHandReachesSaveExportAndScreenShot)
{
    CalculateWhole();
    const std::string shots = m_Temp.Path() + "/shots";
    for (const LauncherPage& hosted : kLauncherPages)
    {
        UVaveWindow* window = OpenAt(hosted.page);
        window->SetScreenShotPath(shots);
        HandMouse hand(window, HandMouse::RunQtEvents);
        hand.JumpTo(QPoint(5, 5));
        for (const char* name : {"Basic", "Advanced"})
        {
            UVaveCentreWidgetBase* panel = Show(name);
            const bool basic = std::string(name) == "Basic";
            QPushButton* save = basic ? m_pWindow->GetBasicWidget()->GetSaveButton()
                                      : m_pWindow->GetAdvancedWidget()->GetSaveButton();
            QPushButton* exportButton = basic ? m_pWindow->GetBasicWidget()->GetExportButton()
                                              : m_pWindow->GetAdvancedWidget()->GetExportButton();
            QPushButton* shot = basic ? m_pWindow->GetBasicWidget()->GetScreenShotButton()
                                      : m_pWindow->GetAdvancedWidget()->GetScreenShotButton();
            for (HandMouse::Pace pace : {HandMouse::Pace::Slow, HandMouse::Pace::Drag})
            {
                SCOPED_TRACE(std::string(name) + " panel on a " + hosted.screen + " screen, " +
                             (pace == HandMouse::Pace::Slow ? "a click" : "a short drag"));
                const auto centre = [&](const QPushButton* button) {
                    return button->mapTo(window, button->rect().center());
                };
                for (QPushButton* button : {save, exportButton, shot})
                {
                    QWidget* under = window->childAt(centre(button));
                    EXPECT_TRUE(under == button || button->isAncestorOf(under)) << button->text().toStdString();
                }

                QSignalSpy saves(panel, SIGNAL(sigOnSave()));
                {
                    // The name the first save asks for is not given.
                    ModalBoxAnswers answers(std::vector<BoxAnswer>{{0}});
                    hand.PlaceAt(centre(save), pace);
                    EXPECT_EQ(answers.Answered(), 1);
                }
                EXPECT_EQ(saves.count(), 1);

                {
                    ModalBoxAnswers answers(std::vector<BoxAnswer>{{0}});
                    hand.PlaceAt(centre(exportButton), pace);
                    EXPECT_EQ(answers.Answered(), 1);
                    EXPECT_TRUE(answers.Texts().contains("Export")) << answers.Texts().join("|").toStdString();
                }

                const auto written = [&] {
                    return std::filesystem::exists(shots) ? QDir(QString::fromStdString(shots))
                                                                .entryList({"*.jpg"}, QDir::Files)
                                                                .size()
                                                          : 0;
                };
                const int before = written();
                {
                    ModalBoxAnswers answers(std::vector<BoxAnswer>{{0}});
                    hand.PlaceAt(centre(shot), pace);
                    EXPECT_EQ(answers.Answered(), 1);
                    EXPECT_TRUE(answers.Texts().contains("Save screenshot completed."))
                        << answers.Texts().join("|").toStdString();
                }
                EXPECT_EQ(written(), before + 1);
                hand.MoveTo(QPoint(5, 5));
            }
        }
    }
}

// The player bar of each panel shows its speed, its time and its frame
// whole, at the first frame and at the last one (the longest texts), and
// every speed of its menu, where a low bar's shares of its height would cut
// them.
TEST_F(HostedSizesTest, ThePlayerBarShowsItsSpeedTimeAndFrameWhole)
{
    for (const LauncherPage& hosted : kLauncherPages)
    {
        UVaveWindow* window = OpenAt(hosted.page);
        for (const char* name : {"Basic", "Advanced"})
        {
            Show(name);
            const bool basic = std::string(name) == "Basic";
            UVaveDcmPlayerView* player =
                basic ? m_pWindow->GetBasicWidget()->GetPlayerView() : m_pWindow->GetAdvancedWidget()->GetPlayerView();
            auto* bar = player->findChild<UDcmPlayerCtrl*>();
            ASSERT_NE(bar, nullptr);
            for (int frame : {0, Exam()->GetTotalFrames() - 1})
            {
                SCOPED_TRACE(std::string(name) + " panel on a " + hosted.screen + " screen, frame " +
                             std::to_string(frame));
                player->JumpToFrame(frame);
                Settle();
                std::vector<const QWidget*> texts;
                for (const QLabel* label : bar->findChildren<QLabel*>())
                    if (!label->text().isEmpty())
                        texts.push_back(label);
                ASSERT_EQ(texts.size(), 2U);
                if (frame > 0)
                {
                    EXPECT_EQ(static_cast<const QLabel*>(texts[1])->text(), "Frame:32/32");
                }
                for (const QPushButton* button : bar->findChildren<QPushButton*>())
                    if (!button->text().isEmpty())
                        texts.push_back(button);
                ASSERT_EQ(texts.size(), 3U) << "the time, the frame and the speed";
                for (const QWidget* text : texts)
                {
                    const QString shown = qobject_cast<const QLabel*>(text) != nullptr
                                              ? static_cast<const QLabel*>(text)->text()
                                              : static_cast<const QPushButton*>(text)->text();
                    EXPECT_TRUE(bar->rect().contains(PlaceIn(*text, *bar))) << shown.toStdString();
                    EXPECT_TRUE(painted_text::Whole(painted_text::ReadWidget(*text, shown)));
                }
                EXPECT_TRUE(window->rect().contains(PlaceIn(*bar, *window)));
            }
            // Each speed the menu offers, as its entry chosen shows it.
            QPushButton* speed = nullptr;
            for (QPushButton* button : bar->findChildren<QPushButton*>())
                if (!button->text().isEmpty())
                    speed = button;
            ASSERT_NE(speed, nullptr);
            for (const char* entry : {"0.5x", "0.75x", "1.5x", "2.0x", "1.0x"})
            {
                SCOPED_TRACE(std::string(name) + " panel on a " + hosted.screen + " screen, speed " + entry);
                QAction chosen(entry);
                bar->slotOnSpeedMenuTrigered(&chosen);
                Settle();
                ASSERT_EQ(speed->text(), entry);
                EXPECT_TRUE(painted_text::Whole(painted_text::ReadWidget(*speed, speed->text())));
            }
        }
    }
}
