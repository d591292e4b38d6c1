// The programs' measurement utilities: number texts at their bounds, the
// coding of function-key ids with the region of the current panel page or
// exam mode, the obstetric template check and the function-key names
// against a fake preset service (object 2478), and the conversion of a
// network exam's store file.

#include "../datamanage/MeasStoreFileSupport.h"
#include "FakeMeasImgInterface.h"
#include "FileTestSupport.h"
#include "MeasDefFixture.h"
#include "ScopedAssertRecorder.h"
#include "UFsObj.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasNetExamReceiver.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasUtility4App.h"
#include "UMessage.h"
#include "UObject.h"
#include "UReportTemplate.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

struct UMeasUtility4AppTestAccess
{
    static int32_t GetAppRegionByIndex(int32_t n_index) { return UMeasUtility4App::GetAppRegionByIndex(n_index); }
};

namespace
{
using Utility = UMeasUtility4App;

// The two region indexes are process-wide: unset while a test starts and
// after it.
class ScopedRegionIndexes
{
public:
    ScopedRegionIndexes() { Reset(); }
    ~ScopedRegionIndexes() { Reset(); }
    ScopedRegionIndexes(const ScopedRegionIndexes&) = delete;
    ScopedRegionIndexes& operator=(const ScopedRegionIndexes&) = delete;

private:
    static void Reset()
    {
        Utility::m_nCurPanelPageAppRegionId = -1;
        Utility::m_nCurExamModeAppRegionId = -1;
    }
};

// The host's region of exam modes: 4 for the one mode it knows, 0 else.
class RegionAccessor : public UMeasPresetInfoAccessor
{
public:
    explicit RegionAccessor(const UGUID& mode) : m_Mode(mode) {}
    int32_t GetAppRegion(const UGUID& mode) override { return mode == m_Mode ? 4 : 0; }

private:
    UGUID m_Mode;
};

// The preset service: a copy of the template with the header type its id
// names ("type-7" and so on), null for other ids; the function keys.
class FakePresetService : public UObject
{
public:
    FakePresetService() : UObject(nullptr, 2478) {}
    std::vector<std::string> vecAsked;
    int nCopies = 0;

    void HandleSyncMessage(UMessage* p_msg) override
    {
        if (p_msg->Message == 26398)
        {
            const std::string str_id = reinterpret_cast<const char*>(static_cast<intptr_t>(p_msg->LParam));
            vecAsked.push_back(str_id);
            if (str_id.rfind("type-", 0) != 0)
                return;
            auto* p_template = new UReportTemplate();
            p_template->SetPatInfoHeaderType(std::stoi(str_id.substr(5)));
            ++nCopies;
            p_msg->Result = reinterpret_cast<intptr_t>(p_template);
        }
        else if (p_msg->Message == 26411)
        {
            auto* p_map = reinterpret_cast<std::map<int32_t, std::string>*>(static_cast<intptr_t>(p_msg->LParam));
            (*p_map)[1000005] = "Dist";
            (*p_map)[1000838] = "BPD";
        }
    }
};

class AppUtilityTest : public meas_test::MeasDefFixture
{
protected:
    ScopedRegionIndexes m_regions;
    ScopedAssertRecorder m_asserts;
};
} // namespace

TEST_F(AppUtilityTest, NumberTextsInsideTheirBounds)
{
    const struct
    {
        int32_t nValue;
        const char* szText;
    } cases[] = {{0, "0"},
                 {-99999999, "-99999999"},
                 {-100000000, ""},
                 {999999999, "999999999"},
                 {1000000000, ""},
                 {INT_MIN, ""},
                 {INT_MAX, ""},
                 {-7, "-7"}};
    for (const auto& c : cases)
    {
        std::string str_text = "old";
        Utility::Int2String(c.nValue, str_text);
        EXPECT_EQ(str_text, c.szText) << c.nValue;
    }
}

TEST_F(AppUtilityTest, RegionTableByIndex)
{
    const int32_t expected[] = {9, 2, 5, 7, 6, 3, 8, 4, 16, 17};
    for (int32_t i = 0; i < 10; ++i)
        EXPECT_EQ(UMeasUtility4AppTestAccess::GetAppRegionByIndex(i), expected[i]) << i;
    for (int32_t n_outside : {-1, 10, 100})
        EXPECT_EQ(UMeasUtility4AppTestAccess::GetAppRegionByIndex(n_outside), 0) << n_outside;
}

TEST_F(AppUtilityTest, SettingTheIndexes)
{
    Utility::SetCurTopPanelPageAppRegionId(3, false);
    EXPECT_EQ(Utility::GetCurTopPanelPageAppRegionId(false), 3);
    EXPECT_EQ(Utility::GetCurTopPanelPageAppRegionId(true), -1);
    Utility::SetCurTopPanelPageAppRegionId(5, true);
    EXPECT_EQ(Utility::GetCurTopPanelPageAppRegionId(false), 5);
    EXPECT_EQ(Utility::GetCurTopPanelPageAppRegionId(true), 5);
}

TEST_F(AppUtilityTest, FunctionIdsCodedWithThePanelPageRegion)
{
    Utility::SetCurTopPanelPageAppRegionId(1, false); // cardiac, region 2
    const struct
    {
        int32_t nPlain;
        int32_t nCoded;
    } cases[] = {{1000005, 0x20005}, {1000000, 0x20000}, {1065535, 0x2FFFF},
                 // Only the low 16 bits of the number survive.
                 {1000000 + 65536 + 7, 0x20007}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(Utility::CodeFuncId(c.nPlain, false, true), c.nCoded) << c.nPlain;
        EXPECT_EQ(Utility::CodeFuncId(c.nPlain, true, false), c.nPlain - 1000000) << c.nPlain;
        EXPECT_EQ(Utility::CodeFuncId(c.nPlain, false, false), c.nPlain - 1000000) << c.nPlain;
    }
    EXPECT_TRUE(Utility::IsFuncIdMatchedCurTopPanelPageAppRegion(0x20005, 1000005, 1, true));
    EXPECT_FALSE(Utility::IsFuncIdMatchedCurTopPanelPageAppRegion(0x20005, 1000005, 0, true));
    EXPECT_FALSE(Utility::IsFuncIdMatchedCurTopPanelPageAppRegion(0x20005, 1000006, 1, true));
    // The lost high part no longer matches its plain id.
    EXPECT_FALSE(Utility::IsFuncIdMatchedCurTopPanelPageAppRegion(0x20007, 1000000 + 65536 + 7, 1, true));
    // Uncoded ids are the number, whatever the region.
    for (int32_t n_region : {-1, 0, 1, 9})
    {
        EXPECT_TRUE(Utility::IsFuncIdMatchedCurTopPanelPageAppRegion(5, 1000005, n_region, false));
        EXPECT_FALSE(Utility::IsFuncIdMatchedCurTopPanelPageAppRegion(0x20005, 1000005, n_region, false));
    }
    EXPECT_TRUE(m_asserts.Reported().empty());
}

// Without a panel page the region is 0, and the caller is told.
TEST_F(AppUtilityTest, UnsetPanelPageGivesRegionZero)
{
    EXPECT_EQ(Utility::CodeFuncId(1000005, false, true), 5);
    EXPECT_EQ(m_asserts.Reported(), (std::vector<std::string>{"m_nCurPanelPageAppRegionId!=-1"}));
}

// The exam mode's index when set, else the host's region of the program's
// current exam mode.
TEST_F(AppUtilityTest, FunctionIdsCodedWithTheExamModeRegion)
{
    const UGUID mode;
    const meas_test::ScopedImgInterface images;
    images->examMode = mode;
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(new RegionAccessor(mode));
    EXPECT_EQ(Utility::GetCurExamMode(), mode);
    EXPECT_EQ(Utility::CodeFuncId(1000005, true, true), 0x40005);
    Utility::SetCurTopPanelPageAppRegionId(3, true); // OB, region 7
    EXPECT_EQ(Utility::CodeFuncId(1000005, true, true), 0x70005);
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr);
    EXPECT_TRUE(m_asserts.Reported().empty());
}

TEST_F(AppUtilityTest, ObstetricTemplatesByHeaderType)
{
    FakePresetService service;
    const struct
    {
        const char* szId;
        bool bOB;
    } cases[] = {{"type-7", true},   {"type-10", true}, {"type-11", true}, {"type-12", true},
                 {"type-13", true},  {"type-14", true}, {"type-0", false}, {"type-6", false},
                 {"type-9", false},  {"type-15", false}, {"unknown", false}};
    for (const auto& c : cases)
    {
        std::string str_id = c.szId;
        EXPECT_EQ(Utility::IsOBReportTempalte(str_id), c.bOB) << c.szId;
        ASSERT_FALSE(service.vecAsked.empty());
        EXPECT_EQ(service.vecAsked.back(), c.szId);
    }
    // Every copy was deleted (the leak check would tell otherwise).
    EXPECT_EQ(service.nCopies, 10);
}

TEST_F(AppUtilityTest, FunctionKeyNamesFromThePresetService)
{
    std::map<int32_t, std::string> map_names;
    UObject sender;
    // Without the service the map stays empty.
    Utility::GetAllMeasFuncIdInfo(&sender, map_names);
    EXPECT_TRUE(map_names.empty());
    FakePresetService service;
    Utility::GetAllMeasFuncIdInfo(&sender, map_names);
    EXPECT_EQ(map_names, (std::map<int32_t, std::string>{{1000005, "Dist"}, {1000838, "BPD"}}));
}

TEST_F(AppUtilityTest, ObstetricPackageIsAvailable) { EXPECT_TRUE(Utility::IsOBPackageAvailable()); }

TEST_F(AppUtilityTest, NetworkExamStoreIsConverted)
{
    AddRows("store/store-defs.sql");
    ASSERT_NE(Manager(), nullptr);
    ScopedTempDir folder;
    const std::string str_store = folder.Path() + "/Meas.PID";
    // No file: nothing is made.
    EXPECT_TRUE(UMeasNetExamReceiver::ConvertMeasFile(nullptr, str_store));
    EXPECT_FALSE(UFsObj().IsFileExist(str_store.c_str()));

    store_test::MakeOldStore(str_store);
    ASSERT_EQ(store_test::Cli(str_store, "SELECT count(*) FROM sqlite_master WHERE name='HistMeasTable';"), "1\n");
    UMeasPatientInfoDataDef info;
    EXPECT_TRUE(UMeasNetExamReceiver::ConvertMeasFile(&info, str_store));
    EXPECT_EQ(store_test::Cli(str_store, "SELECT count(*) FROM sqlite_master WHERE name='HistMeasTable';"), "0\n");
    EXPECT_EQ(store_test::Cli(str_store, "SELECT count(*) FROM MeasData;"), "7\n");
    EXPECT_TRUE(UFsObj().IsFileExist((folder.Path() + "/Old_Meas.PID").c_str()));
}
