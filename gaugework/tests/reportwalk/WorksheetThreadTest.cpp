// The worksheet data collection thread: its start and end markers, the
// templates it parses, a stop in the middle of the walk and the deletion of
// a running thread.

#include "ReportWalkSupport.h"
#include "UWorksheetDataCollectThread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{
using report_walk_test::kWalkRoot;
using reportmgr_test::MakeTemplate;

constexpr const char* kStartMarker = "id=0 parent=0 kind=-1 node=-1 level=-1 caption=\"\" StartNode=\"yes\"\n";
constexpr const char* kEndMarker = "id=0 parent=0 kind=-1 node=-1 level=-1 caption=\"\" EndNode=\"yes\"\n";
constexpr const char* kMeasEnd = "id=0 parent=0 kind=-1 node=-1 level=-1 caption=\"\" MeasEndNode=\"yes\"\n";

class WorksheetThreadTest : public report_walk_test::ReportWalkFixture
{
protected:
    // Opens a report over several templates with the given one current.
    void OpenTemplates(const std::vector<UReportTemplate>& vec_templates, const char* sz_current)
    {
        Open(vec_templates.front());
        m_service.templates = vec_templates;
        m_pManager->RefreshReportTemplate();
        m_pManager->SetCurReportTemplate(sz_current);
    }

    UWorksheetDataCollectThread* MakeThread()
    {
        auto* p_thread = new UWorksheetDataCollectThread();
        p_thread->m_pParser = MakeParser().release();
        p_thread->m_pRptDataMng = m_pManager.get();
        return p_thread;
    }

    // Runs a thread over the open report to its end.
    std::string RunThread()
    {
        std::unique_ptr<UWorksheetDataCollectThread> p_thread(MakeThread());
        EXPECT_TRUE(p_thread->Start("UParseReportTemplate", 0));
        EXPECT_EQ(p_thread->End(), 0);
        return m_pObserver->Stream();
    }
};
} // namespace

TEST_F(WorksheetThreadTest, ParseIsFramedByStartAndEndNodesOnTheThread)
{
    Save(9790301, 4.5F, 0);
    Open(MakeTemplate("WALK", 1, 1, kWalkRoot));
    const std::string str_thread = RunThread();
    const std::vector<std::string> vec_threads = m_pObserver->Threads();
    m_pObserver->Clear();
    MakeParser()->Parse(m_pManager->GetCurReportTemplate(), true);
    EXPECT_EQ(str_thread, kStartMarker + m_pObserver->Stream() + kEndMarker);
    EXPECT_EQ(vec_threads, std::vector<std::string>(m_pObserver->Count() + 2, "worker"));
    EXPECT_EQ(m_pObserver->Threads(), std::vector<std::string>(m_pObserver->Count(), "main"));
}

TEST_F(WorksheetThreadTest, WithoutParserOrManagerNothingIsSent)
{
    Open(MakeTemplate("WALK", 1, 1, kWalkRoot));
    for (bool b_parser : {false, true})
    {
        std::unique_ptr<UWorksheetDataCollectThread> p_thread(MakeThread());
        if (!b_parser)
        {
            delete p_thread->m_pParser;
            p_thread->m_pParser = nullptr;
        }
        else
        {
            p_thread->m_pRptDataMng = nullptr;
        }
        ASSERT_TRUE(p_thread->Start("UParseReportTemplate", 0));
        EXPECT_EQ(p_thread->End(), 0);
    }
    EXPECT_EQ(m_pObserver->Count(), 0U);
}

// A report without a current template: the two markers and nothing
// between; a parser asked for no template sends nothing.
TEST_F(WorksheetThreadTest, NoTemplateGivesOnlyTheMarkers)
{
    Save(9790301, 4.5F, 0);
    Open(MakeTemplate("WALK", 1, 1, kWalkRoot));
    m_service.templates.clear();
    UMeasPatientInfoDataDef info;
    info.m_nExamIndex = 5;
    m_pManager = std::make_unique<UReportDataManagerV2>(nullptr, UGUID(0), 1, 2, 5, 5, 1, "", info);
    ASSERT_EQ(m_pManager->GetCurReportTemplate(), nullptr);
    EXPECT_EQ(RunThread(), std::string(kStartMarker) + kEndMarker);
    m_pObserver->Clear();
    MakeParser()->Parse(nullptr, true);
    EXPECT_EQ(m_pObserver->Count(), 0U);
}

// The fluid-management template of a mini report parses nothing.
TEST_F(WorksheetThreadTest, FluidManagementMiniReportParsesNothing)
{
    Save(9790301, 4.5F, 0);
    Open(MakeTemplate("Fluid_Management", 3, 1, kWalkRoot));
    m_pManager->SetMiniRptFlag(true);
    EXPECT_EQ(RunThread(), std::string(kStartMarker) + kEndMarker);
}

// In a mini report the general template is parsed first (without its
// assigned values), then the current one; a general current template is
// parsed once.
TEST_F(WorksheetThreadTest, MiniReportParsesTheGeneralTemplateFirst)
{
    Save(9790301, 4.5F, 0);
    Assign("GENERAL", "Comment", "abc");
    Assign("CURRENT", "Comment", "abc");
    OpenTemplates({MakeTemplate("GENERAL", 1, 1, kWalkRoot), MakeTemplate("CURRENT", 3, 1, kWalkRoot)}, "CURRENT");
    m_pManager->SetMiniRptFlag(true);
    report_dump::ExpectGolden(RunThread(), "report/walk/mini-general-first.txt");

    m_pObserver->Clear();
    m_pManager->SetCurReportTemplate("GENERAL");
    const std::string str_general = RunThread();
    size_t n_tree_ends = 0;
    for (size_t n = str_general.find(kMeasEnd); n != std::string::npos; n = str_general.find(kMeasEnd, n + 1))
        ++n_tree_ends;
    EXPECT_EQ(n_tree_ends, 1U);
}

// The IVF history parse leaves its end node to the pack.
TEST_F(WorksheetThreadTest, IVFHistoryParseSendsNoEndNode)
{
    Save(9790301, 4.5F, 0);
    Open(MakeTemplate("IVFReportTemplate", 1, 1, kWalkRoot));
    m_pManager->SetIVFHistRptFlag(true);
    const std::string str_stream = RunThread();
    EXPECT_EQ(str_stream.rfind(kStartMarker, 0), 0U);
    EXPECT_EQ(str_stream.find(kEndMarker), std::string::npos);
    EXPECT_NE(str_stream.find(kMeasEnd), std::string::npos);
    // The pack sends the diagnosis of the history report itself.
    EXPECT_EQ(str_stream.find("id=8056 "), std::string::npos);
}

// A stop raised while the observer holds the walk on a node: the rest of
// that study and of the studies around it is skipped, the end of the
// measurement tree and the end marker still come.
TEST_F(WorksheetThreadTest, StopFlagEndsTheWalkBetweenChildren)
{
    Save(9790301, 4.5F, 0);
    Save(9790302, 2.5F, 0);
    Save(9790320, 1.5F, 0, "Loc=Left");
    Save(9790351, 3.0F, 0);
    Open(MakeTemplate("WALK", 1, 1, kWalkRoot));
    // Start marker, root, liver study, length: held on the length. The
    // study's items finish; the root's next child is not visited.
    m_pObserver->HoldAt(4);
    std::unique_ptr<UWorksheetDataCollectThread> p_thread(MakeThread());
    ASSERT_TRUE(p_thread->Start("UParseReportTemplate", 0));
    m_pObserver->WaitUntilHeld();
    m_pManager->SetDataThreadStopFlag(true);
    m_pObserver->Release();
    ASSERT_EQ(p_thread->End(), 0);
    report_dump::ExpectGolden(m_pObserver->Stream(), "report/walk/stopped.txt");
}

// Deleting the thread object while the walk is held: the deletion waits
// for the walk, which still sends its end node.
TEST_F(WorksheetThreadTest, DeletingARunningThreadWaitsForItsEndNode)
{
    Save(9790301, 4.5F, 0);
    Open(MakeTemplate("WALK", 1, 1, kWalkRoot));
    m_pObserver->HoldAt(2);
    UWorksheetDataCollectThread* p_thread = MakeThread();
    ASSERT_TRUE(p_thread->Start("UParseReportTemplate", 0));
    m_pObserver->WaitUntilHeld();
    std::atomic<bool> b_end_seen_at_return{false};
    std::thread deleter([&] {
        delete p_thread;
        b_end_seen_at_return = m_pObserver->Stream().find(kEndMarker) != std::string::npos;
    });
    m_pObserver->Release();
    deleter.join();
    EXPECT_TRUE(b_end_seen_at_return);
}
