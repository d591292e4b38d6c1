// The store questions of outside programs, on store files made by sqlite3:
// the report pictures of type 1 (the type bound as a parameter, the
// caller's condition as it was afterwards on every path), and whether the
// current exam or an exam's file holds measurements.

#include "../datamanage/MeasStoreFileSupport.h"
#include "MeasDefFixture.h"
#include "UDBMeasManage.h"
#include "UDBSession.h"
#include "UFsObj.h"
#include "UMeasDBInterface.h"
#include "UMeasDBTransfer.h"
#include "UMeasDataManager.h"
#include "UQueryExpression.h"

#include <gtest/gtest.h>

#include <fstream>
#include <tuple>
#include <string>
#include <vector>

namespace
{
constexpr const char* kOneLength = "INSERT INTO MeasData VALUES(6001,'',0,'1.5',0,3001,2,0,0,'u1');";

// The picture rows: (name, type, picture) in table order.
std::string PictureRows(const std::vector<std::tuple<std::string, int, std::string>>& vec_rows)
{
    std::string str_sql;
    int n_order = 0;
    for (const auto& [str_name, n_type, str_picture] : vec_rows)
    {
        str_sql += "INSERT INTO RptTemplateData VALUES('" + str_name + "'," + std::to_string(n_type) + ",'" +
                   str_picture + "'," + std::to_string(n_order++) + ");";
    }
    return str_sql;
}

// What a caller sees of its condition.
struct ConditionView
{
    std::string strText;
    bool bHasSlots = false;
    bool operator==(const ConditionView& other) const
    {
        return strText == other.strText && bHasSlots == other.bHasSlots;
    }
};

ConditionView ViewOf(UQueryExpression& condition) { return {condition.ToString(), condition.HasQueryExpression()}; }

class StoreQueryTest : public meas_test::MeasDefFixture
{
protected:
    void SetUp() override
    {
        MeasDefFixture::SetUp();
        BindConfig();
    }
    void TearDown() override
    {
        UMeasDataManager::Instance()->RegisterMeasDB(nullptr);
        MeasDefFixture::TearDown();
    }

    std::string Store(const std::string& str_rows)
    {
        const std::string str_file = m_folder.File("exam-" + std::to_string(++m_nStores) + ".db");
        store_test::MakeStore(str_file, 10020, str_rows);
        return str_file;
    }

    // A current exam of the patient key, loaded from a store of the rows.
    UDBMeasManage* CurrentExam(int32_t n_key, const std::string& str_rows)
    {
        UMeasPatientInfoDataDef info;
        info.m_nPatientKey = n_key;
        auto* p_db = new UDBMeasManage(info);
        EXPECT_TRUE(UMeasDBTransfer::LoadMeasData(p_db, Store(str_rows).c_str(), false));
        UMeasDataManager::Instance()->RegisterMeasDB(p_db);
        return p_db;
    }

    int m_nStores = 0;
};
} // namespace

TEST_F(StoreQueryTest, PictureColumnName) { EXPECT_STREQ(UMeasDBInterface::GetRptTemplateDataPictureName(), "PictureName"); }

TEST_F(StoreQueryTest, PicturesOfTypeOneAreAppendedInTableOrder)
{
    const std::string str_file = Store(PictureRows({{"T", 1, "A.jpg"}, {"T", 2, "C.jpg"}, {"T", 1, "B.jpg"}}));
    UQueryExpression condition;
    std::string str_names = "before:";
    EXPECT_TRUE(UMeasDBInterface::SyncSeriesInfo(&condition, str_names, str_file));
    EXPECT_EQ(str_names, "before:A.jpgB.jpg");
}

// With no condition of the caller's, the answer is whether a picture of
// type 1 exists.
TEST_F(StoreQueryTest, EmptyConditionFindsExactlyTheTypeOnePictures)
{
    const struct
    {
        std::string strRows;
        bool bExpected;
        std::string strNames;
    } cases[] = {
        {"", false, ""},
        {PictureRows({{"T", 2, "C.jpg"}, {"T", 0, "D.jpg"}}), false, ""},
        {PictureRows({{"T", 2, "C.jpg"}, {"U", 1, "E.jpg"}}), true, "E.jpg"},
        // A text "1" in the integer column is stored as the number 1.
        {"INSERT INTO RptTemplateData VALUES('T','1','F.jpg',0);", true, "F.jpg"},
    };
    for (const auto& c : cases)
    {
        UQueryExpression condition;
        std::string str_names;
        EXPECT_EQ(UMeasDBInterface::SyncSeriesInfo(&condition, str_names, Store(c.strRows)), c.bExpected)
            << c.strRows;
        EXPECT_EQ(str_names, c.strNames) << c.strRows;
        std::string str_again;
        EXPECT_EQ(UMeasDBInterface::SyncSeriesInfo(nullptr, str_again, Store(c.strRows)), c.bExpected) << c.strRows;
    }
}

// The caller's condition narrows the answer, not the names, and is the same
// afterwards.
TEST_F(StoreQueryTest, CallerConditionNarrowsTheAnswerAndStaysAsItWas)
{
    const std::string str_file = Store(PictureRows({{"T", 1, "A.jpg"}, {"U", 2, "B.jpg"}}));
    const struct
    {
        const char* szName;
        bool bExpected;
    } cases[] = {{"T", true}, {"U", false}, {"O'Brien", false}};
    for (const auto& c : cases)
    {
        UQueryExpression condition;
        condition.And(UQueryExpression::EqualExp("Name", c.szName));
        const ConditionView before = ViewOf(condition);
        std::string str_names;
        EXPECT_EQ(UMeasDBInterface::SyncSeriesInfo(&condition, str_names, str_file), c.bExpected) << c.szName;
        EXPECT_EQ(str_names, "A.jpg") << c.szName;
        EXPECT_TRUE(ViewOf(condition) == before) << ViewOf(condition).strText;
    }
    // An expression without any slot keeps having none.
    UQueryExpression empty;
    std::string str_names;
    EXPECT_TRUE(UMeasDBInterface::SyncSeriesInfo(&empty, str_names, str_file));
    EXPECT_FALSE(empty.HasQueryExpression());
    EXPECT_STREQ(empty.ToString(), "");
}

// The file is read with the connection the prepare function was given.
TEST_F(StoreQueryTest, PrepareFunctionSeesTheOpenConnection)
{
    const std::string str_file = Store(PictureRows({{"T", 1, "A.jpg"}}));
    int n_calls = 0;
    std::string str_names;
    UQueryExpression condition;
    EXPECT_TRUE(UMeasDBInterface::SyncSeriesInfo(&condition, str_names, str_file, [&](UDBSession& session) {
        ++n_calls;
        EXPECT_TRUE(session.IsDBOpenSuccess());
        // The caller may change what the query sees.
        EXPECT_TRUE(session.ExecDML("UPDATE RptTemplateData SET PictureName='Z.jpg';"));
    }));
    EXPECT_EQ(n_calls, 1);
    EXPECT_EQ(str_names, "Z.jpg");
}

TEST_F(StoreQueryTest, FileThatCannotBeReadChangesNothing)
{
    const std::string str_missing = m_folder.File("missing.db");
    const std::string str_garbage = m_folder.File("garbage.db");
    std::ofstream(str_garbage) << "no database at all, only text that is long enough to be a header";
    for (const std::string& str_path : {str_missing, str_garbage, m_folder.Path(), std::string()})
    {
        UQueryExpression condition;
        condition.And(UQueryExpression::EqualExp("Name", "T"));
        const ConditionView before = ViewOf(condition);
        std::string str_names = "kept";
        int n_calls = 0;
        EXPECT_FALSE(UMeasDBInterface::SyncSeriesInfo(&condition, str_names, str_path,
                                                      [&](UDBSession&) { ++n_calls; }))
            << str_path;
        EXPECT_EQ(str_names, "kept") << str_path;
        EXPECT_TRUE(ViewOf(condition) == before) << str_path;
    }
    // Nothing was made where there was no file.
    EXPECT_FALSE(UFsObj().IsFileExist(str_missing.c_str()));
}

TEST_F(StoreQueryTest, DataOfAnExamFromTheCurrentStoreOrItsFile)
{
    const std::string str_with = Store(kOneLength);
    const std::string str_without = Store("");
    const std::string str_missing = m_folder.File("none.db");
    // No current exam: the files answer.
    EXPECT_FALSE(UMeasDBInterface::IsHasDataInMeasDB());
    EXPECT_FALSE(UMeasDBInterface::IsMeasDataChanged());
    EXPECT_TRUE(UMeasDBInterface::IsHasData(str_with, 7));
    EXPECT_FALSE(UMeasDBInterface::IsHasData(str_without, 7));
    EXPECT_FALSE(UMeasDBInterface::IsHasData(str_missing, 7));
    EXPECT_FALSE(UFsObj().IsFileExist(str_missing.c_str()));

    // The current exam (key 7) holds data: its own answer, whatever the file.
    CurrentExam(7, kOneLength);
    EXPECT_TRUE(UMeasDBInterface::IsHasDataInMeasDB());
    EXPECT_TRUE(UMeasDBInterface::IsHasData(str_without, 7));
    EXPECT_TRUE(UMeasDBInterface::IsHasData(str_missing, 7));
    // Another exam: its file's answer.
    EXPECT_FALSE(UMeasDBInterface::IsHasData(str_without, 8));
    EXPECT_TRUE(UMeasDBInterface::IsHasData(str_with, 8));

    // An empty current exam answers no data for itself.
    CurrentExam(7, "");
    EXPECT_FALSE(UMeasDBInterface::IsHasDataInMeasDB());
    EXPECT_FALSE(UMeasDBInterface::IsHasData(str_with, 7));
}

TEST_F(StoreQueryTest, ChangedFlagOfTheCurrentStore)
{
    UDBMeasManage* p_db = CurrentExam(3, kOneLength);
    EXPECT_FALSE(UMeasDBInterface::IsMeasDataChanged());
    p_db->StartTransaction();
    p_db->CommitTransaction();
    EXPECT_TRUE(UMeasDBInterface::IsMeasDataChanged());
}
