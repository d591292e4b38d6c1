#include "KernelTestSupport.h"
#include "PresetTestRecords.h"
#include "PresetTestService.h"
#include "SqliteFileTestSupport.h"
#include "UPresetDataReader.h"
#include "UPresetDataSaver.h"
#include "UPresetGetServiceMsg.h"
#include "UPresetIPTransferStruct.h"
#include "UPresetLoadDataMsg.h"
#include "UPresetUpdateDataMsg.h"
#include "UQueryExpression.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kServiceId = 4101;

const UTableFieldDef kOneColumn[] = {{"Id", DB_INT, false, 0, nullptr, 0.0f, false, false}};
const UTableDef kProbe = {"Probe", kOneColumn, 1, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0};
const UTableDef kProbeTwin = {"Probe", kOneColumn, 1,       nullptr, 0,       nullptr, nullptr,
                              nullptr, 0,          nullptr, nullptr, nullptr, 0};
const UTableDef kExamMode = {"ExamMode", kOneColumn, 1,       nullptr, 0,       nullptr, nullptr,
                             nullptr,    0,          nullptr, nullptr, nullptr, 0};

// A service that counts its reads and can answer the load message its own
// way.
class CountingService : public PresetTestService
{
public:
    using PresetTestService::PresetTestService;
    bool LoadPresetData(UPresetDataReader* p_reader, UQueryExpression* p_condition) override
    {
        ++m_nLoads;
        return PresetTestService::LoadPresetData(p_reader, p_condition);
    }
    bool AnswerFalse(UPresetMsg*) { return false; }
    bool AnswerTrue(UPresetMsg*) { return true; }
    int m_nLoads = 0;
};

// A saver whose batch fails after it has written a row.
class FailingSaver : public UPresetDataSaver
{
public:
    bool Save(UDBSession* p_session) override
    {
        return UPresetDataSaver::Save(p_session) && false;
    }
};

class PresetServiceTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        m_strFile = m_Folder.File("Test.db");
        SqliteCli(m_strFile, std::string(kCreatePresetItem) + "INSERT INTO PresetItem VALUES('EM1',1,'a');");
        m_pService = std::make_unique<CountingService>(nullptr, kServiceId);
        ASSERT_TRUE(m_pService->OpenSession(m_strFile));
    }
    void TearDown() override
    {
        m_pService.reset();
        MainTaskTest::TearDown();
    }

    long long Send(int message, UPresetMsg* record)
    {
        UObject sender;
        return sender.SendSyncMessage(kServiceId, message, 0, reinterpret_cast<long long>(record));
    }
    std::string Rows()
    {
        m_pService->CloseSession();
        return SqliteCli(m_strFile, "SELECT ExamModeID, ProbeIndex, Name FROM PresetItem ORDER BY rowid;");
    }

    TempFolder m_Folder;
    std::string m_strFile;
    std::unique_ptr<CountingService> m_pService;
};
} // namespace

TEST_F(PresetServiceTest, LoadMessageReadsThroughTheService)
{
    PresetItem prototype;
    UPresetDataReader reader(&prototype);
    UPresetLoadDataMsg load;
    load.m_pReader = &reader;
    EXPECT_EQ(Send(PRESET_MSG_LOAD_DATA, &load), 1);
    EXPECT_TRUE(load.IsHandled());
    ASSERT_EQ(reader.Size(), 1);
    EXPECT_EQ(static_cast<PresetItem*>(*reader)->m_Data.strName, "a");

    // A condition that selects nothing answers false and clears the bit.
    UPresetDataReader none(&prototype);
    UQueryExpression nothing;
    nothing.And(UQueryExpression::EqualExp("Name", std::string("zz")));
    load.m_pReader = &none;
    load.m_pCondition = &nothing;
    EXPECT_EQ(Send(PRESET_MSG_LOAD_DATA, &load), 0);
    EXPECT_FALSE(load.IsHandled());
}

TEST_F(PresetServiceTest, MissingOrWrongRecordsAnswerZeroWithoutReading)
{
    EXPECT_EQ(Send(PRESET_MSG_LOAD_DATA, nullptr), 0);
    EXPECT_EQ(Send(PRESET_MSG_UPDATE_DATA, nullptr), 0);
    EXPECT_EQ(m_pService->m_nLoads, 0);

    // A record of another kind under the load id is refused, not misread.
    UPresetGetServiceMsg other;
    other.m_nStatus = UPresetMsg::s_nHandledBit | 1;
    EXPECT_EQ(Send(PRESET_MSG_LOAD_DATA, &other), 0);
    EXPECT_EQ(other.m_nStatus, 1);
    EXPECT_EQ(m_pService->m_nLoads, 0);
}

TEST_F(PresetServiceTest, UnmappedMessageLeavesTheRecordAlone)
{
    UPresetLoadDataMsg load;
    load.m_nStatus = UPresetMsg::s_nHandledBit | 5;
    EXPECT_EQ(Send(PRESET_MSG_GET_SERVICE, &load), 0);
    EXPECT_EQ(load.m_nStatus, UPresetMsg::s_nHandledBit | 5);
}

TEST_F(PresetServiceTest, LaterHandlerReplacesTheEarlierOne)
{
    UPresetLoadDataMsg load;
    m_pService->AddMsgHandler(PRESET_MSG_LOAD_DATA, &CountingService::AnswerTrue);
    EXPECT_EQ(Send(PRESET_MSG_LOAD_DATA, &load), 1);
    EXPECT_EQ(m_pService->m_nLoads, 0);

    // A false answer clears a handled bit the sender had set, and keeps the
    // result code.
    m_pService->AddMsgHandler(PRESET_MSG_LOAD_DATA, &CountingService::AnswerFalse);
    load.m_nStatus = UPresetMsg::s_nHandledBit | 1;
    EXPECT_EQ(Send(PRESET_MSG_LOAD_DATA, &load), 0);
    EXPECT_EQ(load.m_nStatus, 1);

    // An empty handler answers false.
    m_pService->AddMsgHandler(PRESET_MSG_LOAD_DATA, UPresetMsgHandler());
    load.m_nStatus = UPresetMsg::s_nHandledBit;
    EXPECT_EQ(Send(PRESET_MSG_LOAD_DATA, &load), 0);
    EXPECT_FALSE(load.IsHandled());
}

TEST_F(PresetServiceTest, HandlerWithoutServiceAnswersFalse)
{
    UPresetMsg record;
    record.m_nStatus = UPresetMsg::s_nHandledBit;
    const UPresetMsgHandler handler(&CountingService::AnswerTrue);
    EXPECT_FALSE(handler.HandleMsg(nullptr, &record));
    EXPECT_FALSE(record.IsHandled());
    EXPECT_TRUE(handler.HandleMsg(m_pService.get(), nullptr));
}

TEST_F(PresetServiceTest, UpdateMessageReplacesTheTableInOneTransaction)
{
    PresetItem x("EM2", 2, "x");
    PresetItem y("EM3", 3, "y");
    UPresetDataSaver saver;
    saver.Update(&x);
    saver.Update(&y);
    UPresetUpdateDataMsg update;
    update.m_pSaver = &saver;
    EXPECT_EQ(Send(PRESET_MSG_UPDATE_DATA, &update), 1);
    EXPECT_TRUE(update.IsHandled());
    EXPECT_EQ(Rows(), "EM2|2|x\nEM3|3|y\n");
}

TEST_F(PresetServiceTest, FailedSaverLeavesTheDatabaseUnchanged)
{
    PresetItem x("EM2", 2, "x");
    FailingSaver saver;
    saver.Update(&x);
    EXPECT_FALSE(m_pService->UpdatePresetData(&saver));
    EXPECT_FALSE(m_pService->UpdatePresetData(static_cast<UPresetDataSaver*>(nullptr)));
    EXPECT_EQ(Rows(), "EM1|1|a\n");
    EXPECT_FALSE(m_pService->UpdatePresetData(&saver)) << "no session";
    PresetItem prototype;
    UPresetDataReader reader(&prototype);
    EXPECT_FALSE(m_pService->LoadPresetData(&reader, nullptr));
    EXPECT_FALSE(m_pService->LoadPresetData(nullptr, nullptr));
}

TEST_F(PresetServiceTest, SingleRecordWritesCommitOrRollBack)
{
    // Update writes into the row the condition selects.
    PresetItem changed("EM1", 1, "changed");
    UQueryExpression first;
    first.And(UQueryExpression::EqualExp("Name", std::string("a")));
    EXPECT_TRUE(m_pService->UpdatePresetData(&changed, &first));
    // No row matches: a never-read record becomes a new row.
    PresetItem added("EM5", 5, "added");
    UQueryExpression none;
    none.And(UQueryExpression::EqualExp("Name", std::string("none")));
    EXPECT_TRUE(m_pService->UpdatePresetData(&added, &none));
    PresetItem saved("EM6", 6, "saved");
    EXPECT_TRUE(m_pService->SavePresetData(&saved));
    EXPECT_FALSE(m_pService->SavePresetData(nullptr));
    EXPECT_FALSE(m_pService->UpdatePresetData(static_cast<UPersistObject*>(nullptr), &first));
    EXPECT_EQ(Rows(), "EM1|1|changed\nEM5|5|added\nEM6|6|saved\n");
    EXPECT_FALSE(m_pService->SavePresetData(&saved)) << "no session";
}

TEST_F(PresetServiceTest, TableRegistryKeepsTheFirstOfAName)
{
    CountingService& s = *m_pService;
    s.AddTableDef(&kProbe);
    s.AddTableDef(&kProbe, 7);
    s.AddTableDef(&kProbeTwin, 8);
    s.AddTableDef(nullptr);
    s.AddTableDef(&kExamMode, 10002);
    ASSERT_EQ(s.GetTableDefs().size(), 2U);
    EXPECT_EQ(s.GetTableDef("Probe")->GetTable(), &kProbe);
    EXPECT_EQ(s.GetTableDef("Probe")->GetVersion(), 10000);
    EXPECT_EQ(s.GetTableDef("ExamMode")->GetVersion(), 10002);
    EXPECT_EQ(s.GetTableDef("probe"), nullptr);

    s.AddTableInstruct("Probe", PRESET_INSTRUCT_PROBE, "Id");
    s.AddTableInstruct("Nowhere", PRESET_INSTRUCT_SCENE, "Name");
    s.AddTableInstruct("ExamMode", PRESET_INSTRUCT_KEY_LIST, std::vector<std::string>{"Id"});
    s.AddTableInstruct("ExamMode", PRESET_INSTRUCT_EXAM_MODE, "Id",
                       {UPresetAssioTableInstruct("Id", &kProbe, "Id", nullptr)});
    EXPECT_TRUE(s.IsRelatedInstruct(PRESET_INSTRUCT_PROBE));
    EXPECT_TRUE(s.IsRelatedInstruct(PRESET_INSTRUCT_KEY_LIST));
    EXPECT_TRUE(s.IsRelatedInstruct(PRESET_INSTRUCT_EXAM_MODE));
    EXPECT_FALSE(s.IsRelatedInstruct(PRESET_INSTRUCT_SCENE));
    EXPECT_EQ(s.GetTableDef("ExamMode")->GetInstruct(PRESET_INSTRUCT_EXAM_MODE)->GetAssioInstruct().size(), 1U);

    s.SetTableVersion("Probe", 10005);
    s.SetTableVersion("Nowhere", 1);
    EXPECT_EQ(s.GetTableDef("Probe")->GetVersion(), 10005);
}

TEST_F(PresetServiceTest, FreshServiceStateAndDefaultOperations)
{
    CountingService s(nullptr, kServiceId + 1, "ExamMode", 0x104);
    EXPECT_EQ(s.GetTitle(), "ExamMode");
    EXPECT_EQ(s.GetType(), 0x104);
    EXPECT_EQ(s.GetCode(), 0);
    EXPECT_EQ(s.GetCurVersion(), 0);
    EXPECT_EQ(s.GetPreVersion(), 0);
    EXPECT_FALSE(s.IsSupportRegionPreset());
    EXPECT_FALSE(s.IsRegionOperation());
    EXPECT_TRUE(s.GetRegionNameList().empty());
    EXPECT_TRUE(s.GetCurRegionName().empty());
    s.SetType(1);
    s.SetCode(9);
    s.SetCurRegionName("Asia");
    s.SetRegionOperationStatus(true);
    EXPECT_EQ(s.GetType(), 1);
    EXPECT_EQ(s.GetCode(), 9);
    EXPECT_EQ(s.GetCurRegionName(), "Asia");
    EXPECT_TRUE(s.IsRegionOperation());

    UPresetIPTransferStruct ip;
    EXPECT_EQ(ip.guidExamMode, UGUID(0));
    EXPECT_TRUE(s.CopyIP(ip));
    std::string id = "kept";
    EXPECT_TRUE(s.NewIP(id, "caption", 1, UGUID(0)));
    EXPECT_EQ(id, "kept");
    EXPECT_FALSE(s.IsIgnored());
    EXPECT_EQ(s.GetServiceSize(), 1U);
    EXPECT_TRUE(s.NotifyPresetDataChanged());
    EXPECT_EQ(UObject::GetDestObj(kServiceId + 1), &s);
}
