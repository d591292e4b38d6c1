// The panels' drop-down buttons: the smoothing button's looks, its level
// menu and the wait for the recomputation; the region-shape button's looks,
// its click that asks to become the tool and its shape menu.

#include "FileTestSupport.h"
#include "RunProgram.h"
#include "ScopedVaveExam.h"
#include "UEnvironmentConfig.h"
#include "UMenuWidget.h"
#include "UMenuWidget2.h"
#include "UProgressDlgManager.h"
#include "UPushButtonWithMenu.h"
#include "UPushButtonWithMenu2.h"
#include "UResultChangeObserverList.h"
#include "UVaveCentreWidgetBase.h"
#include "UViewMenu.h"
#include "VaveOffscreenQtApp.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace
{
// The progress dialog manager goes before the application does.
class MenuButtonsEnvironment : public VaveOffscreenQtApp
{
public:
    MenuButtonsEnvironment() : VaveOffscreenQtApp("Vave_widgets_tests") {}
    void TearDown() override
    {
        UProgressDlgManager::ReleaseInstance();
        VaveOffscreenQtApp::TearDown();
    }
};

// Registered before main runs; googletest owns the object and deletes it.
const ::testing::Environment* const kMenuButtonsEnvironment =
    ::testing::AddGlobalTestEnvironment(new MenuButtonsEnvironment);

// An exam manager of its own and a UI folder written with backslashes.
class MenuButtonsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pExam = std::make_unique<ScopedVaveExam>(m_Temp.Path() + "/root");
        const std::string ini = m_Temp.Path() + "/ui.ini";
        {
            // The inner block closes the stream, so the text is in the file before the
            // configuration is bound to it.
            std::ofstream out(ini);
            out << "[CONFIG]\nUI_PATH=D:\\skin\\\nExamFileTempDir=" << m_Temp.Path() << "/root\n";
        }
        // The configuration is one object for the whole program. The reset keeps settings of an
        // earlier test from being carried into this one.
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        UEnvironmentConfig::GetInstance()->BindProfileFile(ini.c_str());
    }
    void TearDown() override
    {
        // A dialog left open by a test that failed halfway is removed here, so it does not reach
        // the next test.
        UProgressDlgManager::GetInstance()->DeleteProgressDlg();
        m_pExam.reset();
    }
    // Sends a release with no button held, as the state is once the button is up. No press comes
    // before it, so the buttons are shown to act on the release alone.
    static void Release(QWidget* widget)
    {
        QMouseEvent event(QEvent::MouseButtonRelease, QPoint(5, 5), widget->mapToGlobal(QPoint(5, 5)),
                          Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
    static void Press(QWidget* widget)
    {
        QMouseEvent event(QEvent::MouseButtonPress, QPoint(5, 5), widget->mapToGlobal(QPoint(5, 5)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }

    // Declared before the exam, so the folder outlives it.
    ScopedTempDir m_Temp;
    std::unique_ptr<ScopedVaveExam> m_pExam;
};

// The texts "0" to "5", so the index of an entry is also its smoothing level.
QStringList Levels()
{
    QStringList levels;
    for (int i = 0; i <= 5; ++i)
        levels << QString("%1").arg(i);
    return levels;
}

TEST_F(MenuButtonsTest, TheSmoothingButtonShowsItsEnabledState)
{
    // The window is declared before the button, so the button is destroyed first and leaves its
    // parent. In the other order the window would delete an object that lives on the stack.
    QWidget window;
    UPushButtonWithMenu button("Smooth", "Button_GROI_Activated.png", Levels(), &window);
    button.resize(90, 90);
    window.show();
    EXPECT_EQ(button.GetLetterLabel()->text(), "S");
    EXPECT_EQ(button.GetNameLabel()->text(), "Smooth");
    EXPECT_EQ(button.GetMenu()->actions().size(), 6);
    EXPECT_TRUE(button.styleSheet().contains("rgb(0,42,42)"));
    EXPECT_TRUE(button.GetNameLabel()->styleSheet().contains("font-size:16px"));
    EXPECT_TRUE(button.GetLetterLabel()->styleSheet().contains("font-size:25px"));
    // grab() paints the button and its children at once, so the picture path read next belongs to
    // the state just set.
    button.grab();
    EXPECT_EQ(button.GetMenuWidget()->GetImagePath(), "D:/skin/DropDownMenuButton2_Activated.png");

    button.setEnabled(false);
    // The style is rebuilt after the enabled state has changed; the order matters, because the
    // looks are chosen from that state.
    button.RefreshStyle();
    EXPECT_TRUE(button.styleSheet().contains("rgba(65,65,65,0.3)"));
    EXPECT_TRUE(button.GetLetterLabel()->styleSheet().contains("#4DC6C6C6"));
    button.grab();
    EXPECT_EQ(button.GetMenuWidget()->GetImagePath(), "D:/skin/DropDownMenuButton2_Invalid.png");
    button.setEnabled(true);
    button.RefreshStyle();
    button.grab();
    EXPECT_EQ(button.GetMenuWidget()->GetImagePath(), "D:/skin/DropDownMenuButton2_Activated.png");
}

TEST_F(MenuButtonsTest, APressOpensTheLevelsWithTheCurrentOneChecked)
{
    (*m_pExam)->SetSmoothLevel(2);
    UPushButtonWithMenu button("Smooth", "", Levels(), nullptr);
    std::vector<bool> checked;
    // The check marks are read as the menu is about to show. The close has to be queued, since the
    // menu is not open yet at this point; it then runs from the event loop and lets the press
    // return.
    QObject::connect(button.GetMenu(), &QMenu::aboutToShow, button.GetMenu(), [&] {
        for (QAction* action : button.GetMenu()->actions())
            checked.push_back(action->isChecked());
        QMetaObject::invokeMethod(button.GetMenu(), "close", Qt::QueuedConnection);
    });
    Press(&button);
    // The exam's level was set to 2 before the button was made, so the third entry alone is
    // checked.
    EXPECT_EQ(checked, (std::vector<bool>{false, false, true, false, false, false}));
    EXPECT_EQ(button.GetCurrent(), 2);
}

TEST_F(MenuButtonsTest, AnotherLevelWaitsForTheRecomputation)
{
    QWidget window;
    // Owned by the window, which deletes it at the end of the test.
    auto* button = new UPushButtonWithMenu("Smooth", "", Levels(), &window);
    QSignalSpy changed(button, &UPushButtonWithMenu::sigSmoothLevelChanged);
    // The current level again: nothing.
    button->onMenuCTrigered(button->GetMenu()->actions().at(0));
    // The button starts at level 0, so choosing entry 0 changes nothing. The notification shows
    // that it is not waiting either.
    UResultChangeObserverList::GetInstance()->NotifyAll();
    EXPECT_EQ(changed.size(), 0);

    (*m_pExam)->SetExpectedPasses(1);
    button->onMenuCTrigered(button->GetMenu()->actions().at(4));
    // The button takes the new level at once, but sigSmoothLevelChanged comes only with the
    // notification that the results are new.
    EXPECT_EQ(button->GetCurrent(), 4);
    UResultChangeObserverList::GetInstance()->NotifyAll();
    EXPECT_EQ(changed.size(), 1);
    // The one pass set as expected above is now counted as finished.
    EXPECT_EQ((*m_pExam)->GetFinishedPasses(), 1);
    // It waits for one recomputation only.
    UResultChangeObserverList::GetInstance()->NotifyAll();
    EXPECT_EQ(changed.size(), 1);
    // The progress dialog lives over the window: closed before it goes.
    UProgressDlgManager::GetInstance()->DeleteProgressDlg();
}

// The index of a picture is the number of the shape, which sigChangeChoose carries: 2 is the
// trace.
QStringList Shapes()
{
    return {"D:/skin/Button_GROI_Normal.png", "D:/skin/Button_LocalROI_Normal.png", "D:/skin/Button_Trace_Normal.png"};
}

TEST_F(MenuButtonsTest, TheShapeButtonShowsItsToolState)
{
    QWidget window;
    UPushButtonWithMenu2 button("Local ROI", Shapes(), &window);
    EXPECT_TRUE(button.m_bActivated);
    EXPECT_EQ(button.GetCurrent(), 0);
    EXPECT_EQ(button.GetMenu()->actions().size(), 3);
    EXPECT_EQ(button.GetMenu()->maximumWidth(), 126);
    button.SetIconStem("Button_LocalROI_");
    EXPECT_TRUE(button.GetIconLabel()->styleSheet().contains("url(D:/skin/Button_LocalROI_Activated.png)"));
    EXPECT_TRUE(button.GetNameLabel()->styleSheet().contains("rgb(0,255,255)"));
    // The flag is a plain member and changes no looks by itself. SetIconStem must follow it, as it
    // builds the picture name from the stem and the state: "Button_Trace_" becomes
    // Button_Trace_Normal.png here.
    button.m_bActivated = false;
    button.SetIconStem("Button_Trace_");
    EXPECT_TRUE(button.GetIconLabel()->styleSheet().contains("url(D:/skin/Button_Trace_Normal.png)"));
    EXPECT_TRUE(button.styleSheet().contains("rgba(59,59,68,0.5)"));
    EXPECT_FALSE(button.GetMenuWidget()->IsActivatedLook());

    // Pointer feedback only while not the tool.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&button, &enter);
    EXPECT_TRUE(button.styleSheet().contains("rgb(65,65,65)"));
    Press(&button);
    EXPECT_FALSE(button.styleSheet().contains("background-color"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    // Leaving brings back the normal look even though the press was never followed by a release.
    EXPECT_TRUE(button.styleSheet().contains("rgba(59,59,68,0.5)"));
    button.m_bActivated = true;
    button.SetIconStem("Button_Trace_");
    const QString activeLook = button.styleSheet();
    // With the flag set, entering must leave the style sheet exactly as it was, hence the
    // comparison of the whole text.
    QApplication::sendEvent(&button, &enter);
    EXPECT_EQ(button.styleSheet(), activeLook);
}

TEST_F(MenuButtonsTest, AReleaseAsksToBeTheToolOrOpensTheShapes)
{
    QWidget window;
    window.resize(600, 400);
    auto* button = new UPushButtonWithMenu2("Local ROI", Shapes(), &window);
    // Placed 400 pixels from the window's left edge, so a menu of at most 126 pixels has room
    // beside it.
    button->setGeometry(400, 100, 90, 90);
    window.show();
    QSignalSpy active(button, &UPushButtonWithMenu2::sigActiveButton);
    QSignalSpy chosen(button, &UPushButtonWithMenu2::sigChangeChoose);
    QSignalSpy clicked(button, &QPushButton::clicked);
    button->m_bActivated = false;
    int shown = 0;
    QRect where;
    QObject::connect(button->GetMenu(), &QMenu::aboutToShow, button->GetMenu(), [&] {
        ++shown;
        where = button->GetMenu()->geometry();
        QMetaObject::invokeMethod(button->GetMenu(), "close", Qt::QueuedConnection);
    });
    Release(button);
    EXPECT_EQ(active.size(), 1);
    // While the button is not the tool, a release only asks to become it; the menu stays shut
    // until the flag is set.
    EXPECT_EQ(shown, 0);

    button->m_bActivated = true;
    Release(button);
    EXPECT_EQ(active.size(), 1);
    EXPECT_EQ(shown, 1);
    // The menu opens to the left of the button with a gap of 5 pixels. QRect::right() is the last
    // column inside the rectangle, so 1 is added to reach its edge.
    EXPECT_EQ(where.right() + 1 + 5, button->mapToGlobal(QPoint(0, 0)).x());
    EXPECT_EQ(where.top(), button->mapToGlobal(QPoint(0, 0)).y());
    // The ordinary clicked signal stays silent in both states, so a panel has to listen to the
    // button's own signals.
    EXPECT_EQ(clicked.size(), 0);

    button->onMenuCTrigered(button->GetMenu()->actions().at(0));
    // Shape 0 is the current one, and choosing it again is no change.
    EXPECT_TRUE(chosen.isEmpty());
    button->onMenuCTrigered(button->GetMenu()->actions().at(2));
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 2);
    EXPECT_EQ(button->GetCurrent(), 2);
}
} // namespace

// The region-shape menus show each shape as its own picture, as the build
// draws the pictures the panels name: a rectangle, an ellipse and a free
// line, in every state, none the same as another.
TEST(RegionShapePictures, EachShapeHasAPictureOfItsOwn)
{
    ScopedTempDir folder;
    // The trailing slash is needed, because the file names are appended to this text directly.
    const std::string ui = folder.Path() + "/ui/";
    ASSERT_EQ(RunProgram({"/usr/bin/python3", VAVE_UI_IMAGE_SCRIPT, ui}), 0);
    const std::string ini = folder.Path() + "/envconfig.ini";
    // The unnamed stream is closed at the end of the statement, before the file is bound below.
    std::ofstream(ini) << "[CONFIG]\nUI_PATH=" << ui << "\n";
    UEnvironmentConfig::GetInstance()->ResetForTesting();
    UEnvironmentConfig::GetInstance()->BindProfileFile(ini.c_str());
    // Asked for after the binding, since the names contain the UI folder from the settings file.
    const QStringList named = UVaveCentreWidgetBase::RoiTypeImages();
    ASSERT_EQ(named.size(), 3);
    for (const char* state : {"Normal", "Activated", "Invalid"})
    {
        std::vector<QImage> pictures;
        for (int shape = 0; shape < 3; ++shape)
        {
            const QString file = QString::fromStdString(ui) + UVaveCentreWidgetBase::RoiTypeStem(shape) + state + ".png";
            // RoiTypeImages names the pictures of the normal state, so the stems can be compared
            // with it in that round alone.
            if (QString(state) == "Normal")
            {
                EXPECT_EQ(file, named[shape]);
            }
            pictures.emplace_back(file);
            // QImage is null when the file is missing or cannot be read. Without this check two
            // missing pictures would show up as equal ones and hide the cause.
            ASSERT_FALSE(pictures.back().isNull()) << file.toStdString();
        }
        // QImage compares the contents, so two shapes drawn alike fail here even though their file
        // names differ.
        EXPECT_NE(pictures[0], pictures[1]) << state;
        EXPECT_NE(pictures[1], pictures[2]) << state;
        EXPECT_NE(pictures[0], pictures[2]) << state;
    }
    // The settings file vanishes with the folder, so the configuration is not left bound to it.
    UEnvironmentConfig::GetInstance()->ResetForTesting();
}
