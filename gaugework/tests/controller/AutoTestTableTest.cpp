// The engineering auto-test table: configuration from an INI file named by
// the environment, result selection and the texts published for a finished
// measurement.

#include "ControllerTestSupport.h"
#include "UEnvironmentConfig.h"
#include "UMeasAutoTestTable.h"
#include "UMessage.h"
#include "UObject.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using controller_test::ControllerFloatEntry;
using controller_test::ControllerRecord;

// Empties the shared auto-test table and loads its configuration again, so each test controls what
// the one table object holds. The fixture clears it before and after every test, and LoadIni
// reloads it after writing a file. Subscribers then catch the texts that the table publishes for
// finished results.
struct UMeasAutoTestTableTestAccess
{
    static void Reload()
    {
        UMeasAutoTestTable* p_table = UMeasAutoTestTable::GetMeasAutoTestTable();
        p_table->ClearItems();
        p_table->LoadAutoTestConfig();
    }
    static void Clear() { UMeasAutoTestTable::GetMeasAutoTestTable()->ClearItems(); }
};

namespace
{
// Copies the texts while the publication lasts.
class AutoTestTextSubscriber : public UObject
{
public:
    // Subscribing on construction means that only publications made during the subscriber's
    // lifetime are counted, so tests create it just before the calls they check.
    AutoTestTextSubscriber() : UObject(nullptr, 0) { SubscribeMessage(UMeasAutoTestTable::s_nMsgAutoTestResult); }
    // Ends the subscription before the object goes away, so no later message is sent to it.
    ~AutoTestTextSubscriber() override { UnSubscribeAll(); }
    // The message id is not tested because this object subscribes to a single message, whose
    // LParam points to a vector of strings. Another subscription would need a check before the
    // cast.
    void HandleSubscribedMessage(UMessage* msg) override
    {
        vecPublished.push_back(*reinterpret_cast<const std::vector<std::string>*>(msg->LParam));
    }
    std::vector<std::vector<std::string>> vecPublished;
};

class AutoTestTableTest : public controller_test::ControllerDefFixture
{
protected:
    // The base fixture is set up first; only then is the table emptied of whatever an earlier test
    // left in it.
    void SetUp() override
    {
        controller_test::ControllerDefFixture::SetUp();
        UMeasAutoTestTableTestAccess::Clear();
    }
    // Undoes the changes in the opposite order: table and environment first, the base fixture
    // last.
    void TearDown() override
    {
        UMeasAutoTestTableTestAccess::Clear();
        BindEnvironment("");
        controller_test::ControllerDefFixture::TearDown();
    }

    // Writes the INI bytes, names the file in the environment and reloads.
    void LoadIni(const std::string& str_bytes)
    {
        const std::string str_ini = TempFile("autotest.ini");
        // Binary mode writes the byte order mark and line ends unchanged. The stream is a
        // temporary, so the file is flushed and closed at the end of this statement, before the
        // reload reads it.
        std::ofstream(str_ini, std::ios::binary) << str_bytes;
        BindEnvironment("Meas_AutoTest=" + str_ini + "\n");
        UMeasAutoTestTableTestAccess::Reload();
    }

    // An item without an entry fails the expectation but does not stop the test; the caller then
    // gets an empty map.
    static std::map<int32_t, bool> Flags(int32_t n_item_id)
    {
        std::map<int32_t, bool> map_flags;
        EXPECT_TRUE(UMeasAutoTestTable::GetMeasAutoTestTable()->GetResultFlags(n_item_id, map_flags));
        return map_flags;
    }
};
} // namespace

// Unknown names give -1 while unknown results give 0, so the two lookups need different checks.
// Item 6001 gets id 8 but has no result id in the fixed table.
TEST_F(AutoTestTableTest, FixedTablesNameTestsItemsAndResults)
{
    UMeasAutoTestTable* p_table = UMeasAutoTestTable::GetMeasAutoTestTable();
    EXPECT_EQ(p_table->GetAutoTestIdByName("AT_PW_VEL"), 3);
    EXPECT_EQ(p_table->GetItemIdByAutoTestId(3), 100064);
    EXPECT_EQ(p_table->GetAutoTestIdByItem(100055), 7);
    EXPECT_EQ(p_table->GetAutoTestIdByItem(6001), 8);
    EXPECT_EQ(p_table->GetAutoTestIdByName("AT_NONE"), -1);
    EXPECT_EQ(UMeasAutoTestTable::GetAutoTestResultId(100064, 32), 150001);
    EXPECT_EQ(UMeasAutoTestTable::GetAutoTestResultId(100064, 69), 150002);
    EXPECT_EQ(UMeasAutoTestTable::GetAutoTestResultId(100064, 99), 0);
    EXPECT_EQ(UMeasAutoTestTable::GetAutoTestResultId(4001, 1), 0);
    EXPECT_EQ(UMeasAutoTestTable::GetAutoTestResultId(6001, 1), 0);
    EXPECT_EQ(UMeasAutoTestTable::GetAutoTestResultId(424242, 1), 0);
}

TEST_F(AutoTestTableTest, IniWithByteOrderMarkAndCrLfSelectsResults)
{
    // A byte order mark, a comment line and CR LF ends must not spoil the section and key names.
    // The unknown key and the unknown section are passed over without disturbing their neighbours.
    LoadIni("\xEF\xBB\xBF; auto tests\r\n[AT_PW_VEL]\r\nVM_VELOPW=1\r\nVM_PW_ANGLE=0\r\nVM_NOT_A_MEANING=1\r\n"
            "[AT_UNKNOWN]\r\nVM_VELOPW=1\r\n");
    // A result switched off with 0 keeps an entry holding false; a result that the file does not
    // mention has none.
    EXPECT_EQ(Flags(100064), (std::map<int32_t, bool>{{150001, true}, {150002, false}}));
    std::map<int32_t, bool> map_flags;
    EXPECT_FALSE(UMeasAutoTestTable::GetMeasAutoTestTable()->GetResultFlags(100010, map_flags));

    AutoTestTextSubscriber subscriber;
    // The disabled angle record comes first, so the text must be chosen by flag and not by
    // position. It joins the auto-test id, the value with six decimals and the unit:
    // "3_12.500000_3001".
    UMeasAutoTestTable::GetMeasAutoTestTable()->NotifyAutoTestResult(
        100064, {ControllerRecord(150002, {ControllerFloatEntry(30.0f, 13000)}),
                 ControllerRecord(150001, {ControllerFloatEntry(12.5f, 3001)})});
    ASSERT_EQ(subscriber.vecPublished.size(), 1u);
    EXPECT_EQ(subscriber.vecPublished[0], std::vector<std::string>{"3_12.500000_3001"});
}

// "10" and "1abc" switch a result on because they start with 1, while "01" does not. An empty
// value still creates an entry, set to false.
TEST_F(AutoTestTableTest, OnlyTheFirstCharacterOfAFlagCounts)
{
    struct Case
    {
        const char* value;
        bool flag;
    };
    const Case cases[] = {{"1", true}, {"10", true}, {"1abc", true}, {"0", false}, {"01", false}, {"", false},
                          {"yes", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        LoadIni(std::string("[AT_PW_VEL]\nVM_VELOPW=") + c.value + "\n");
        EXPECT_EQ(Flags(100064), (std::map<int32_t, bool>{{150001, c.flag}}));
    }
}

TEST_F(AutoTestTableTest, MissingConfigurationLoadsNothing)
{
    // Fills the table first, so the final check shows that the old entry is gone and not merely
    // that none was ever loaded.
    LoadIni("[AT_PW_VEL]\nVM_VELOPW=1\n");
    BindEnvironment("Meas_AutoTest=" + TempFile("none.ini") + "\n");
    UMeasAutoTestTableTestAccess::Reload();
    std::map<int32_t, bool> map_flags;
    EXPECT_FALSE(UMeasAutoTestTable::GetMeasAutoTestTable()->GetResultFlags(100064, map_flags));
}

TEST_F(AutoTestTableTest, PublishedTextsFollowTheEdgeCases)
{
    UMeasAutoTestTable* p_table = UMeasAutoTestTable::GetMeasAutoTestTable();
    // Sets the flags directly, so this test needs no INI file.
    p_table->SetResultFlags(100064, {{150001, true}, {150002, true}});
    p_table->SetResultFlags(6001, {{6001, true}});
    AutoTestTextSubscriber subscriber;

    // Unmeasured, invalid or without a valid value: no text, still published.
    UUnivMeasData invalid = ControllerRecord(150001, {ControllerFloatEntry(1.0f)}, false);
    // The record itself is valid, but its only entry carries flag 1 and therefore yields no text.
    // The entry with flag 3 further down does.
    UUnivMeasData flag_one = ControllerRecord(150002, {ControllerFloatEntry(1.0f, 13000, 0, 1)});
    p_table->NotifyAutoTestResult(100064, {invalid, flag_one});
    p_table->NotifyAutoTestResult(100064, {});
    // A finished item that no auto-test uses reports with id 8.
    p_table->NotifyAutoTestResult(6001, {ControllerRecord(6001, {ControllerFloatEntry(2.25f, 3001, 0, 3)}),
                                         ControllerRecord(6001, {ControllerFloatEntry(9.0f, 3001)})});
    // No entry for the item: nothing at all.
    p_table->NotifyAutoTestResult(100010, {ControllerRecord(100010, {ControllerFloatEntry(1.0f)})});
    // Two empty publications and one with text; the item without flags adds none. A subscriber
    // must therefore expect empty lists.
    ASSERT_EQ(subscriber.vecPublished.size(), 3u);
    EXPECT_TRUE(subscriber.vecPublished[0].empty());
    EXPECT_TRUE(subscriber.vecPublished[1].empty());
    // Two records of item 6001 are passed, and only the first, 2.25, becomes a text.
    EXPECT_EQ(subscriber.vecPublished[2], std::vector<std::string>{"8_2.250000_3001"});

    p_table->SetItemPoints(100064, {UPoint(1, 2), UPoint(-3, 4)});
    // Stops the test on a wrong size, since the next line reads index 1.
    ASSERT_EQ(p_table->GetItemPoints(100064).size(), 2u);
    EXPECT_EQ(p_table->GetItemPoints(100064)[1].GetX(), -3);
    EXPECT_TRUE(p_table->GetItemPoints(100010).empty());
}
