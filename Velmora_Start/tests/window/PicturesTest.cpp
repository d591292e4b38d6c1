// The pictures the launcher's windows name, as the build draws them: every
// one a style sheet names is there; the pictures drawn in code show; the
// boxes are square; the box a dialog paints before its title is part of
// its panel; and building and showing the window warns of nothing.

#include "StartTestApp.h"

#include "HostedProgramSupport.h"
#include "UAnalyzeTabView.h"
#include "UBaseExportDialog.h"
#include "UCEUSParamSettingView.h"
#include "UImportDialog.h"
#include "USettingPage.h"
#include "UStartWindow.h"
#include "UViewButton.h"

#include <QImage>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
void LetThePagesBuild()
{
    for (int round = 0; round < 10; ++round)
        QCoreApplication::processEvents();
}

// Every file the style sheets of `top` and its widgets name.
std::set<std::string> NamedPictures(const QWidget* top)
{
    std::set<std::string> files;
    std::vector<const QWidget*> widgets{top};
    for (const QWidget* child : top->findChildren<QWidget*>())
        widgets.push_back(child);
    const QRegularExpression url("url\\(\\s*'?([^')]+?)'?\\s*\\)");
    for (const QWidget* widget : widgets)
    {
        QRegularExpressionMatchIterator it = url.globalMatch(widget->styleSheet());
        while (it.hasNext())
            files.insert(it.next().captured(1).toStdString());
    }
    return files;
}

// Shows every tab and settings page of the window, so that each builds.
void ShowEverything(UStartWindow& window)
{
    UAnalyzeTabView* view = window.TabView();
    view->slotSetting();
    view->slotHelp();
    auto* settings = qobject_cast<USettingPage*>(view->Pages().value(UAnalyzeTabView::kSettingKey));
    if (settings != nullptr)
        for (QTreeWidgetItemIterator it(settings->Tree()); *it != nullptr; ++it)
            settings->SlotItemPressed(*it, 0);
    LetThePagesBuild();
}

struct CapturedWarnings
{
    CapturedWarnings() { s_pOwn = this, m_Previous = qInstallMessageHandler(&CapturedWarnings::Take); }
    ~CapturedWarnings()
    {
        qInstallMessageHandler(m_Previous);
        s_pOwn = nullptr;
    }
    static void Take(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type != QtDebugMsg && type != QtInfoMsg && s_pOwn != nullptr)
            s_pOwn->lines << text;
    }
    QStringList lines;
    QtMessageHandler m_Previous = nullptr;
    static inline CapturedWarnings* s_pOwn = nullptr;
};
} // namespace

TEST(LauncherPictures, EveryPictureAStyleSheetNamesIsDrawn)
{
    ScopedStartConfig config;
    hosted_test::ScopedHosting hosting;
    UStartWindow window(nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ShowEverything(window);
    std::set<std::string> named = NamedPictures(&window);
    UImportDialog import(nullptr, true);
    UBaseExportDialog exportDialog(nullptr);
    for (const QWidget* dialog : {static_cast<const QWidget*>(&import), static_cast<const QWidget*>(&exportDialog)})
        for (const std::string& file : NamedPictures(dialog))
            named.insert(file);
    EXPECT_GT(named.size(), 20U);
    for (const std::string& file : named)
    {
        ASSERT_EQ(file.rfind(StartTestApp::UiFolder(), 0), 0U) << file << " lies outside the interface folder";
        EXPECT_FALSE(QImage(QString::fromStdString(file)).isNull()) << file << " is not drawn";
    }
}

// Building and showing the window, its tabs and pages warns of nothing: no
// picture that does not load, no mask of a widget not laid out yet.
TEST(LauncherPictures, BuildingAndShowingTheWindowWarnsOfNothing)
{
    ScopedStartConfig config;
    hosted_test::ScopedHosting hosting;
    CapturedWarnings warnings;
    {
        UStartWindow window(nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ShowEverything(window);
    }
    EXPECT_TRUE(warnings.lines.isEmpty()) << warnings.lines.join("\n").toStdString();
}

// Pictures drawn in code: the parameter page's move buttons show their
// arrows (a button paints its icon over its frame), and the check boxes the
// exam table draws at 20 x 20 are square.
TEST(LauncherPictures, TheMoveButtonsShowTheirArrowsAndTheBoxesAreSquare)
{
    ScopedStartConfig config;
    UCEUSParamSettingView page(nullptr);
    page.resize(800, 700);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    int buttons = 0;
    for (UViewButton* button : page.findChildren<UViewButton*>())
    {
        if (!button->text().isEmpty())
            continue;
        ++buttons;
        UViewButton plain(nullptr, false, "", "", "", false, "", "", "", 0, 0, 0);
        plain.resize(button->size());
        const QImage drawn = button->grab().toImage();
        const QImage bare = plain.grab().toImage().convertToFormat(drawn.format());
        EXPECT_NE(drawn, bare) << "a move button of " << button->width() << "x" << button->height()
                               << " shows no arrow";
    }
    EXPECT_EQ(buttons, 8);
    for (const char* name : {"CheckBox_selected_Normal.png", "CheckBox_Unselected_Normal.png",
                             "CheckBox_Selected_Normal.png"})
    {
        const QImage box(QString::fromStdString(StartTestApp::UiFolder() + name));
        ASSERT_FALSE(box.isNull()) << name;
        EXPECT_EQ(box.width(), box.height()) << name;
    }
}

// The box the dialog frame paints before its title lies on the panel's
// own colour: it does not show as a box.
TEST(LauncherPictures, TheBoxBeforeADialogsTitleIsPartOfItsPanel)
{
    ScopedStartConfig config;
    UImportDialog dialog(nullptr, false);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QImage shown = dialog.grab().toImage();
    // Inside the box (8, 35, 72 x 24), left of the title, and below it.
    EXPECT_EQ(shown.pixelColor(12, 47), shown.pixelColor(12, 75));
    EXPECT_EQ(shown.pixelColor(30, 40), shown.pixelColor(30, 90));
}
