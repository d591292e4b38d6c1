// Every name the launcher's trees and tables paint can be read, at every
// size the launcher's window is shown at (1920 x 1080, 1366 x 768, 1280 x
// 800 and 1280 x 706), shown at that size from the start or resized to it
// from 1920 x 1080: each cell of the function tree, of the exam table, of
// the follow-up list and of the settings tree shows its whole text, or
// shows it cut and the pointer resting on it shows the whole text as a
// tooltip, laid out as plain text; each header title is shown whole and
// clear of the next. What is painted is the judge (PaintedItemNames.h).
//
// At 1280 x 706, and started at 1366 x 768 or 1280 x 800, the function
// tree showed "Super Resolution ..." and the settings tree "Open Source
// Lice..." with no tooltip, a Gender cell "Unkno...", and the exam table's
// last title "State" ran past the table's edge.
//
// The cells under the shading strip over a table's foot are read too: where
// the table scrolls them out from under it, and under it, as painted, where
// no scroll does. The strip faded the row under it past reading even where
// no row followed: at 1280 x 706 the exam table's fourth row lay under it,
// and no scroll brought it out; so did the last row of any list longer than
// the table, scrolled to its end.

#include "ExamBrowserSupport.h"
#include "HandMouse.h"
#include "PaintedItemNames.h"
#include "UAnalyzeTabView.h"
#include "UExamTableView.h"
#include "UFlowUpFileListView.h"
#include "UFunctionListView.h"
#include "USettingPage.h"
#include "UStartPage.h"
#include "UPatientLevelFileInfo.h"
#include "UStartWindow.h"

#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace exam_test;

namespace
{
struct NamesWindowSize
{
    const char* name;
    QSize size;
};
const std::vector<NamesWindowSize> kNamesWindowSizes = {{"1920x1080", QSize(1920, 1080)},
                                              {"1366x768", QSize(1366, 768)},
                                              {"1280x800", QSize(1280, 800)},
                                              {"1280x706", QSize(1280, 706)}};
const QSize kNamesLargest(1920, 1080);

enum class NamesReached
{
    Started,
    Resized
};

std::string NamesWhen(const NamesWindowSize& size, NamesReached reached)
{
    return std::string(reached == NamesReached::Started ? "started at " : "resized from 1920x1080 to ") + size.name;
}

void NamesHandWait(int ms)
{
    QTest::qWait(ms);
}

void NamesSettle()
{
    for (int round = 0; round < 20; ++round)
        QCoreApplication::processEvents();
}

// The launcher's tables paint their header titles in the standard font at
// 16 pixels.
QFont LauncherTitleFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(16);
    return font;
}

// The launcher's window over an archive of exams whose names and genders
// are long or short, one of them a name that looks like markup; and
// `moreExams` exams after them, each of a patient with a follow-up file.
class WindowOverNames
{
public:
    WindowOverNames(const NamesWindowSize& size, NamesReached reached, int moreExams = 0)
        : m_Archive(ScreenLines(reached == NamesReached::Started ? size.size : kNamesLargest))
    {
        const UDateTime when(UDate(2024, 5, 6), UTime(7, 9, 0, 0));
        m_Archive.AddExam("N1", "Lee^Ann", 0, 41, 0, when);
        m_Archive.AddExam("N2", "Montgomery-Fitzwilliam^Alexandra^Josephine", 2, 0, 1, when);
        m_Archive.AddExam("N3", "<b>Worthington-Smythe</b>^Bartholomew", 0, 7, 2, when);
        m_Archive.AddExam("ID-0123456789-ABCDEFGHIJ-0123456789", "Roe^Rita", 1, 33, 3, when);
        std::vector<std::string> followedUp = {"N2", "N3"};
        for (int more = 1; more <= moreExams; ++more)
        {
            const std::string id = "M" + std::to_string(100 + more);
            m_Archive.AddExam(id, "Doe^Jane^" + std::to_string(more), more % 2, 20 + more, more % 4, when);
            followedUp.push_back(id);
        }
        // Follow-up files, for the follow-up list.
        for (const std::string& id : followedUp)
        {
            UPatientLevelFileInfo file;
            file.m_strFileName = id + ".cfu";
            const int patient = m_Archive.Archive()->GetPatientIndexByID(id.c_str());
            EXPECT_TRUE(m_Archive.Archive()->SaveFollowUpFile(patient, file)) << id;
        }
        m_pWindow = std::make_unique<UStartWindow>(nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_pWindow.get()));
        if (reached == NamesReached::Resized)
            m_pWindow->resize(size.size);
        NamesSettle();
        EXPECT_EQ(m_pWindow->size(), size.size);
        m_pHand = std::make_unique<HandMouse>(m_pWindow.get(), NamesHandWait);
        m_pHand->JumpTo(QPoint(700, 10));
    }
    ~WindowOverNames()
    {
        m_pHand.reset();
        m_pWindow.reset();
    }
    WindowOverNames(const WindowOverNames&) = delete;
    WindowOverNames& operator=(const WindowOverNames&) = delete;

    UAnalyzeTabView& View() const { return *m_pWindow->TabView(); }
    UStartPage& Page() const { return *View().StartPage(); }
    QWidget* Window() const { return m_pWindow.get(); }
    HandMouse& Hand() const { return *m_pHand; }

    // The function of that code chosen in the function tree by hand.
    void ChooseFunction(int code)
    {
        UFunctionListView& tree = *Page().FunctionList();
        for (QTreeWidgetItemIterator it(&tree); *it != nullptr; ++it)
        {
            if ((*it)->data(0, Qt::UserRole).toInt() != code)
                continue;
            const QRect row = tree.visualItemRect(*it);
            m_pHand->PlaceAt(tree.viewport()->mapTo(Window(), row.center()), HandMouse::Pace::Slow);
            break;
        }
        m_pHand->MoveTo(QPoint(700, 10), 8);
        NamesSettle();
    }

private:
    static std::string ScreenLines(const QSize& size)
    {
        return "Screen_Setting=1\nScreen_Width=" + std::to_string(size.width()) +
               "\nScreen_Height=" + std::to_string(size.height()) + "\n";
    }

    ExamArchive m_Archive;
    std::unique_ptr<UStartWindow> m_pWindow;
    std::unique_ptr<HandMouse> m_pHand;
};
} // namespace

// The start page at each size: the function tree, the exam table's cells
// and titles, and in the follow-up file function the follow-up list's.
TEST(WholeNames, TheStartPagesTreeAndTablesShowEveryNameWholeOrInItsTooltip)
{
    for (const NamesWindowSize& size : kNamesWindowSizes)
        for (const NamesReached reached : {NamesReached::Started, NamesReached::Resized})
        {
            const std::string when = NamesWhen(size, reached);
            SCOPED_TRACE(when);
            WindowOverNames w(size, reached);
            painted_names::Judge judge(w.Window(), w.Hand());
            judge.Cells(*w.Page().FunctionList(), "function tree");
            UExamTableView& table = *w.Page().ExamTable();
            ASSERT_EQ(table.rowCount(), 4);
            judge.Cells(table, "exam table");
            judge.Sections(*table.horizontalHeader(), LauncherTitleFont(), "exam table");
            // The long names are cut at every size, and read from their tips.
            EXPECT_GE(judge.Cut(), 2);

            ASSERT_NO_FATAL_FAILURE(w.ChooseFunction(3));
            UFlowUpFileListView& followUp = *w.Page().FollowUpList();
            ASSERT_TRUE(followUp.isVisible());
            judge.Cells(followUp, "follow-up list");
            judge.Sections(*followUp.horizontalHeader(), LauncherTitleFont(), "follow-up list");
            EXPECT_TRUE(judge.Faults().empty()) << painted_names::Joined(judge.Faults());
        }
}

namespace
{
// The shading strip the table lays over its foot, shown or not.
const QWidget* ShadingStrip(const QAbstractItemView& view)
{
    for (const QWidget* child : view.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (child->inherits("QLabel"))
            return child;
    return nullptr;
}

// The wheel turned a notch over the table's middle, where the pointer is:
// down (negative) or up.
void TurnTheWheel(QTableView& table, int notches)
{
    const QPoint middle = table.viewport()->rect().center();
    QWheelEvent wheel(QPointF(middle), QPointF(table.viewport()->mapToGlobal(middle)), QPoint(),
                      QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(table.viewport(), &wheel);
    NamesSettle();
}

// The table scrolled to its end by the wheel, a notch at a time as a user
// scrolls, and its last row chosen there by hand: a click at its middle.
void ChooseTheLastRowAtTheEnd(WindowOverNames& w, QTableView& table)
{
    w.Hand().MoveTo(table.viewport()->mapTo(w.Window(), table.viewport()->rect().center()), 8);
    const QScrollBar* bar = table.verticalScrollBar();
    for (int notch = 0; notch < table.model()->rowCount() && bar->value() < bar->maximum(); ++notch)
        TurnTheWheel(table, -1);
    ASSERT_EQ(bar->value(), bar->maximum());
    const int last = table.model()->rowCount() - 1;
    const QRect row = table.visualRect(table.model()->index(last, 2));
    w.Hand().PlaceAt(table.viewport()->mapTo(w.Window(), row.center()), HandMouse::Pace::Slow);
    w.Hand().MoveTo(QPoint(700, 10), 8);
    NamesSettle();
    EXPECT_EQ(table.currentIndex().row(), last);
}

// A list longer than the table: the strip lies over its foot while rows
// follow below, and every cell is read as painted, those that lay under
// the strip too; at the list's end the strip is gone, and the last row,
// chosen there, is read; a notch back up shows the strip again.
void ReadUnderTheStrip(WindowOverNames& w, QTableView& table, const std::string& name)
{
    SCOPED_TRACE(name);
    const QWidget* strip = ShadingStrip(table);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->geometry(), QRect(0, table.height() - 60, table.width(), 60));
    EXPECT_TRUE(strip->isVisible());
    painted_names::Judge judge(w.Window(), w.Hand());
    judge.Cells(table, name);
    EXPECT_GT(judge.Covered(), 0);
    EXPECT_TRUE(judge.Faults().empty()) << painted_names::Joined(judge.Faults());

    ASSERT_NO_FATAL_FAILURE(ChooseTheLastRowAtTheEnd(w, table));
    EXPECT_FALSE(strip->isVisible());
    painted_names::Judge atTheEnd(w.Window(), w.Hand());
    atTheEnd.RowCells(table, table.model()->rowCount() - 1, name + ", at its end with its last row chosen");
    EXPECT_GE(atTheEnd.Read(), 3);
    EXPECT_TRUE(atTheEnd.Faults().empty()) << painted_names::Joined(atTheEnd.Faults());

    TurnTheWheel(table, 1);
    EXPECT_TRUE(strip->isVisible());
    EXPECT_EQ(strip->geometry(), QRect(0, table.height() - 60, table.width(), 60));
}
} // namespace

// Lists longer than the tables at each size: every row read as painted,
// those under the strip too, at the foot and at the list's end.
TEST(WholeNames, TheRowsUnderTheShadingStripAtATablesFootCanBeRead)
{
    for (const NamesWindowSize& size : kNamesWindowSizes)
        for (const NamesReached reached : {NamesReached::Started, NamesReached::Resized})
        {
            const std::string when = NamesWhen(size, reached);
            SCOPED_TRACE(when);
            WindowOverNames w(size, reached, 8);
            UExamTableView& table = *w.Page().ExamTable();
            ASSERT_EQ(table.rowCount(), 12);
            ASSERT_NO_FATAL_FAILURE(ReadUnderTheStrip(w, table, "exam table"));
            // Rows that all fit, the others found away, leave no strip; the
            // whole list back brings it back.
            table.OnQuery("M101");
            NamesSettle();
            EXPECT_FALSE(ShadingStrip(table)->isVisible());
            table.OnQuery("");
            NamesSettle();
            EXPECT_TRUE(ShadingStrip(table)->isVisible());

            ASSERT_NO_FATAL_FAILURE(w.ChooseFunction(3));
            UFlowUpFileListView& followUp = *w.Page().FollowUpList();
            ASSERT_TRUE(followUp.isVisible());
            ASSERT_EQ(followUp.rowCount(), 10);
            ASSERT_NO_FATAL_FAILURE(ReadUnderTheStrip(w, followUp, "follow-up list"));
        }
}

// The Setting tab at each size: every name of its tree.
TEST(WholeNames, TheSettingsTreeShowsEveryNameWholeOrInItsTooltip)
{
    for (const NamesWindowSize& size : kNamesWindowSizes)
        for (const NamesReached reached : {NamesReached::Started, NamesReached::Resized})
        {
            const std::string when = NamesWhen(size, reached);
            SCOPED_TRACE(when);
            WindowOverNames w(size, reached);
            w.View().slotSetting();
            NamesSettle();
            auto* settings = qobject_cast<USettingPage*>(w.View().Pages().value("Setting"));
            ASSERT_NE(settings, nullptr);
            painted_names::Judge judge(w.Window(), w.Hand());
            judge.Cells(*settings->Tree(), "settings tree");
            EXPECT_GE(judge.Read(), 9);
            EXPECT_TRUE(judge.Faults().empty()) << painted_names::Joined(judge.Faults());
        }
}
