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
// The shading strip over the bottom of a table fades the row under it: the
// judge leaves the cells it covers unread (they are faded, not cut).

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

#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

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
// are long or short, one of them a name that looks like markup.
class WindowOverNames
{
public:
    WindowOverNames(const NamesWindowSize& size, NamesReached reached)
        : m_Archive(ScreenLines(reached == NamesReached::Started ? size.size : kNamesLargest))
    {
        const UDateTime when(UDate(2024, 5, 6), UTime(7, 9, 0, 0));
        m_Archive.AddExam("N1", "Lee^Ann", 0, 41, 0, when);
        m_Archive.AddExam("N2", "Montgomery-Fitzwilliam^Alexandra^Josephine", 2, 0, 1, when);
        m_Archive.AddExam("N3", "<b>Worthington-Smythe</b>^Bartholomew", 0, 7, 2, when);
        m_Archive.AddExam("ID-0123456789-ABCDEFGHIJ-0123456789", "Roe^Rita", 1, 33, 3, when);
        // Follow-up files of two patients, for the follow-up list.
        for (const char* id : {"N2", "N3"})
        {
            UPatientLevelFileInfo file;
            file.m_strFileName = std::string(id) + ".cfu";
            EXPECT_TRUE(m_Archive.Archive()->SaveFollowUpFile(m_Archive.Archive()->GetPatientIndexByID(id), file));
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
