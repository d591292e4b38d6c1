// The stored "MeasData" row: its defaults and accessors, its refusals, its
// reads from a record set, the deletes that keep the independent special
// texts, and the renumbering after one value is deleted.

#include "MeasDBServiceFixture.h"
#include "ScopedAssertRecorder.h"
#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UMeasDBAssignData.h"
#include "UMeasDBDataPersister.h"
#include "UMeasDBTableOps.h"
#include "UStrConvertor.h"
#include "SqliteFileTestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

// The stored row's private operations, for the tests.
struct UMeasDBDataTestAccess
{
    // Every forwarder here takes the service by reference and hands on its address, so a null
    // service cannot be exercised through this struct. Rows and record sets pass through
    // unchanged, null record sets included.
    static bool Save(UMeasDBData& data, UMeasDBService& service) { return data.Save(&service); }
    static bool SaveData(UMeasDBData& data, UMeasDBService& service) { return data.SaveData(&service); }
    // Loads one row by its full key. A null qualifier is passed on as it is and, unlike in the
    // list and delete calls, finds nothing.
    static bool Load(UMeasDBData& data, UMeasDBService& service, int n_item, const char* sz_qualifier, int n_index)
    {
        return data.Load(&service, n_item, sz_qualifier, n_index);
    }
    static bool Load(UMeasDBData& data, UMeasDBService& service, const UGUID& uid) { return data.Load(&service, uid); }
    static bool Read(UMeasDBData& data, UDBRecordSet* p_set) { return data.Read(p_set); }
    // Hands back the session's open record set positioned on its first row, or null when the item
    // has no matching rows. The tests call Finalize on the session when they have finished
    // stepping through it.
    static UDBRecordSet* Prepare(UMeasDBService& service, int n_item, const char* sz_qualifier)
    {
        return UMeasDBData::PrepareRecordSet(&service, n_item, sz_qualifier);
    }
    static bool HasData(UMeasDBService& service, int n_item, const char* sz_qualifier, int n_index)
    {
        return UMeasDBData::HasData(&service, n_item, sz_qualifier, n_index);
    }
    static bool HasDataInDB(UMeasDBService& service) { return UMeasDBData::HasDataInDB(&service); }
    static bool GuidList(UMeasDBService& service, int n_item, const char* sz_qualifier, int n_index,
                         std::vector<UGUID>& vec_uids)
    {
        return UMeasDBData::GetGuidList(&service, n_item, sz_qualifier, n_index, vec_uids);
    }
    static bool DeleteData(UMeasDBService& service, int n_item, const char* sz_qualifier, int n_index)
    {
        return UMeasDBData::DeleteData(&service, n_item, sz_qualifier, n_index);
    }
    static bool Delete(UMeasDBService& service, int n_item, const char* sz_qualifier, int n_index)
    {
        return UMeasDBData::Delete(&service, n_item, sz_qualifier, n_index);
    }
    static bool ListByQualifier(UMeasDBService& service, const char* sz_qualifier, std::vector<UMeasDBData>& rows)
    {
        return UMeasDBData::GetDataListByQualifier(&service, sz_qualifier, rows);
    }
    // The wrapped call wants the item before the service, while this wrapper keeps the service
    // first like its neighbours. n_first is the lowest index that is listed.
    static bool ListByQualifierAndId(UMeasDBService& service, int n_item, const char* sz_qualifier,
                                     std::vector<UMeasDBData>& rows, int n_first)
    {
        return UMeasDBData::GetDataListByQualifierAndId(n_item, &service, sz_qualifier, rows, n_first);
    }
    // Two results come back besides the bool: the last raw row of the key, and the value type of
    // the first one, which may be a different row.
    static bool LastRaw(UMeasDBService& service, int n_item, const char* sz_qualifier, UMeasDBData& last,
                        int& n_first_type)
    {
        return UMeasDBData::GetLastRawData(&service, n_item, sz_qualifier, last, n_first_type);
    }
    // map_moved receives the controllers whose rows got a new index, with that index. Entries
    // already in the map stay there.
    static bool Renumber(UMeasDBService& service, int n_item, const std::string& str_qualifier, const UGUID& uid,
                         std::map<UGUID, int>& map_moved)
    {
        return UMeasDBData::DeleteAndUpdateAssignedData(&service, n_item, str_qualifier, uid, map_moved);
    }
};

using namespace meas_store_test;
using Access = UMeasDBDataTestAccess;

namespace
{
// Builds a complete row in which the caller picks the key, the value and the GUID, and the rest is
// fixed. The fixed columns all differ from the defaults of a new row, so a column that was not
// carried along shows. With an index of 0 or more the result counts as raw data, and flag 2 puts
// the value in range.
UMeasDBData Row(int n_item, const std::string& str_qualifier, int n_index, const std::string& str_value,
                const UGUID& uid)
{
    UMeasDBData row;
    row.SetItemId(n_item);
    row.SetQualifier(str_qualifier);
    row.SetIndex(n_index);
    row.SetValueStr(str_value);
    row.SetValueType(0);
    row.SetUnit(3001);
    row.SetValidFlag(2);
    row.SetEdited(0);
    row.SetScanMode(1);
    row.SetGUID(uid);
    return row;
}
} // namespace

// Needs no store: it follows one row object through construction, filling, Reset and single
// setters, so the order of the blocks matters.
TEST(MeasDBDataValueTest, DefaultsAccessorsAndValueReading)
{
    UMeasDBData row;
    // "undefined" and -100 are also what the key functions take for "no qualifier given" and "no
    // index given". A row still holding either of them therefore has no usable key, and Save
    // refuses it.
    EXPECT_EQ(row.GetItemId(), -1);
    EXPECT_EQ(row.GetQualifier(), "undefined");
    EXPECT_EQ(row.GetIndex(), -100);
    EXPECT_EQ(row.GetValueStr(), "");
    EXPECT_EQ(row.GetValueType(), 16);
    EXPECT_EQ(row.GetUnit(), -1);
    EXPECT_EQ(row.GetValidFlag(), -1);
    EXPECT_EQ(row.GetEdited(), -1);
    EXPECT_EQ(row.GetScanMode(), -1);
    EXPECT_TRUE(row.GetGUID().IsNull());
    EXPECT_TRUE(row.GetSubGUID().empty());
    EXPECT_FALSE(row.IsRawData());
    EXPECT_FALSE(row.ValueInRange());

    // The assignment replaces the whole object, and Row() adds no sub-GUIDs, so the list starts
    // empty and must hold just the two added next, in that order.
    row = Row(5, "Loc=Left", 0, "12.5000000", Uid(1));
    row.AddSubGuid(Uid(2));
    row.AddSubGuid(Uid(3));
    EXPECT_EQ(row.GetSubGUID(), (std::vector<UGUID>{Uid(2), Uid(3)}));
    EXPECT_TRUE(row.IsRawData());
    EXPECT_TRUE(row.ValueInRange());
    // Reset keeps the sub-GUIDs.
    row.Reset();
    EXPECT_EQ(row.GetItemId(), -1);
    EXPECT_EQ(row.GetSubGUID().size(), 2U);

    struct Case
    {
        const char* sz_text;
        float f_value;
    };
    // Text without a leading number, such as "" or "abc", reads as 0 and not as an error. The last
    // entry has more digits than a float can hold and must round to the nearest float.
    const Case cases[] = {{"12.5000000", 12.5f}, {"-0.1250000", -0.125f},  {"3", 3.0f}, {"", 0.0f},
                          {"abc", 0.0f},         {"1.2345679", 1.2345679f}};
    for (const Case& c : cases)
    {
        row.SetValueStr(c.sz_text);
        EXPECT_FLOAT_EQ(row.GetFloatValue(), c.f_value) << c.sz_text;
    }
    // Index 0 was raw data above; the negative indexes are not, whether they stand for a special
    // row such as -2 or for the default -100.
    for (int n_index : {-2, -1, -100})
    {
        row.SetIndex(n_index);
        EXPECT_FALSE(row.IsRawData());
    }
    // Only the flag decides here: 2 was in range above, 1 is not, and the value text plays no part
    // in the change.
    row.SetValidFlag(1);
    EXPECT_FALSE(row.ValueInRange());
}

// Tests that need a store run on this fixture, whose base supplies Service(), Sql() and Rows().
// The tests of plain values use TEST and open no file.
class MeasDBDataTest : public MeasDBServiceFixture
{
};

// The stored text read as a number is strtod's reading of it, bit for bit:
// over the texts numbers are written as (seven significant digits, fixed
// decimals) for floats of every magnitude and sign, and texts that are no
// plain decimal (exponents, signs, spaces, bare points, trailing letters,
// too many digits), in the C locale and in one whose decimal point is not
// '.' where the machine has one.
TEST(MeasDBDataValueTest, NumberReadFromTheTextIsStrtodsReading)
{
    // Several entries come in pairs on both sides of a length: 15 and 16 digits, and 15 and 16
    // decimals. The last one has 39 digits and lies just below the largest float.
    std::vector<std::string> texts{"",      "-",       "0",          "-0",      "007",        "1.",
                                   ".5",    "-.5",     "+3",         " 2",      "1e3",        "1.5e-3",
                                   "1.5abc", "0x10",   "inf",        "nan",     "1.2.3",      "--1",
                                   "123456789012345", "1234567890123456", "0.000000000000001",
                                   "0.0000000000000001", "99999999999999.9", "340282300000000000000000000000000000000"};
    // A fixed seed gives the same texts on each run, so a failing text can be met again.
    std::mt19937 rng(1713);
    for (int i = 0; i < 20000; ++i)
    {
        // The exponent runs from -50 to 49. With the quotient below, which stays under about 1004,
        // the floats reach from 0 to roughly 5.6e17 in either sign.
        const float magnitude = std::ldexp(1.0f, static_cast<int>(rng() % 100) - 50);
        const float f = static_cast<float>(rng() % 1000000) / 997.0f * magnitude * (rng() % 2 ? -1.0f : 1.0f);
        // Each float is written twice, once with seven significant digits and once with 0 to 7
        // fixed decimals, so the loop adds 40000 texts to the hand-picked ones. They are made
        // once, before any locale change, and keep their '.' in the second pass.
        texts.push_back(UStrConvertor::fToChar1(f, 7));
        texts.push_back(UStrConvertor::fToChar2(f, static_cast<int>(rng() % 8)));
    }
    // The ASSERT inside returns from the lambda only, so the first mismatch ends this pass but not
    // the test, and the locale is still restored at the end.
    auto check_all = [&texts]() {
        for (const std::string& text : texts)
        {
            UMeasDBData data;
            data.SetValueStr(text);
            const float f_ours = data.GetFloatValue();
            // The reference is strtod narrowed to float, not strtof. The two can differ in the
            // last bit because the first rounds twice.
            const float f_strtod = static_cast<float>(std::strtod(text.c_str(), nullptr));
            // Comparing the bits and not the floats tells -0 from 0, which == calls equal, and
            // lets "nan" match itself, which == never does.
            uint32_t n_ours = 0;
            uint32_t n_strtod = 0;
            std::memcpy(&n_ours, &f_ours, sizeof n_ours);
            std::memcpy(&n_strtod, &f_strtod, sizeof n_strtod);
            ASSERT_EQ(n_ours, n_strtod) << "\"" << text << "\"";
        }
    };
    check_all();
    // The name is copied into a string because a later setlocale call may overwrite the buffer the
    // returned pointer refers to.
    const std::string str_before = std::setlocale(LC_NUMERIC, nullptr);
    for (const char* sz_locale : {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
    {
        // setlocale returns null and changes nothing when the locale is not installed. The first
        // one that exists is used; with none of the three, only the first pass has run.
        if (std::setlocale(LC_NUMERIC, sz_locale) == nullptr)
            continue;
        // Where the decimal point is a comma, strtod stops at the '.', so "1.5e-3" reads as 1. The
        // row has to give the same 1 and not 0.0015.
        check_all();
        break;
    }
    // The locale belongs to the whole process, so tests that run later would read and write
    // numbers differently if it stayed changed.
    std::setlocale(LC_NUMERIC, str_before.c_str());
}

// Save needs both halves of the key, the qualifier and the index. Once they are there it adds a
// row without looking for an equal one.
TEST_F(MeasDBDataTest, SaveRefusesRowsWithoutKeyAndInsertsEveryTime)
{
    struct Case
    {
        const char* sz_qualifier;
        int n_index;
    };
    // One missing half is enough for a refusal, so each half is left out alone and then both
    // together.
    const Case refused[] = {{"undefined", 0}, {"Loc=Left", -100}, {"undefined", -100}};
    for (const Case& c : refused)
    {
        UMeasDBData row = Row(kMeasItem, c.sz_qualifier, c.n_index, "1.0000000", Uid(1));
        // A new recorder for each case starts with an empty list, so the comparison below means
        // one reported assertion per refused Save.
        ScopedAssertRecorder asserts;
        EXPECT_FALSE(Access::Save(row, Service()));
        EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"false"});
    }
    // Neither table has been written, so the refusal comes before the type row is stored as well
    // as before the value.
    EXPECT_EQ(Sql("SELECT count(*) FROM MeasData; SELECT count(*) FROM MeasTypeDef;"), "0\n0\n");

    // The same object is saved twice and both rows stay: the table sets no unique key, and Save
    // does not update in place.
    UMeasDBData row = Row(kMeasItem, "Loc=Left", 0, "1.0000000", Uid(1));
    EXPECT_TRUE(Access::Save(row, Service()));
    EXPECT_TRUE(Access::Save(row, Service()));
    EXPECT_EQ(Rows(), "6001|Loc=Left|0|1.0000000\n6001|Loc=Left|0|1.0000000\n");
    // Two saves of the item leave a single type row, so that one is added only when it is not
    // there yet.
    EXPECT_EQ(Sql("SELECT * FROM MeasTypeDef;"), "6001|0|0|0|-1|ABD.Liver.Len|0\n");

    // SaveData leaves the type rows alone; an item without a definition gets none.
    UMeasDBData other = Row(kMeasItem2, "Loc=Left", 0, "2.0000000", Uid(2));
    EXPECT_TRUE(Access::SaveData(other, Service()));
    // An empty qualifier is a valid key, unlike "undefined". The value is stored although the item
    // has no definition, so the count below reaches 4: two rows of the first item, one of the
    // second, and this one.
    UMeasDBData unknown = Row(424242, "", 0, "3", Uid(3));
    EXPECT_TRUE(Access::Save(unknown, Service()));
    EXPECT_EQ(Sql("SELECT ItemId FROM MeasTypeDef ORDER BY rowid;"), "6001\n");
    EXPECT_EQ(Sql("SELECT count(*) FROM MeasData;"), "4\n");
}

TEST_F(MeasDBDataTest, LoadAndReadFillEveryColumn)
{
    UMeasDBData row = Row(kMeasItem, "Loc=Left", 2, "4.5000000", Uid(7));
    // Each of these five differs from what Row() sets and from the default of a new row, so a
    // column that is skipped on saving or loading cannot pass unnoticed.
    row.SetEdited(1);
    row.SetScanMode(9);
    row.SetUnit(3002);
    row.SetValidFlag(1);
    row.SetValueType(1);
    ASSERT_TRUE(Access::SaveData(row, Service()));

    UMeasDBData loaded;
    // Both misses use the same object that is loaded next, so a failed Load must not stand in the
    // way of a later one.
    EXPECT_FALSE(Access::Load(loaded, Service(), kMeasItem, nullptr, 2));
    EXPECT_FALSE(Access::Load(loaded, Service(), kMeasItem, "Loc=Right", 2));
    ASSERT_TRUE(Access::Load(loaded, Service(), kMeasItem, "Loc=Left", 2));
    UMeasDBData by_uid;
    ASSERT_TRUE(Access::Load(by_uid, Service(), Uid(7)));
    // by_uid already holds the row found above. The loop below still expects that row, so a Load
    // that finds nothing must leave the object as it was.
    EXPECT_FALSE(Access::Load(by_uid, Service(), Uid(8)));
    for (const UMeasDBData* p : {&loaded, &by_uid})
    {
        EXPECT_EQ(p->GetItemId(), kMeasItem);
        EXPECT_EQ(p->GetQualifier(), "Loc=Left");
        EXPECT_EQ(p->GetIndex(), 2);
        EXPECT_EQ(p->GetValueStr(), "4.5000000");
        EXPECT_EQ(p->GetValueType(), 1);
        EXPECT_EQ(p->GetUnit(), 3002);
        EXPECT_EQ(p->GetValidFlag(), 1);
        EXPECT_EQ(p->GetEdited(), 1);
        EXPECT_EQ(p->GetScanMode(), 9);
        EXPECT_EQ(p->GetGUID(), Uid(7));
    }

    // A row written by someone else with empty columns reads the defaults.
    Sql("INSERT INTO MeasData VALUES (6001,'Loc=Left',3,NULL,NULL,NULL,NULL,NULL,NULL,NULL);"
        "INSERT INTO MeasData VALUES (6001,'Loc=Left',-2,'9',0,0,0,0,0,NULL);");
    // Three rows now have this key: indexes 2, 3 and -2. Only the first two are expected back,
    // since the record set leaves out negative indexes.
    UDBRecordSet* p_set = Access::Prepare(Service(), kMeasItem, "Loc=Left");
    std::vector<UMeasDBData> rows;
    // Read takes the current row and does not advance, so without StepRow the loop would never
    // reach the end.
    while (p_set != nullptr && !p_set->AtEnd())
    {
        // The target starts out filled with other values. A NULL column must therefore overwrite
        // what is there, and a Read that merely skipped it would leave "x" or 1 behind.
        UMeasDBData read = Row(1, "x", 1, "x", Uid(1));
        EXPECT_TRUE(Access::Read(read, p_set));
        rows.push_back(read);
        p_set->StepRow();
    }
    // Closes the record set that is still open on the session before the next query is prepared
    // there.
    UMeasDBServiceTestAccess::Session(Service())->Finalize();
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].GetValueStr(), "4.5000000");
    // For the row with NULL columns the numbers read 0 and the text reads "", not the -1 and 16 of
    // a newly built row.
    EXPECT_EQ(rows[1].GetIndex(), 3);
    EXPECT_EQ(rows[1].GetValueStr(), "");
    EXPECT_EQ(rows[1].GetValueType(), 0);
    EXPECT_EQ(rows[1].GetUnit(), 0);
    EXPECT_EQ(rows[1].GetEdited(), 0);
    EXPECT_TRUE(rows[1].GetGUID().IsNull());
    // No row of this item exists, and the answer is a null pointer, not an empty record set. That
    // is why the loop above tests for null before AtEnd.
    EXPECT_EQ(Access::Prepare(Service(), kMeasItem2, nullptr), nullptr);
    UMeasDBData untouched;
    // Without a record set Read fails and leaves the row at its defaults.
    EXPECT_FALSE(Access::Read(untouched, nullptr));
    EXPECT_EQ(untouched.GetItemId(), -1);
}

// The read is compiled once and re-bound: each call sees the rows as they
// are then, and of rows with the same key takes the one that the query with
// the key written into its text finds first.
TEST_F(MeasDBDataTest, RepeatedLoadsSeeLaterWritesAndTakeTheFirstOfEqualKeys)
{
    // The quotes would end an SQL literal if the text were pasted in as it stands, so a match
    // shows that the qualifier reaches the query as a value.
    const std::string str_quoted = "Loc='Left'";
    UMeasDBData loaded;
    // The first call runs before any row exists. The same read must then find the row saved next,
    // so an earlier miss must not be remembered.
    EXPECT_FALSE(Access::Load(loaded, Service(), kMeasItem, str_quoted.c_str(), 2));
    UMeasDBData first = Row(kMeasItem, str_quoted, 2, "1.0000000", Uid(1));
    ASSERT_TRUE(Access::SaveData(first, Service()));
    ASSERT_TRUE(Access::Load(loaded, Service(), kMeasItem, str_quoted.c_str(), 2));
    EXPECT_EQ(loaded.GetValueStr(), "1.0000000");
    EXPECT_EQ(loaded.GetQualifier(), str_quoted);

    // Three rows now share one key and differ in value, which leaves open which of them Load
    // should take.
    for (const char* sz_value : {"2.0000000", "3.0000000"})
    {
        UMeasDBData again = Row(kMeasItem, str_quoted, 2, sz_value, Uid(2));
        ASSERT_TRUE(Access::SaveData(again, Service()));
    }
    // Changes a value in place through plain SQL, so neither the number of rows nor their order
    // gives the write away.
    Sql("UPDATE MeasData SET Value='0.5000000' WHERE Value='1.0000000';");
    // Without ORDER BY the row that comes first is up to SQLite, so the expected value is asked
    // for and not written down. The quotes are doubled here because this key is part of the SQL
    // text. The result ends with a newline, which the comparison adds to the loaded value.
    const std::string str_first =
        Sql("SELECT Value FROM MeasData WHERE ItemId=6001 AND Qualifier='Loc=''Left''' AND MeasSequence=2 LIMIT 1;");
    ASSERT_TRUE(Access::Load(loaded, Service(), kMeasItem, str_quoted.c_str(), 2));
    EXPECT_EQ(loaded.GetValueStr() + "\n", str_first);
    // One part of the key is changed at a time, index and then item, so a value left bound from
    // the call before would show as a false hit.
    EXPECT_FALSE(Access::Load(loaded, Service(), kMeasItem, str_quoted.c_str(), 3));
    EXPECT_FALSE(Access::Load(loaded, Service(), kMeasItem2, str_quoted.c_str(), 2));

    Sql("DELETE FROM MeasData;");
    EXPECT_FALSE(Access::Load(loaded, Service(), kMeasItem, str_quoted.c_str(), 2));
}

// The list, has and delete calls share one reading of the key: a null or "undefined" qualifier
// means every qualifier, and index -100 means every index.
TEST_F(MeasDBDataTest, ListsHasAndDeleteByQualifierAndIndex)
{
    // The five rows vary item, qualifier and index, and each value is unique, so a list of values
    // tells exactly which rows were found. SaveData wants a changeable row, hence the copy in the
    // loop.
    for (const UMeasDBData& row :
         {Row(kMeasItem, "Loc=Left", 0, "1", Uid(1)), Row(kMeasItem, "Loc=Right", 0, "2", Uid(2)),
          Row(kMeasItem, "Loc=Left", 1, "3", Uid(3)), Row(kMeasItem2, "Loc=Left", 0, "4", Uid(4)),
          Row(kMeasItem, "Loc=Left", -2, "5", Uid(5))})
    {
        UMeasDBData copy = row;
        ASSERT_TRUE(Access::SaveData(copy, Service()));
    }
    EXPECT_TRUE(Access::HasDataInDB(Service()));

    struct ListCase
    {
        const char* sz_qualifier;
        std::vector<std::string> values;
    };
    // These lists run over all items, which is why "4" of the second item turns up. The row with
    // index -2 and value "5" is in none of them.
    const ListCase lists[] = {{nullptr, {"1", "2", "3", "4"}},
                              {"undefined", {"1", "2", "3", "4"}},
                              {"Loc=Left", {"1", "3", "4"}},
                              {"Fetus=A", {}}};
    for (const ListCase& c : lists)
    {
        std::vector<UMeasDBData> rows;
        // The bool says whether any row was found, so an empty list goes with false.
        EXPECT_EQ(Access::ListByQualifier(Service(), c.sz_qualifier, rows), !c.values.empty());
        std::vector<std::string> values;
        for (const UMeasDBData& row : rows)
            values.push_back(row.GetValueStr());
        EXPECT_EQ(values, c.values);
    }
    std::vector<UMeasDBData> rows;
    // A lower bound of -2 lets the special row in: indexes 0, 1 and -2 of "Loc=Left" make three.
    EXPECT_TRUE(Access::ListByQualifierAndId(Service(), kMeasItem, "Loc=Left", rows, -2));
    EXPECT_EQ(rows.size(), 3U);
    rows.clear();
    // With a bound of 1 and every qualifier allowed, the two rows at index 0 and the one at -2
    // drop out, which leaves value "3".
    EXPECT_TRUE(Access::ListByQualifierAndId(Service(), kMeasItem, nullptr, rows, 1));
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].GetValueStr(), "3");

    struct HasCase
    {
        int n_item;
        const char* sz_qualifier;
        int n_index;
        bool b_has;
    };
    // Index -2 is found when it is named outright, although the lists by qualifier pass over it.
    // The last case is an item without rows.
    const HasCase has[] = {{kMeasItem, "undefined", -100, true},   {kMeasItem, nullptr, 1, true},
                           {kMeasItem, "Loc=Right", 1, false},     {kMeasItem, "Loc=Left", -2, true},
                           {kMeasItem2, "Loc=Right", -100, false}, {kCalcItem, nullptr, -100, false}};
    for (const HasCase& c : has)
        EXPECT_EQ(Access::HasData(Service(), c.n_item, c.sz_qualifier, c.n_index), c.b_has) << c.n_index;

    // Special texts: kinds that travel with the value go with it; 4 and 5 stay.
    for (int n_kind = 0; n_kind < 6; ++n_kind)
        ASSERT_TRUE(Service().SaveSpecialData("t" + std::to_string(n_kind), kMeasItem, "Loc=Left", 0,
                                              static_cast<UMeasAppendInfo>(n_kind)));
    // Six saves leave three rows. Kinds 0 to 3 share one place per key, where the last one saved
    // stays, while kinds 4 and 5 each keep a row of their own.
    EXPECT_EQ(Sql("SELECT SpecialType, Value FROM SpecialData ORDER BY rowid;"), "3|t3\n4|t4\n5|t5\n");

    // The key names only the item, so all four of its rows go, the one at index -2 included. Text
    // t3 goes with them, and the other item's row stays.
    EXPECT_TRUE(Access::Delete(Service(), kMeasItem, "undefined", -100));
    EXPECT_EQ(Rows(), "6002|Loc=Left|0|4\n");
    EXPECT_EQ(Sql("SELECT SpecialType, Value FROM SpecialData ORDER BY rowid;"), "4|t4\n5|t5\n");
    // Once the last value is gone the store counts as having no data, although texts of kinds 4
    // and 5 are still in it.
    EXPECT_TRUE(Access::Delete(Service(), kMeasItem2, "Loc=Left", 0));
    EXPECT_FALSE(Access::HasDataInDB(Service()));
}

// A delete at a key leaves exactly the rows outside the key, of the values
// and of the texts that travel with them, whatever the controller texts
// of the rows at the key are (none, empty, null, repeated) and whether any
// row is there at all: random stores, random keys of every shape.
TEST_F(MeasDBDataTest, DeleteAtAKeyLeavesExactlyTheRowsOutsideIt)
{
    const int items[] = {kMeasItem, kMeasItem2};
    const char* const qualifiers[] = {"Loc=Left", "Loc=Right"};
    // These are SQL literals, quotes included, so that NULL can stand among them. With five rows
    // at most and four choices, repeats within a round are common.
    const char* const uids[] = {"'00000000-0000-0000-0000-000000000001'", "''", "NULL",
                                "'00000000-0000-0000-0000-000000000002'"};
    std::mt19937 random(1229);
    // Gives a number from 0 to n - 1; n must be greater than 0.
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // quote() makes a NULL controller look different from an empty one, which would both print as
    // nothing. The 'M' and 'S' columns keep value rows and text rows apart, and the rowid order
    // makes two dumps comparable as plain text.
    const std::string str_dump = "SELECT 'M',ItemId,Qualifier,MeasSequence,Value,quote(ControlUID) FROM MeasData "
                                 "ORDER BY rowid; SELECT 'S',* FROM SpecialData ORDER BY rowid;";
    for (int n_round = 0; n_round < 40; ++n_round)
    {
        // Each round clears both tables and fills them again in one transaction, so nothing is
        // carried over from the round before.
        std::string str_rows = "BEGIN; DELETE FROM MeasData; DELETE FROM SpecialData;";
        // Zero to five values, and below zero to three texts. The texts draw their keys
        // independently, so a key can have texts but no values, and the reverse.
        for (int n = pick(6); n > 0; --n)
            str_rows += "INSERT INTO MeasData VALUES(" + std::to_string(items[pick(2)]) + ",'" +
                        qualifiers[pick(2)] + "'," + std::to_string(pick(3)) + ",'" + std::to_string(n) +
                        "',0,3001,2,0,1," + uids[pick(4)] + ");";
        for (int n = pick(4); n > 0; --n)
            str_rows += "INSERT INTO SpecialData VALUES(" + std::to_string(items[pick(2)]) + ",'" +
                        qualifiers[pick(2)] + "'," + std::to_string(pick(3)) + "," + std::to_string(pick(6)) +
                        ",'t" + std::to_string(n) + "');";
        str_rows += "COMMIT;";
        Sql(str_rows);

        const int n_item = items[pick(2)];
        // The three shapes are no qualifier, the word "undefined" and a real name. The first two
        // have to delete the same rows.
        const int n_shape = pick(3);
        const char* sz_qualifier = n_shape == 0 ? nullptr : n_shape == 1 ? "undefined" : qualifiers[pick(2)];
        // One round in four leaves the index open; the others name 0, 1 or 2.
        const int n_index = pick(4) == 0 ? -100 : pick(3);
        // The model's condition is built from the same choices. Item 6001 with "undefined" and
        // -100 gives "ItemId=6001"; with "Loc=Left" and 2 it gives "ItemId=6001 AND
        // Qualifier='Loc=Left' AND MeasSequence=2".
        std::string str_key = "ItemId=" + std::to_string(n_item);
        if (sz_qualifier != nullptr && std::strcmp(sz_qualifier, "undefined") != 0)
            str_key += " AND Qualifier='" + std::string(sz_qualifier) + "'";
        if (n_index != -100)
            str_key += " AND MeasSequence=" + std::to_string(n_index);
        // The model deletes inside a transaction, dumps what is left and rolls back, so the store
        // is whole again when the real Delete runs. It has to come first, since afterwards the
        // rows would be gone.
        const std::string str_expected =
            Sql("BEGIN; DELETE FROM MeasData WHERE " + str_key + "; DELETE FROM SpecialData WHERE " + str_key +
                " AND SpecialType NOT IN (4,5); " + str_dump + " ROLLBACK;");

        // True is expected in every round, also when the key matches no row.
        EXPECT_TRUE(Access::Delete(Service(), n_item, sz_qualifier, n_index)) << str_key;
        EXPECT_EQ(Sql(str_dump), str_expected) << "round " << n_round << ": " << str_key;
    }
}

// Deletes the row of one controller and closes the gap it leaves, but only while the rows are few
// enough for the new numbers to be clear. With four rows the gap stays.
TEST_F(MeasDBDataTest, DeletingOneValueRenumbersOnlyTheUnambiguousCases)
{
    struct Case
    {
        const char* sz_name;
        std::vector<int> stored; // indices, GUID n+1 for index n
        int n_deleted;           // index whose controller goes
        std::vector<int> left;   // indices afterwards in insertion order
        std::map<UGUID, int> moved;
    };
    // In the first case Uid(2) goes with index 1, and Uid(3) moves from 2 to 1, so the map says
    // {Uid(3), 1}. With 0 to 3 stored and 0 deleted, the rows keep 1, 2, 3 and nothing is
    // reported. In "2 1 without 0" the rows keep their insertion order and become 1 and 0. Index 9
    // names Uid(10), which no row has.
    const Case cases[] = {
        {"0 1 2 without 1", {0, 1, 2}, 1, {0, 1}, {{Uid(3), 1}}},
        {"0 1 2 without 0", {0, 1, 2}, 0, {0, 1}, {{Uid(2), 0}, {Uid(3), 1}}},
        {"0 1 2 without 2", {0, 1, 2}, 2, {0, 1}, {}},
        {"0 1 without 0", {0, 1}, 0, {0}, {{Uid(2), 0}}},
        {"0 1 without 1", {0, 1}, 1, {0}, {}},
        {"0..3 without 0", {0, 1, 2, 3}, 0, {1, 2, 3}, {}},
        {"0..3 without 1", {0, 1, 2, 3}, 1, {0, 2, 3}, {}},
        {"0..3 without 3", {0, 1, 2, 3}, 3, {0, 1, 2}, {}},
        {"2 1 without 0 (second row first)", {2, 1, 0}, 0, {1, 0}, {{Uid(3), 1}, {Uid(2), 0}}},
        {"only 0", {0}, 0, {}, {}},
        {"unknown controller", {0, 1, 2}, 9, {0, 1, 2}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sz_name);
        Sql("DELETE FROM MeasData;");
        for (int n_index : c.stored)
        {
            UMeasDBData row = Row(kMeasItem, "Loc=Left", n_index, std::to_string(n_index), Uid(n_index + 1));
            ASSERT_TRUE(Access::SaveData(row, Service()));
        }
        // Another qualifier's row is never touched.
        UMeasDBData other = Row(kMeasItem, "Loc=Right", 2, "r", Uid(0xF0));
        ASSERT_TRUE(Access::SaveData(other, Service()));

        // The entry put in beforehand must survive, so the call adds to the map and does not clear
        // it. The GUID belongs to none of the stored rows.
        std::map<UGUID, int> moved{{Uid(0xFF), 7}};
        // The answer is true in all the cases, the unknown controller included, so the map and the
        // table have to tell what happened.
        EXPECT_TRUE(Access::Renumber(Service(), kMeasItem, "Loc=Left", Uid(c.n_deleted + 1), moved));
        std::map<UGUID, int> expected = c.moved;
        expected[Uid(0xFF)] = 7;
        EXPECT_EQ(moved, expected);
        std::string str_left;
        for (int n_index : c.left)
            str_left += std::to_string(n_index) + "\n";
        EXPECT_EQ(Sql("SELECT MeasSequence FROM MeasData WHERE Qualifier='Loc=Left' ORDER BY rowid;"), str_left);
        EXPECT_EQ(Sql("SELECT MeasSequence FROM MeasData WHERE Qualifier='Loc=Right';"), "2\n");
    }

    // Through the service, which always answers true.
    std::map<UGUID, int> moved;
    // Works on the "Loc=Right" row left by the last pass of the loop. It is the only row of its
    // qualifier, so it goes and nothing has to move.
    EXPECT_TRUE(Service().DeleteAndUpdateAssignedData(kMeasItem, "Loc=Right", Uid(0xF0), moved));
    EXPECT_TRUE(moved.empty());
    EXPECT_EQ(Sql("SELECT count(*) FROM MeasData WHERE Qualifier='Loc=Right';"), "0\n");
}

TEST_F(MeasDBDataTest, AssignedRowsReadFromARecordSet)
{
    // The first row fills every column, with 7 in the edit column to show that it reads as true.
    // The second has 0 there and NULL everywhere else.
    Sql("INSERT INTO AssignData VALUES ('" + UidText(1) + "','Name','1.5',3001,'Rpt',7,'" + UidText(2) +
        "'), (NULL,NULL,NULL,NULL,NULL,0,NULL);");
    UDBSession* p_session = UMeasDBServiceTestAccess::Session(Service());
    UDBRecordSet* p_set = p_session->GetRecordSet("AssignData", "*", nullptr, nullptr);
    ASSERT_NE(p_set, nullptr);
    UMeasDBAssignData first;
    ASSERT_TRUE(first.Read(p_set));
    p_set->StepRow();
    // Starts with every field set to something else, so the NULL columns have to replace those
    // values with empty ones.
    UMeasDBAssignData second(UMeasDBAssignData::Data{Uid(5), "x", "y", 1, "z", true, Uid(6)});
    ASSERT_TRUE(second.Read(p_set));
    p_set->StepRow();
    EXPECT_TRUE(p_set->AtEnd());
    UMeasDBAssignData third;
    // At the end of the set Read fails, as it has no current row to take.
    EXPECT_FALSE(third.Read(p_set));
    // The checks follow after the record set is closed, so the rows must hold their values
    // themselves.
    p_session->Finalize();

    EXPECT_EQ(first.GetData().mItemId, Uid(1));
    EXPECT_EQ(first.GetData().m_strName, "Name");
    EXPECT_EQ(first.GetData().m_strValue, "1.5");
    EXPECT_EQ(first.GetData().m_nUnit, 3001);
    EXPECT_EQ(first.GetData().m_strRptName, "Rpt");
    EXPECT_TRUE(first.GetData().m_bEdit);
    EXPECT_EQ(first.GetData().m_uControllerUID, Uid(2));
    EXPECT_TRUE(second.GetData().mItemId.IsNull());
    EXPECT_EQ(second.GetData().m_strName, "");
    EXPECT_EQ(second.GetData().m_nUnit, 0);
    EXPECT_FALSE(second.GetData().m_bEdit);
    EXPECT_TRUE(second.GetData().m_uControllerUID.IsNull());
}

namespace
{
// Turns a GUID into text, so that it can be joined into a row's text and shows readably when a
// comparison fails.
std::string LatestGuidText(const UGUID& uid)
{
    char sz_text[64] = {};
    uid.GetString(sz_text);
    return sz_text;
}

// Every column of a row and the first row's value type, as one text.
std::string LatestText(bool b_found, const UMeasDBData& row, int n_first_type)
{
    // A read that found nothing has one fixed text, whatever the row and the type hold, so that
    // leftovers in them cannot cause a difference.
    if (!b_found)
        return "none";
    std::string str_text = std::to_string(row.GetItemId()) + "|" + row.GetQualifier() + "|" +
                           std::to_string(row.GetIndex()) + "|" + row.GetValueStr() + "|" +
                           std::to_string(row.GetValueType()) + "|" + std::to_string(row.GetUnit()) + "|" +
                           std::to_string(row.GetValidFlag()) + "|" + std::to_string(row.GetEdited()) + "|" +
                           std::to_string(row.GetScanMode()) + "|" + LatestGuidText(row.GetGUID()) + "|" +
                           std::to_string(n_first_type);
    // The sub-GUIDs come last, one field each, so two rows that differ only in their number or
    // order give different texts.
    for (const UGUID& uid : row.GetSubGUID())
        str_text += "|" + LatestGuidText(uid);
    return str_text;
}

// Three items and two qualifiers make the six keys that each check walks through. One qualifier
// carries quotes, so a key pasted into SQL text would not match.
const int kLatestItems[] = {kMeasItem, kMeasItem2, kManyItem};
const char* const kLatestQualifiers[] = {"Loc=Left", "Loc='Right'"};
} // namespace

// The latest-row read keeps its answers while the connection's change stamp
// stays; the model is the item's whole list read again (its last row and
// the first row's value type). Writes of this connection through the
// service and as plain SQL, commits of a second connection on the same
// file, deletes, transactions kept and rolled back all come between reads,
// and every read is asked twice, so a kept answer that outlived a write
// shows as a difference.
TEST_F(MeasDBDataTest, LatestRowAnswersEqualAFreshReadAcrossInterleavedWrites)
{
    // A second service on the same file has its own connection, so its commits reach the first one
    // only through the file.
    UMeasDBService other(m_strStore.c_str());
    UDBSession* p_own = UMeasDBServiceTestAccess::Session(Service());
    UDBSession* p_other = UMeasDBServiceTestAccess::Session(other);
    std::mt19937 rng(73);
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // Counts up over both services, so each saved value has its own GUID and the text of a row
    // names exactly one save.
    unsigned n_uid = 1;
    auto save = [&](UMeasDBService& service) {
        const int n_item = kLatestItems[pick(3)];
        const std::string str_qualifier = kLatestQualifiers[pick(2)];
        // The index is random from 0 to 5 and does not follow the order of saving. The values are
        // multiples of 1/8, which a float holds exactly.
        UUnivMeasData data = FloatRecord(n_item, str_qualifier, pick(6), static_cast<float>(pick(1000)) / 8.0F,
                                         Uid(n_uid++), 3001 + pick(2), 1 + pick(2));
        // Varies the type from 0 to 2, so the first row's type often differs from the last row's
        // and a mix-up of the two shows.
        data.m_vecData.front().m_nValueType = pick(3);
        service.SaveData(&data);
    };
    auto remove = [&](UMeasDBService& service) {
        const UMeasQualifier qualifier(kLatestQualifiers[pick(2)]);
        // The key may well have no row; such a delete is part of the mix, and its result is not
        // looked at.
        service.DeleteData(kLatestItems[pick(3)], &qualifier, pick(6));
    };
    int n_checks = 0;
    auto check = [&](const std::string& str_step) {
        for (int n_item : kLatestItems)
            for (const char* sz_qualifier : kLatestQualifiers)
            {
                std::vector<UMeasDBData> vec_rows;
                // The lower bound 0 keeps the negative indexes out, so the list holds the raw rows
                // that the latest-row read chooses from.
                Access::ListByQualifierAndId(Service(), n_item, sz_qualifier, vec_rows, 0);
                // Takes the row from the end of the list and the type from its start. Both come
                // from one read, so they belong to the same state of the store.
                const std::string str_fresh =
                    vec_rows.empty() ? "none" : LatestText(true, vec_rows.back(), vec_rows.front().GetValueType());
                for (int n_ask = 0; n_ask < 2; ++n_ask)
                {
                    // The outputs are new for each ask, so the second answer cannot pass merely
                    // because the first one filled them.
                    UMeasDBData last;
                    int n_first = -1;
                    const bool b_found = Access::LastRaw(Service(), n_item, sz_qualifier, last, n_first);
                    ASSERT_EQ(LatestText(b_found, last, n_first), str_fresh)
                        << str_step << ", item " << n_item << " " << sz_qualifier << ", ask " << n_ask;
                }
                ++n_checks;
            }
    };
    int n_kept_seen = 0;
    for (int n_step = 0; n_step < 240; ++n_step)
    {
        // Kinds 0 to 7 write and kind 8 does not. Two of the nine save on the own connection,
        // which makes that the most frequent step.
        const int n_kind = pick(9);
        const std::string str_step = "step " + std::to_string(n_step) + " kind " + std::to_string(n_kind);
        switch (n_kind)
        {
        case 0:
        case 1: save(Service()); break;
        case 2: save(other); break;
        case 3: remove(Service()); break;
        case 4: remove(other); break;
        case 5:
            // Plain SQL on either connection: a value changed in place.
            ASSERT_TRUE((pick(2) == 0 ? p_own : p_other)
                            ->ExecDML("UPDATE MeasData SET Value = Value || '5' WHERE rowid = (SELECT max(rowid) "
                                      "FROM MeasData);"));
            break;
        case 6: {
            // A transaction of this connection, read inside and after it.
            ASSERT_TRUE(Service().StartTransaction());
            save(Service());
            remove(Service());
            // Inside the transaction the reads must already see its own uncommitted save and
            // delete.
            check(str_step + " in a transaction");
            // Nothing may be kept while the transaction is open, since a rollback would take back
            // rows that an answer was read from.
            EXPECT_EQ(UMeasDBServiceTestAccess::KeptLatestRows(Service()), 0U) << str_step;
            if (pick(2) == 0)
                ASSERT_TRUE(Service().RollBack());
            else
                ASSERT_TRUE(Service().CommitTransaction());
            break;
        }
        case 7:
            // The other connection's transaction, rolled back or kept.
            ASSERT_TRUE(other.StartTransaction());
            save(other);
            if (pick(2) == 0)
                ASSERT_TRUE(other.RollBack());
            else
                ASSERT_TRUE(other.CommitTransaction());
            break;
        default:
            // Nothing written: the kept answers serve.
            break;
        }
        // Runs after each kind of step. For kind 6 it is the second check, made once the
        // transaction has ended either way.
        check(str_step);
        // A failed ASSERT in the lambda leaves only the lambda, so the test has to stop here by
        // itself and not repeat the failure at each later step.
        if (HasFatalFailure())
            return;
        if (UMeasDBServiceTestAccess::KeptLatestRows(Service()) > 0)
            ++n_kept_seen;
    }
    // Each check covers six keys and each step ends with one, which makes 1440 at least. The
    // checks inside transactions come on top.
    EXPECT_GE(n_checks, 240 * 6);
    // The answers were kept most of the time, so the comparisons above did
    // compare kept answers.
    EXPECT_GT(n_kept_seen, 200);
}

// A schema change of this connection moves no change count: the table
// rebuilt without a third of its rows must not answer the rows it lost.
TEST_F(MeasDBDataTest, LatestRowAnswersFollowASchemaChangeOfTheSameConnection)
{
    // The indexes run 1, 2, 3, 4, 5, 0, so the row saved last, Uid(6), has the lowest index. It is
    // also the one with the highest rowid.
    for (unsigned n = 1; n <= 6; ++n)
    {
        UUnivMeasData data = FloatRecord(kMeasItem, "Loc=Left", static_cast<int>(n % 6), static_cast<float>(n), Uid(n));
        ASSERT_GE(Service().SaveData(&data), 0);
    }
    UMeasDBData before;
    int n_first = -1;
    ASSERT_TRUE(Access::LastRaw(Service(), kMeasItem, "Loc=Left", before, n_first));
    // The answer must be held at this point, or the read after the rebuild would be a fresh one
    // and would prove nothing.
    ASSERT_GT(UMeasDBServiceTestAccess::KeptLatestRows(Service()), 0U);
    UDBSession* p_own = UMeasDBServiceTestAccess::Session(Service());
    // Taken before the rebuild and compared after it: the total stays equal, so an answer guarded
    // by this number alone would look current.
    const std::int32_t n_changes = p_own->GetDBManage()->GetDBTotalChangedRow();
    // Copies all rows but the one with the highest rowid, drops the table and gives the copy its
    // name. ORDER BY rowid keeps the remaining rows in their old order.
    ASSERT_TRUE(p_own->ExecDML("CREATE TABLE MeasKeep AS SELECT * FROM MeasData WHERE rowid < (SELECT max(rowid) FROM "
                               "MeasData) ORDER BY rowid; DROP TABLE MeasData; ALTER TABLE MeasKeep RENAME TO "
                               "MeasData;"));
    EXPECT_EQ(p_own->GetDBManage()->GetDBTotalChangedRow(), n_changes) << "the rebuild counted as row changes";
    std::vector<UMeasDBData> vec_rows;
    ASSERT_TRUE(Access::ListByQualifierAndId(Service(), kMeasItem, "Loc=Left", vec_rows, 0));
    UMeasDBData after;
    ASSERT_TRUE(Access::LastRaw(Service(), kMeasItem, "Loc=Left", after, n_first));
    // Compared with a list read after the rebuild, so the expected row comes from the new table.
    EXPECT_EQ(LatestText(true, after, n_first), LatestText(true, vec_rows.back(), vec_rows.front().GetValueType()));
    // The row answered before was the one left out of the copy, so meeting its GUID again would
    // mean that the old answer was still in use.
    EXPECT_NE(LatestGuidText(after.GetGUID()), LatestGuidText(before.GetGUID()));
}

// The bound deletes and controller look-ups of a value key, which reuse the
// statement compiled for their shape without writing its text again,
// against the same deletes and look-ups with the key written into the SQL
// text, on two equal store files: both must leave the same rows at every
// step.
namespace
{
// One key in the form the calls take it, with a null qualifier and index -100 meaning "any".
struct KeyCase
{
    std::int32_t n_item;
    const char* sz_qualifier; // null: every qualifier
    std::int32_t n_index;     // -100: every index
};

// Every shape (qualifier and index named or not) comes more than once with
// other values, so that later calls run the statement the first compiled.
const KeyCase kKeyCases[] = {
    {3, "L", 0},
    {4, "it's \"q\"", 2},
    {5, "Loc=Gauche;F\xC5\x93tus=B \xC3\xBC", 0},
    {3, "L", -100},
    {5, "Loc=Gauche;F\xC5\x93tus=B \xC3\xBC", -100},
    {3, nullptr, 1},
    {4, "undefined", 2},
    {6, nullptr, -100},
    {7, "undefined", -100},
    {3, "R", 1},
};

// Writes a text as an SQL literal by doubling each single quote: it's "q" becomes 'it''s "q"'.
// Double quotes need nothing inside it. The text must not be null; both callers deal with null
// beforehand.
std::string SqlText(const char* sz)
{
    std::string str = "'";
    for (const char* p = sz; *p != '\0'; ++p)
    {
        str += *p;
        if (*p == '\'')
            str += '\'';
    }
    return str + "'";
}

// The same rows in both stores: values and special texts under every key
// of the cases, with other indexes, an independent text kind and a NULL.
std::string FillSql()
{
    // Ten cases with two qualifiers and three indexes each give 60 value rows, and three texts for
    // each make 180. Items that occur in several cases get the same key more than once, so a
    // delete has to remove repeated rows too.
    std::string str_sql = "BEGIN;";
    int n_row = 0;
    for (const KeyCase& c : kKeyCases)
        for (const char* sz_qualifier : {c.sz_qualifier != nullptr ? c.sz_qualifier : "L", "R"})
            for (int n_index = 0; n_index < 3; ++n_index)
            {
                ++n_row;
                // The shared front of each row: item, qualifier, index. The word "undefined" is
                // stored here as a qualifier like any other, while in a key it means every
                // qualifier.
                const std::string key = std::to_string(c.n_item) + "," + SqlText(sz_qualifier) + "," +
                                        std::to_string(n_index);
                // Each seventh row has no controller and the others share five GUIDs, so one key
                // meets the same controller several times. Row 8 ends in 100000000003, as 8 % 5 is
                // 3.
                str_sql += "INSERT INTO MeasData VALUES(" + key + ",'" + std::to_string(n_row) + ".5',0,3001,2,0,1," +
                           (n_row % 7 == 0 ? std::string("NULL")
                                           : "'00000000-0000-0000-0000-" + std::to_string(100000000000 + n_row % 5) +
                                                 "'") +
                           ");";
                // Kind 0 goes with the value; 4 and 5 have to outlive it. In each fifth row the
                // texts are NULL, so the deletes meet rows without text as well.
                for (int n_type : {0, 4, 5})
                    str_sql += "INSERT INTO SpecialData VALUES(" + key + "," + std::to_string(n_type) + "," +
                               (n_row % 5 == 0 ? std::string("NULL") : "'t\xC3\xA9xt " + std::to_string(n_row) + "'") +
                               ");";
            }
    return str_sql + "COMMIT;";
}

// The key written into the text, as the reads of the store did before
// they were bound.
std::string WrittenKey(const KeyCase& c)
{
    // Null and "undefined" both leave the qualifier out, and -100 leaves the index out. The key
    // {6, null, -100} becomes just "ItemId=6", and {3, "R", 1} becomes "ItemId=3 AND Qualifier='R'
    // AND MeasSequence=1".
    std::string str = "ItemId=" + std::to_string(c.n_item);
    if (c.sz_qualifier != nullptr && std::string(c.sz_qualifier) != "undefined")
        str += " AND Qualifier=" + SqlText(c.sz_qualifier);
    if (c.n_index != -100)
        str += " AND MeasSequence=" + std::to_string(c.n_index);
    return str;
}

// One store file in its own folder, with a service open on it. It is filled and dumped through the
// sqlite command line, so what is compared does not pass through the service under test.
class BoundStore
{
public:
    // FillSql creates no tables, so the service has to be built first. The initializers see to
    // that, as the body runs after them.
    explicit BoundStore(const char* sz_name) : m_strPath(m_Folder.File(sz_name)), m_Service(m_strPath.c_str())
    {
        EXPECT_EQ(RunSqliteCli(m_strPath, FillSql()).status, 0);
    }
    UMeasDBService* Service() { return &m_Service; }
    // The command line is another connection to the file, so it shows only what the service has
    // committed.
    std::string Dump(const std::string& str_sql) { return RunSqliteCli(m_strPath, str_sql).output; }
    std::string Rows()
    {
        return Dump("SELECT 'M',* FROM MeasData ORDER BY rowid; SELECT 'S',* FROM SpecialData ORDER BY rowid;");
    }

private:
    // The order of these three matters: the path comes from the folder, and the service opens the
    // path. They are destroyed in reverse, so the service is gone before its folder is.
    TempFolder m_Folder;
    std::string m_strPath;
    UMeasDBService m_Service;
};
} // namespace

// The cases run one after the other on the same two stores without refilling, so later keys also
// meet rows that earlier ones have thinned out.
TEST(MeasDBDataBoundKeyTest, DeletesAndLookUpsMatchTheWrittenKey)
{
    BoundStore bound("bound.db");
    BoundStore written("written.db");
    ASSERT_EQ(bound.Rows(), written.Rows());
    // The quoted qualifier must have arrived with its single quote undoubled, or the cases that
    // name it would match nothing in either store.
    ASSERT_NE(bound.Rows().find("it's \"q\""), std::string::npos);
    for (const KeyCase& c : kKeyCases)
    {
        SCOPED_TRACE(WrittenKey(c));
        // The controllers of the key, in the order of their first row.
        std::vector<UGUID> vec_uids;
        // The look-up comes before the delete, which removes the rows it reads. Its bool is not
        // used; an empty list simply has to equal an empty text.
        UMeasDBDataTestAccess::GuidList(*bound.Service(), c.n_item, c.sz_qualifier, c.n_index, vec_uids);
        std::string str_uids;
        for (const UGUID& uid : vec_uids)
        {
            // The text has 36 characters, so 40 bytes hold it with its end mark.
            char sz[40];
            uid.GetString(sz);
            str_uids += std::string(sz) + "\n";
        }
        // The distinct values in the order the written query meets them.
        const std::string str_rows =
            written.Dump("SELECT upper(ifnull(ControlUID,'00000000-0000-0000-0000-000000000000')) FROM MeasData WHERE " +
                         WrittenKey(c) + ";");
        std::string str_expected;
        // Goes through the output line by line; each line ends with a newline, and n_end marks it.
        // A line is kept only at its first appearance: "A\nB\nA\n" becomes "A\nB\n".
        for (std::size_t n_at = 0, n_end; n_at < str_rows.size(); n_at = n_end + 1)
        {
            n_end = str_rows.find('\n', n_at);
            const std::string str_line = str_rows.substr(n_at, n_end - n_at + 1);
            // The newline put in front on both sides makes only whole lines match, so a line that
            // is the tail of another is not taken for a repeat.
            if (("\n" + str_expected).find("\n" + str_line) == std::string::npos)
                str_expected += str_line;
        }
        EXPECT_EQ(str_uids, str_expected);

        ASSERT_TRUE(UMeasDBDataTestAccess::DeleteData(*bound.Service(), c.n_item, c.sz_qualifier, c.n_index));
        // The written store gets the same two deletes spelled out: texts of the key except kinds 4
        // and 5, then the values. The condition is built twice because the first one is narrowed
        // for the texts.
        UQueryExpression special = UMeasDBTableOps::ItemCondition(c.n_item, c.sz_qualifier, c.n_index);
        special.And(UQueryExpression::NotEqualExp("SpecialType", 4));
        special.And(UQueryExpression::NotEqualExp("SpecialType", 5));
        UQueryExpression value = UMeasDBTableOps::ItemCondition(c.n_item, c.sz_qualifier, c.n_index);
        ASSERT_TRUE(UMeasDBTableOps::DeleteRows(written.Service(), "SpecialData", &special));
        ASSERT_TRUE(UMeasDBTableOps::DeleteRows(written.Service(), "MeasData", &value));
        // Compared after each case, so a difference is reported under the key that caused it.
        EXPECT_EQ(bound.Rows(), written.Rows());
    }
    // Something was left, and something went.
    EXPECT_NE(bound.Rows().find("M|"), std::string::npos);
    // Item 6 is deleted by a key that names nothing but the item, so none of its values may be
    // left.
    EXPECT_EQ(bound.Rows().find("M|6|"), std::string::npos);
}
