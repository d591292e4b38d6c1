// The tab strip: tab widths from their titles, placement when the strip
// overflows, selection and the Setting and Help tabs.

#include "StartTestApp.h"

#include "HostedProgramSupport.h"
#include "UAnalyzeTabView.h"
#include "UHelpPage.h"
#include "UOpenWidgetInfo.h"
#include "USettingPage.h"
#include "UStartPage.h"

#include <QFont>
#include <QFontMetrics>
#include <QPushButton>
#include <QRect>
#include <QTextDocument>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A tab's title as the tab shows it: the standard font, 21 pixels, bold.
int TabStripTextWidth(const QString& title)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(21);
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title);
}
} // namespace

TEST(TabStrip, PlacesTabsBySharingTheOverflowOverAllButTheFirst)
{
    struct StripCase
    {
        std::vector<int> recorded;
        int firstWidth;
        int strip;
        bool all;
        std::vector<QRect> expected;
    };
    const std::vector<StripCase> cases = {
        // S = 1140 over a 1000-pixel strip: d = 46.
        {{200, 300, 300, 300}, 200, 1000, true,
         {QRect(0, 0, 200, 50), QRect(210, 0, 254, 50), QRect(474, 0, 254, 50), QRect(738, 0, 254, 50)}},
        {{200, 300, 300, 300}, 200, 1000, false,
         {QRect(0, 0, 200, 50), QRect(210, 0, 254, 50), QRect(474, 0, 254, 50), QRect(738, 0, 254, 50)}},
        // The first tab keeps its current width, not its recorded one.
        {{200, 300}, 180, 400, true, {QRect(0, 0, 180, 50), QRect(190, 0, 180, 50)}},
        // Fits: nothing moves unless all are laid out, and then none shrinks.
        {{200, 300}, 200, 520, false, {}},
        {{200, 300}, 200, 520, true, {QRect(0, 0, 200, 50), QRect(210, 0, 300, 50)}},
        // One tab never shrinks.
        {{900}, 900, 100, false, {}},
        {{900}, 900, 100, true, {QRect(0, 0, 900, 50)}},
        // The share is truncated: (630 - 500) / 2 = 65.
        {{100, 255, 245}, 100, 500, true, {QRect(0, 0, 100, 50), QRect(110, 0, 190, 50), QRect(310, 0, 180, 50)}},
        // A share would leave a small tab no room (or no width): it keeps
        // its floor, at most 60 pixels, and the others share the rest.
        // S = 880 over 700: the share of 60 would leave -20; 180 / 2 = 90.
        {{200, 300, 300, 40}, 200, 700, false,
         {QRect(0, 0, 200, 50), QRect(210, 0, 210, 50), QRect(430, 0, 210, 50), QRect(650, 0, 40, 50)}},
        // S = 940 over 800: the share of 46 would leave 54; (140 - 40) / 2.
        {{200, 300, 100, 300}, 200, 800, true,
         {QRect(0, 0, 200, 50), QRect(210, 0, 250, 50), QRect(470, 0, 60, 50), QRect(540, 0, 250, 50)}},
        // Every tab at its floor: the strip cannot take them all.
        {{100, 300, 300}, 100, 200, true, {QRect(0, 0, 100, 50), QRect(110, 0, 60, 50), QRect(180, 0, 60, 50)}},
    };
    for (const StripCase& c : cases)
    {
        const std::vector<QRect> places = UAnalyzeTabView::PlaceTitles(c.recorded, c.firstWidth, c.strip, c.all);
        ASSERT_EQ(places.size(), c.expected.size()) << c.strip << " " << c.all;
        for (size_t i = 0; i < places.size(); ++i)
            EXPECT_EQ(places[i], c.expected[i]) << c.strip << " " << c.all << " tab " << i;
    }
}

TEST(TabStrip, TabWidthIsTheBoldTitleWidthPlus25AtMost300)
{
    ScopedStartConfig config;
    // Titles around both ends of the cap.
    QString shortTitle = QStringLiteral("A");
    while (TabStripTextWidth(shortTitle + "A") <= 100)
        shortTitle += "A";
    QString longTitle = shortTitle;
    while (TabStripTextWidth(longTitle) <= 290)
        longTitle += "W";
    const int shortWidth = TabStripTextWidth(shortTitle);
    ASSERT_LE(shortWidth, 100);
    EXPECT_EQ(UAnalyzeTabView::TitleWidth(shortTitle), shortWidth + 25);
    EXPECT_EQ(UAnalyzeTabView::TitleWidth(longTitle), 300);
    EXPECT_EQ(UAnalyzeTabView::TitleWidth(QString()), 25);
}

TEST(TabStrip, SettingAndHelpTabsAreOneEachAndBothRegister)
{
    ScopedStartConfig config;
    hosted_test::ScopedHosting hosting;
    UAnalyzeTabView view(nullptr);
    view.resize(1200, 800);
    view.show();
    ASSERT_EQ(view.TitleItems().size(), 1);
    EXPECT_FALSE(view.CloseButtons().contains(UAnalyzeTabView::kExamListKey));
    EXPECT_EQ(view.CurrentKey(), QString(UAnalyzeTabView::kExamListKey));

    view.slotSetting();
    view.slotSetting();
    EXPECT_EQ(view.TitleItems().size(), 2);
    EXPECT_NE(qobject_cast<USettingPage*>(view.Pages().value("Setting")), nullptr);
    EXPECT_EQ(view.CurrentKey(), QStringLiteral("Setting"));
    view.slotHelp();
    EXPECT_EQ(view.TitleItems().size(), 3);
    EXPECT_NE(qobject_cast<UHelpPage*>(view.Pages().value("Help")), nullptr);
    EXPECT_EQ(view.CurrentKey(), QStringLiteral("Help"));
    // Both pages have their entry, told apart by their keys.
    ASSERT_EQ(view.OpenFiles().size(), 2);
    EXPECT_EQ(view.OpenFiles()[0].strKey, QStringLiteral("Setting"));
    EXPECT_EQ(view.OpenFiles()[1].strKey, QStringLiteral("Help"));

    // Tabs follow each other 10 pixels apart.
    const QPushButton* first = view.TitleItems()[0].pButton;
    const QPushButton* second = view.TitleItems()[1].pButton;
    const QPushButton* third = view.TitleItems()[2].pButton;
    EXPECT_EQ(second->x(), first->width() + 10);
    EXPECT_EQ(third->x(), second->x() + second->width() + 10);

    // Clicking a tab selects it; closing the Setting tab selects the exam
    // list and keeps its entry.
    QTest::mouseClick(view.TitleButtons().value("Setting"), Qt::LeftButton, {}, QPoint(5, 25));
    EXPECT_EQ(view.CurrentKey(), QStringLiteral("Setting"));
    hosted_test::PressClose(view, "Setting");
    EXPECT_FALSE(view.Pages().contains("Setting"));
    EXPECT_EQ(view.CurrentKey(), QString(UAnalyzeTabView::kExamListKey));
    EXPECT_EQ(view.OpenFiles().size(), 2);
    EXPECT_EQ(view.TitleItems().size(), 2);
    EXPECT_EQ(view.TitleItems()[1].pButton->x(), first->width() + 10);
}

TEST(TabStrip, TheExamListFillsThePageAreaAfterAResize)
{
    ScopedStartConfig config;
    hosted_test::ScopedHosting hosting;
    UAnalyzeTabView view(nullptr);
    view.resize(900, 600);
    view.show();
    view.resize(1300, 700);
    QApplication::processEvents();
    EXPECT_EQ(view.StartPage()->geometry(), QRect(QPoint(0, 0), view.ContentFrame()->size()));
    EXPECT_EQ(view.ContentFrame()->width(), 1300);
}

TEST(TabStrip, AShortenedTitleShowsItsWholeTitleAsPlainTextInItsTooltip)
{
    ScopedStartConfig config;
    hosted_test::ScopedHosting hosting;
    UAnalyzeTabView view(nullptr);
    view.resize(700, 600);
    view.show();
    // Titles come from the archive: markup in one is text, never layout.
    const QString markup = QStringLiteral("VAVE-<b>bold</b> & <i>long</i> name of a loop");
    // Viewer pages of no files, each titled with the name alone.
    for (const char* path : {"/nowhere/a.dcm", "/nowhere/b.dcm", "/nowhere/c.dcm"})
    {
        UOpenWidgetInfo request;
        request.nType = UOpenWidgetInfo::OPEN_TYPE_VIEWER;
        request.strPath = QString::fromLatin1(path);
        request.strName = markup;
        view.slotOpenFile(request);
    }
    QApplication::processEvents();
    ASSERT_EQ(view.TitleItems().size(), 4);
    const QPushButton* last = view.TitleItems()[3].pButton;
    ASSERT_NE(last->text(), markup) << "the strip overflows: the title is shortened";
    const QString tip = last->toolTip();
    ASSERT_FALSE(tip.isEmpty());
    // What Qt shows for a tooltip that looks like markup is its rich text.
    QTextDocument shown;
    if (Qt::mightBeRichText(tip))
        shown.setHtml(tip);
    else
        shown.setPlainText(tip);
    EXPECT_EQ(shown.toPlainText(), markup);
}
