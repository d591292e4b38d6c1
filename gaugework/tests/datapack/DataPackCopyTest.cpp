// The report data pack's copy of the live store, the worksheet walk over
// that copy, the copy's failures and the modules that build nothing.

#include "DataPackSupport.h"
#include "UMeasDBTransfer.h"
#include "UMeasReportDataForApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
using datapack_test::kEndMarker;
using datapack_test::kStartMarker;
using report_walk_test::kWalkRoot;
using reportmgr_test::MakeTemplate;

class DataPackCopyTest : public datapack_test::DataPackFixture
{
protected:
    // The live store written to a file of its own by the store's interface.
    std::string LiveRows()
    {
        const std::string str_live = m_folder.File("live.db");
        std::filesystem::remove(str_live);
        EXPECT_TRUE(UMeasDBTransfer::SaveMeasData(m_pLive, str_live.c_str()));
        return AllRows(str_live);
    }
};
} // namespace

// The walk runs on the worksheet thread over the copy, framed by the
// markers; the copy holds the rows of the live store, and a second build
// after a change copies the changed store.
TEST_F(DataPackCopyTest, WorksheetWalkRunsOverACopyOfTheLiveStore)
{
    Save(9790301, 4.5F, 0);
    Open(MakeTemplate("WALK", 1, 1, kWalkRoot));
    const std::string str_stream = Build();
    const std::vector<std::string> vec_threads = m_pObserver->Threads();
    m_pObserver->Clear();
    MakeParser()->Parse(m_pManager->GetCurReportTemplate(), true);
    EXPECT_EQ(str_stream, kStartMarker + m_pObserver->Stream() + kEndMarker);
    EXPECT_NE(str_stream.find("id=9790301"), std::string::npos);
    EXPECT_EQ(vec_threads, std::vector<std::string>(vec_threads.size(), "worker"));

    const std::string str_first = AllRows(m_strCopy);
    EXPECT_NE(str_first.find("9790301"), std::string::npos);
    EXPECT_EQ(str_first, LiveRows());

    Save(9790302, 7.25F, 0);
    Open(MakeTemplate("WALK", 1, 1, kWalkRoot));
    m_pObserver->Clear();
    const std::string str_second_stream = Build();
    EXPECT_NE(str_second_stream.find("id=9790302"), std::string::npos);
    const std::string str_second = AllRows(m_strCopy);
    EXPECT_NE(str_second, str_first);
    EXPECT_EQ(str_second, LiveRows());
}

// Whatever stops the copy, the program gets the two markers with nothing
// between and a log line says why.
TEST_F(DataPackCopyTest, CopyFailureSendsOnlyTheMarkersAndLogs)
{
    struct Case
    {
        const char* szName;
        int nKind;
    };
    const Case cases[] = {{"missing key", 0}, {"path inside a file", 1}, {"damaged file", 2}};
    Save(9790301, 4.5F, 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        if (c.nKind == 0)
            BindConfig(nullptr);
        if (c.nKind == 1)
        {
            const std::string str_file = m_folder.File("plain-file");
            std::ofstream(str_file) << "not a folder";
            BindConfig((str_file + "/copy.db").c_str());
        }
        if (c.nKind == 2)
        {
            const std::string str_damaged = m_folder.File("damaged.db");
            std::ofstream(str_damaged, std::ios::binary) << std::string(4096, '\x5a');
            BindConfig(str_damaged.c_str());
        }
        Open(MakeTemplate("WALK", 1, 1, kWalkRoot));
        m_pObserver->Clear();
        ScopedCaptureLog log;
        EXPECT_EQ(Build(), std::string(kStartMarker) + kEndMarker);
        bool b_logged = false;
        for (const CapturedLine& line : log.LinesOf("application.meas.report.template.parse"))
            b_logged = b_logged || line.text.find("report store copy failed") != std::string::npos;
        EXPECT_TRUE(b_logged);
    }
}

// Module 9 and modules outside 1 to 11 build no data: the diagnosis and the
// end node, on the calling thread.
TEST_F(DataPackCopyTest, ModulesWithoutDataSendDiagnosisAndEnd)
{
    Save(9790301, 4.5F, 0);
    for (int32_t n_module : {9, 0, 12})
    {
        SCOPED_TRACE(n_module);
        Open(MakeTemplate("WALK", 1, 1, kWalkRoot));
        m_pManager->SetCurDisplayReport(n_module);
        m_pObserver->Clear();
        report_dump::ExpectGolden(Build(), "report/datapack/no-data-module.txt");
        EXPECT_EQ(m_pObserver->Threads(), std::vector<std::string>(2, "main"));
        EXPECT_FALSE(std::filesystem::exists(m_strCopy));
    }
}

// The worksheet modules walk the copy on the worksheet thread; the
// elastography modes 5 and 6 walk it in their modes.
TEST_F(DataPackCopyTest, WorksheetModulesStreamFromTheWorksheetThread)
{
    struct Case
    {
        int32_t nModule;
        const char* szGolden;
    };
    const Case cases[] = {{1, "report/datapack/worksheet-module1.txt"},
                          {5, "report/datapack/worksheet-module5.txt"},
                          {6, "report/datapack/worksheet-module6.txt"}};
    Save(9790301, 4.5F, 0);
    Save(9790351, 2.25F, 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nModule);
        Open(MakeTemplate("WALK", 1, 1, kWalkRoot));
        m_pManager->SetCurDisplayReport(c.nModule);
        m_pObserver->Clear();
        report_dump::ExpectGolden(Build(), c.szGolden);
        const std::vector<std::string> vec_threads = m_pObserver->Threads();
        EXPECT_EQ(vec_threads, std::vector<std::string>(vec_threads.size(), "worker"));
    }
}

// Through the program's interface: each start replaces the pack, a stop
// reaches the running walk, and deleting the owner waits for it.
TEST_F(DataPackCopyTest, ProgramInterfaceStartsAndStopsThePack)
{
    Save(9790301, 4.5F, 0);
    Open(MakeTemplate("WALK", 1, 1, kWalkRoot));
    m_pObserver->Clear();
    {
        UMeasReportDataForApp owner(m_pManager.get());
        owner.StartParseReportTemplate();
        owner.StartParseReportTemplate();
    }
    const std::string str_stream = m_pObserver->Stream();
    EXPECT_EQ(str_stream.rfind(kStartMarker), str_stream.find(kStartMarker, 1));
    EXPECT_EQ(str_stream.substr(str_stream.size() - std::string(kEndMarker).size()), kEndMarker);

    m_pObserver->Clear();
    m_pObserver->HoldAt(1);
    {
        UMeasReportDataForApp owner(m_pManager.get());
        owner.StartParseReportTemplate();
        m_pObserver->WaitUntilHeld();
        owner.EndMeasDataThread();
        EXPECT_TRUE(m_pManager->GetDataThreadStopFlag());
        m_pObserver->Release();
    }
    EXPECT_EQ(m_pObserver->Stream().find("id=9790301"), std::string::npos);
}
