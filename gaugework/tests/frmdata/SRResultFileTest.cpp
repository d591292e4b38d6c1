// The super-resolution result file: saving and loading the measurements
// of a loop through object 2497, the file it leaves, and a save killed on
// its way.

#include "FrmScreenFixture.h"
#include "KilledChild.h"
#include "RunProgram.h"
#include "UAppXMLFileHandler.h"
#include "USRVaveMeasResultSaveTool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace
{
using frm_test::PublishedIds;
using Request = USRVaveMeasResultSaveTool::Request;

// The tool under test is the real one, while the screen around it is made of the fixture's
// recorders, so a test reads the tool's work from recorded messages and from the folder m_files.
// The members are built in the order written and destroyed in reverse: the settings guard exists
// before the tool and outlasts it.
class SRResultFileTest : public frm_test::FrmScreenFixture
{
protected:
    // The tool's answer: whether the file was written or read.
    long long SendToTool(int n_message, const std::string& str_path, int32_t n_type = 1)
    {
        // The request lives on this stack frame and travels as a bare address in the last
        // parameter. That holds because the message is synchronous: the tool is done with it
        // before this function returns.
        Request request{str_path, n_type};
        UObject sender(nullptr, 0);
        return sender.SendSyncMessage(USRVaveMeasResultSaveTool::s_nObjectId, n_message, 0,
                               static_cast<long long>(reinterpret_cast<intptr_t>(&request)));
    }
    // Forgets what was recorded but keeps the hooks, so the fakes still answer in the second half
    // of a round trip. m_vecOnScreen is not touched either; a test that wants an empty screen
    // clears it itself.
    void ClearRecords()
    {
        for (meas_test::MeasRecorder* p : {static_cast<meas_test::MeasRecorder*>(m_pLayer.get()),
                                           static_cast<meas_test::MeasRecorder*>(m_pManager.get()),
                                           static_cast<meas_test::MeasRecorder*>(m_pView.get()),
                                           static_cast<meas_test::MeasRecorder*>(m_pBreast.get())})
            p->vecMessages.clear();
        m_published.vecMessages.clear();
        m_vecRebuilt.clear();
    }

    frm_test::SettingsHoldersGuard m_holders;
    std::unique_ptr<USRVaveMeasResultSaveTool> m_pTool = std::make_unique<USRVaveMeasResultSaveTool>();
    TempFolder m_files;
};

TEST_F(SRResultFileTest, SaveThenLoadThroughTheToolRebuildsTheMeasurementsAndTheSettings)
{
    m_pLayer->mapHooks[26340] = [](UMessage* msg) { msg->Result = 1; };
    m_pView->mapHooks[26341] = [](UMessage* msg) { msg->Result = 1; };
    m_pView->mapHooks[26342] = [](UMessage* msg) { msg->Result = 0x0A0B0C; };
    m_pView->mapHooks[26343] = [](UMessage* msg) { msg->Result = 1; };
    Add(2, 7001);
    Add(5, 7005);
    const std::string path = m_files.File("loop1.SRCER");
    // Saved as 1 and set back to 0 before the load, so the 1 expected at the end must have come
    // from the file.
    UMeasParamMng::GetInstance()->SetPWScope(1);
    EXPECT_EQ(SendToTool(USRVaveMeasResultSaveTool::s_nMsgSave, path), 1);
    ASSERT_TRUE(std::filesystem::exists(path));
    struct stat st{};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The mask drops the file-type bits that st_mode also holds. What remains must be read and
    // write for the owner and nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::string output;
    // With --noout xmllint parses the file without printing it, so exit code 0 says the XML is
    // well formed. The program must be installed where the test runs.
    EXPECT_EQ(RunProgram({"xmllint", "--noout", path}, output), 0) << output;
    EXPECT_EQ(PublishedIds(m_published), (std::vector<int32_t>{5578, 5490, 5579}));

    ClearRecords();
    m_vecOnScreen.clear();
    UMeasParamMng::GetInstance()->SetPWScope(0);
    SendToTool(USRVaveMeasResultSaveTool::s_nMsgLoad, path);
    EXPECT_EQ(m_vecRebuilt, (std::vector<int32_t>{7001, 7005}));
    EXPECT_EQ(m_pView->Of(26342), (std::vector<meas_test::RecordedMessage>{{26342, 1, 0x0A0B0C}}));
    EXPECT_EQ(m_pView->Of(26343), (std::vector<meas_test::RecordedMessage>{{26343, 1, 1}}));
    EXPECT_EQ(UMeasParamMng::GetInstance()->GetPWScope(), 1);
    const std::vector<int32_t> published = PublishedIds(m_published);
    EXPECT_EQ(published, (std::vector<int32_t>{5426, 5446, 5445, 5580, 5444, 5581}));
}

TEST_F(SRResultFileTest, AFileWithMeasurementsButNoResultViewLoadsDefaultsAndRebuilds)
{
    Add(2, 7001);
    const std::string path = m_files.File("noview.SRCER");
    SendToTool(USRVaveMeasResultSaveTool::s_nMsgSave, path);
    ASSERT_TRUE(std::filesystem::exists(path));
    ClearRecords();
    // The opposite of the default, so a load that skipped the setting would leave 1 and fail
    // below.
    UMeasParamMng::GetInstance()->SetPWScope(1);
    SendToTool(USRVaveMeasResultSaveTool::s_nMsgLoad, path);
    EXPECT_EQ(m_vecRebuilt, (std::vector<int32_t>{7001}));
    // The settings of a new record were applied.
    EXPECT_EQ(UMeasParamMng::GetInstance()->GetPWScope(), 0);
    EXPECT_EQ(m_pView->Of(26342), (std::vector<meas_test::RecordedMessage>{{26342, 1, 0}}));
}

// A path too long for a file name, none, or one in a folder that is not
// there: the measurements are still collected, nothing is written, and the
// answer says so.
TEST_F(SRResultFileTest, APathWithoutAFileWritesNothingButStillCollects)
{
    Add(2, 7001);
    // 300 characters exceed the 255 bytes that common Linux file systems allow for one name, while
    // the folder itself exists.
    const std::string too_long = m_files.File(std::string(300, 'x'));
    for (const std::string& path : {std::string(), too_long, m_files.File("gone/loop1.SRCER")})
    {
        ClearRecords();
        EXPECT_EQ(SendToTool(USRVaveMeasResultSaveTool::s_nMsgSave, path), 0) << path;
        EXPECT_EQ(m_pManager->Of(26157).size(), 1u);
        EXPECT_EQ(PublishedIds(m_published), (std::vector<int32_t>{5578, 5490, 5579}));
    }
    // Temporary files count as well: a failed save may not leave a half-made one behind.
    EXPECT_TRUE(std::filesystem::is_empty(m_files.Path()));

    // Loading with no file reads nothing and rebuilds nothing.
    ClearRecords();
    SendToTool(USRVaveMeasResultSaveTool::s_nMsgLoad, m_files.File("missing.SRCER"));
    EXPECT_TRUE(m_vecRebuilt.empty());
    EXPECT_EQ(m_pLayer->Of(26321).size(), 1u);
}

TEST_F(SRResultFileTest, OtherMessagesChangeNothingAndTheToolLeavesItsSubscriptions)
{
    Add(2, 7001);
    const std::string path = m_files.File("x.SRCER");
    // 5578 is among the ids published during a save, so the tool must not take it for a request
    // when it comes in from outside.
    for (const int n_message : {26687, 26690, 5578})
        SendToTool(n_message, path);
    EXPECT_TRUE(std::filesystem::is_empty(m_files.Path()));
    EXPECT_TRUE(m_pManager->vecMessages.empty());

    // Published, the save reaches the tool through its subscription, and
    // no longer once the tool is gone.
    UObject sender(nullptr, 0);
    Request request{path, 1};
    // No target id is named here, unlike in SendToTool, so the message can reach the tool by
    // subscription alone.
    const auto publish = [&] {
        sender.PublishMessage(USRVaveMeasResultSaveTool::s_nMsgSave, 0,
                              static_cast<long long>(reinterpret_cast<intptr_t>(&request)));
    };
    m_pTool.reset();
    publish();
    EXPECT_TRUE(std::filesystem::is_empty(m_files.Path()));
    m_pTool = std::make_unique<USRVaveMeasResultSaveTool>();
    publish();
    EXPECT_TRUE(std::filesystem::exists(path));
    // One collection in all: the publish without a tool added none, and the new tool is subscribed
    // once, not twice.
    EXPECT_EQ(m_pManager->Of(26157).size(), 1u);
}

// Compares parsed listings, not bytes. The old file holds one measurement and the new one 301, and
// a save over the old file is killed after growing delays; whatever the moment, the path must hold
// one of the two.
TEST_F(SRResultFileTest, AKilledSaveLeavesTheOldFileOrTheNewOneWhole)
{
    m_pLayer->mapHooks[26340] = [](UMessage* msg) { msg->Result = 1; };
    const std::string path = m_files.File("big.SRCER");
    Add(1, 7001);
    SendToTool(USRVaveMeasResultSaveTool::s_nMsgSave, path);
    UGroupParaNode old_tree;
    ASSERT_TRUE(UAppXMLFileHandler().Read(path.c_str(), old_tree));
    const std::vector<std::string> old_list = frm_test::Listing(old_tree);
    for (int i = 0; i < 300; ++i)
        Add(2 + i, 7005);
    const std::string old_copy = m_files.File("old.copy");
    std::filesystem::copy_file(path, old_copy);
    std::vector<std::string> new_list;
    {
        // The expected new content goes to another path, so it is known before the kills begin and
        // the file under test still holds the old one.
        const std::string probe = m_files.File("probe.SRCER");
        SendToTool(USRVaveMeasResultSaveTool::s_nMsgSave, probe);
        UGroupParaNode new_tree;
        ASSERT_TRUE(UAppXMLFileHandler().Read(probe.c_str(), new_tree));
        new_list = frm_test::Listing(new_tree);
    }
    // If both listings were equal, the final check could not tell a finished save from one that
    // did nothing.
    ASSERT_NE(old_list, new_list);
    // The values run 1000, 4000, 16000 and so on up to 1,048,576,000, the last one below 2^30,
    // which makes eleven rounds.
    for (long spin = 1000; spin < (1L << 30); spin *= 4)
    {
        // Puts the old file back for each round; after a save that got through, later rounds would
        // otherwise start from the new one.
        std::filesystem::copy_file(old_copy, path, std::filesystem::copy_options::overwrite_existing);
        kill_test::RunAndKill({}, [&] {
            SendToTool(USRVaveMeasResultSaveTool::s_nMsgSave, path);
            return true;
        }, 1, spin);
        UGroupParaNode back;
        ASSERT_TRUE(UAppXMLFileHandler().Read(path.c_str(), back)) << spin;
        const std::vector<std::string> list = frm_test::Listing(back);
        EXPECT_TRUE(list == old_list || list == new_list) << spin;
    }
}
} // namespace
