// The start window's tab strip as a user sees and uses it, with programs in
// three or more tabs and the first of them saved under a longer name: the
// strip's pixels show every tab's title (whole while the strip has room,
// cut with an ellipsis before its close button when the tabs share an
// overflow, and whole again once the window widens) and its close button,
// nothing painted between the tabs, and a click on each close button
// closes that tab and no other.

#include "StartTestApp.h"

#include "HandMouse.h"
#include "HostedProgramSupport.h"
#include "PaintedTabStrip.h"
#include "UAnalyzeTabView.h"
#include "UStartWindow.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

using hosted_test::CountOf;

namespace
{
using painted_strip::Distance;
using painted_strip::kInk;
using painted_strip::PaintedStrip;
using painted_strip::TitleFaults;

// Whether the close button's picture (normal or hovered) is painted whole
// at `cross`, with nothing over it.
bool CrossPainted(const PaintedStrip& strip, const QRect& cross)
{
    for (const char* name : {"Close_Button_Normal.png", "Close_Button_Float.png"})
    {
        const QImage picture =
            QImage(QString::fromStdString(StartTestApp::UiFolder() + name)).convertToFormat(QImage::Format_ARGB32);
        if (picture.size() != cross.size())
            continue;
        bool same = true;
        for (int y = 0; y < picture.height() && same; ++y)
        {
            for (int x = 0; x < picture.width() && same; ++x)
            {
                const QRgb want = picture.pixel(x, y);
                if (qAlpha(want) >= 200)
                    same = Distance(strip.Pixel(cross.x() + x, cross.y() + y), want) <= 40;
                else if (qAlpha(want) == 0)
                    same = strip.InkAt(cross.x() + x, cross.y() + y) <= kInk;
            }
        }
        if (same)
            return true;
    }
    return false;
}

struct TabOnScreen
{
    QString key;
    QRect tab;   // in the strip
    QRect cross; // in the strip
    QString shown;
    QString title;
};

// Every program tab as the view placed it.
std::vector<TabOnScreen> ProgramTabs(UAnalyzeTabView& view, const std::vector<QString>& keys,
                                     const std::vector<QString>& titles)
{
    std::vector<TabOnScreen> tabs;
    for (size_t i = 0; i < keys.size(); ++i)
    {
        QPushButton* button = view.TitleButtons().value(keys[i]);
        QPushButton* close = view.CloseButtons().value(keys[i]);
        if (button == nullptr || close == nullptr)
            continue;
        const QRect cross(close->mapTo(view.TitleFrame(), QPoint(0, 0)), close->size());
        tabs.push_back({keys[i], button->geometry(), cross, button->text(), titles[i]});
    }
    return tabs;
}

// What the strip shows of each tab: with `room` for every title, each tab
// is as wide as its title and shows it whole (up to the widest tab, which
// cuts it); without, the title or its beginning with an ellipsis. Its
// close button lies on its own tab, and nothing is painted outside the
// tabs.
void ExpectStripShowsEveryTab(QWidget& window, UAnalyzeTabView& view, const std::vector<QString>& keys,
                              const std::vector<QString>& titles, bool room, const std::string& where)
{
    const PaintedStrip strip(window, view);
    const std::vector<TabOnScreen> tabs = ProgramTabs(view, keys, titles);
    ASSERT_EQ(tabs.size(), keys.size()) << where;
    std::vector<QRect> all;
    for (const UAnalyzeTabView::TitleItem& item : view.TitleItems())
        all.push_back(item.pButton->geometry());
    for (const TabOnScreen& t : tabs)
    {
        const std::string tab = where + ", tab \"" + t.title.toStdString() + "\"";
        const int width = UAnalyzeTabView::TitleWidth(t.title);
        if (room)
        {
            EXPECT_EQ(t.tab.width(), width) << tab;
        }
        if (room && width < UAnalyzeTabView::kMaximumTitleWidth)
        {
            EXPECT_EQ(t.shown, t.title) << tab;
        }
        else
        {
            EXPECT_TRUE(t.shown == t.title ||
                        (t.shown.endsWith(QChar(0x2026)) && t.title.startsWith(t.shown.chopped(1))))
                << tab << " shows \"" << t.shown.toStdString() << "\"";
        }
        EXPECT_LE(t.tab.right(), strip.Width() - 1) << tab;
        // The close button lies on its own tab and under no other.
        EXPECT_TRUE(t.tab.contains(t.cross)) << tab;
        for (const QRect& other : all)
        {
            if (other != t.tab)
            {
                EXPECT_FALSE(other.intersects(t.tab)) << tab;
            }
        }
        const std::string faults = TitleFaults(strip, t.tab, t.shown);
        EXPECT_TRUE(faults.empty()) << tab << ": columns not as its text paints them:" << faults;
        EXPECT_TRUE(CrossPainted(strip, t.cross)) << tab << ": its close button is not painted whole";
    }
    // Between and after the tabs the strip is bare.
    std::string painted;
    for (int x = 0; x < strip.Width(); ++x)
    {
        const bool onTab =
            std::any_of(all.begin(), all.end(), [&](const QRect& r) { return r.left() <= x && x <= r.right(); });
        if (!onTab && strip.ColumnInk(x, strip.Height()) > kInk)
            painted += " " + std::to_string(x);
    }
    EXPECT_TRUE(painted.empty()) << where << ": paint outside the tabs at columns" << painted;
}

struct StripCase
{
    const char* name;
    int screenWidth;
    // Each program's type and the name its tab is opened with.
    std::vector<std::pair<int, std::string>> programs;
    // The first program saves under this name.
    QString savedName;
    // The strip has room for every title.
    bool roomForAll;
    // Then the window widens to this, where it has room (0: it stays).
    int widerWidth;
};
} // namespace

TEST(StartWindowTabStrip, AfterASaveEveryTabShowsItsTitleAndCloseButtonAndEachCloseButtonClosesItsTab)
{
    const int vave = UOpenWidgetInfo::OPEN_TYPE_VAVE;
    const int srVave = UOpenWidgetInfo::OPEN_TYPE_SRCEUS;
    const std::vector<StripCase> cases = {
        {"room", 1400, {{srVave, "a"}, {vave, "b"}, {vave, "c"}}, "qa final", true, 0},
        {"overflow",
         1280,
         {{srVave, "first loop of the left kidney"},
          {vave, "second loop of the left kidney"},
          {vave, "third loop of the left kidney"},
          {vave, "fourth loop of the left kidney"}},
         "qa final check of the first loop",
         false,
         1920},
    };
    for (const StripCase& c : cases)
    {
        ScopedStartConfig config("Screen_Setting=1\nScreen_Width=" + std::to_string(c.screenWidth) +
                                 "\nScreen_Height=900\n");
        hosted_test::ScopedHosting hosting;
        UStartWindow window(nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window)) << c.name;
        UAnalyzeTabView& view = *window.TabView();
        ULocalServer* server = ULocalServer::GetInstance();
        std::vector<QString> keys;
        std::vector<QString> titles;
        std::vector<std::string> logs;
        for (size_t i = 0; i < c.programs.size(); ++i)
        {
            const std::string log = "p" + std::to_string(i);
            {
                hosted_test::ScopedStandinBehaviour behaviour(hosted_test::StandinLog(config.Root(), log), "accept");
                keys.push_back(hosted_test::OpenHosted(view, QString::fromStdString("/h/" + log + ".dcm"),
                                                       QString::fromStdString(c.programs[i].second),
                                                       c.programs[i].first));
            }
            ASSERT_FALSE(keys.back().isEmpty()) << c.name << " " << i;
            ASSERT_TRUE(hosted_test::WaitUntil([&] {
                return CountOf(hosted_test::StandinLines(config.Root(), log), "FinishOpenPage") == 1;
            })) << c.name << " " << i;
            titles.push_back((c.programs[i].first == srVave ? "SRVave-" : "VAVE-") +
                             QString::fromStdString(c.programs[i].second));
            logs.push_back(log);
        }

        // The first program saves under a longer name; the tab after it was
        // placed by its old title.
        const QString saved = "SRVave-" + c.savedName;
        ASSERT_GT(UAnalyzeTabView::TitleWidth(saved), view.TitleButtons().value(keys[0])->width() + 10) << c.name;
        server->SendData(keys[0], "Save,/h/saved.CER," + c.savedName);
        ASSERT_TRUE(hosted_test::WaitUntil([&] { return view.TitleButtons().value(keys[0])->toolTip() ==
                                                             Qt::convertFromPlainText(saved, Qt::WhiteSpaceNoWrap) ||
                                                         view.TitleButtons().value(keys[0])->text() == saved; }))
            << c.name;
        titles[0] = saved;
        int strip = UAnalyzeTabView::TitleWidth(view.TitleItems().first().pButton->text()) + 10;
        for (const QString& title : titles)
            strip += UAnalyzeTabView::TitleWidth(title) + 10;
        ASSERT_EQ(strip <= view.TitleFrame()->width(), c.roomForAll) << c.name << ": not the case's room";
        ExpectStripShowsEveryTab(window, view, keys, titles, c.roomForAll, std::string(c.name) + ", saved");
        bool room = c.roomForAll;
        if (c.widerWidth > 0)
        {
            // The shrunk tabs take their titles' widths back.
            window.resize(c.widerWidth, window.height());
            ASSERT_TRUE(QTest::qWaitFor([&] { return view.TitleFrame()->width() == c.widerWidth; })) << c.name;
            ASSERT_LE(strip, c.widerWidth) << c.name;
            room = true;
            ExpectStripShowsEveryTab(window, view, keys, titles, room, std::string(c.name) + ", widened");
        }

        // A click on each close button, the saved tab's first, by a hand
        // that comes slowly, jumps there, or moves a little while pressed.
        HandMouse hand(&window, [](int ms) { QTest::qWait(ms); });
        const HandMouse::Pace paces[] = {HandMouse::Pace::Slow, HandMouse::Pace::Jump, HandMouse::Pace::Drag};
        for (size_t i = 0; i < keys.size(); ++i)
        {
            const std::string step = std::string(c.name) + ", closing \"" + titles[i].toStdString() + "\"";
            QPushButton* close = view.CloseButtons().value(keys[i]);
            ASSERT_NE(close, nullptr) << step;
            const QString shown = view.CurrentKey();
            hand.PlaceAt(close->mapTo(&window, close->rect().center()), paces[i % 3]);
            // The click reached the close button: no other tab was chosen
            // (once the tab went, the exam list is shown).
            ASSERT_TRUE(view.CurrentKey() == shown || view.CurrentKey() == UAnalyzeTabView::kExamListKey)
                << step << ": tab " << view.CurrentKey().toStdString() << " chosen";
            ASSERT_TRUE(hosted_test::WaitUntil([&] { return !view.Pages().contains(keys[i]); })) << step;
            EXPECT_EQ(CountOf(hosted_test::StandinLines(config.Root(), logs[i]), "Destroy"), 1) << step;
            for (size_t j = i + 1; j < keys.size(); ++j)
                EXPECT_TRUE(view.Pages().contains(keys[j])) << step;
            const std::vector<QString> leftKeys(keys.begin() + static_cast<long>(i) + 1, keys.end());
            const std::vector<QString> leftTitles(titles.begin() + static_cast<long>(i) + 1, titles.end());
            if (!leftKeys.empty())
            {
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
                ExpectStripShowsEveryTab(window, view, leftKeys, leftTitles, room, step);
            }
        }
        EXPECT_EQ(view.TitleItems().size(), 1) << c.name;
    }
}
