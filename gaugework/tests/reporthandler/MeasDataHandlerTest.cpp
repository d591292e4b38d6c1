// The measurement data handler: value texts by tag, writes with their edit
// entries, the diagnosis text, and the report-level operations with the
// messages they send.

#include "MeasRecorder.h"
#include "ReportHandlerFixture.h"
#include "ScopedAssertRecorder.h"
#include "TextTableRows.h"
#include "UAvgGACalcManager.h"
#include "UMail.h"
#include "UMeasDataHandler.h"
#include "UMeasDataHandlerFactory.h"
#include "UMeasReportDataForApp.h"
#include "UMeasReportDataPackImpl.h"
#include "UMeasRptDataConvertor.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using meas_test::MeasRecorder;
using handler_test::FetusQualifier;
using handler_test::kFetusItem;
using handler_test::kPlainItem;
using handler_test::kSTEItem;

// Some SQL texts in the tests spell item ids out as numbers: 97006 is this item, 97001 is
// kPlainItem and 97003 is kRAPItem. A changed constant needs its queries changed with it, or they
// look at rows that no longer exist.
constexpr int32_t kTextItem = 97006;
constexpr int32_t kChecklistItem = 97007;

// Walks the whole mailbox and removes nothing, so the count adds up over a test until the mailbox
// is cleared. It sees posted messages; those sent straight to a receiver are caught by a
// MeasRecorder instead.
int PostedCount(int n_receiver, int n_message)
{
    int n_count = 0;
    for (int i = 0; i < UMail::TheMailBox.Count(); ++i)
    {
        const UMessage& m = UMail::TheMailBox[i];
        n_count += (m.ReceiverId() == n_receiver && m.Message == n_message) ? 1 : 0;
    }
    return n_count;
}

// Keeps the order of arrival, so comparing the result with a list checks the sequence as well as
// the set of messages.
std::vector<int> MessageIds(const MeasRecorder& recorder)
{
    std::vector<int> ids;
    for (const auto& m : recorder.vecMessages)
        ids.push_back(m.nMessage);
    return ids;
}

class MeasDataHandlerTest : public handler_test::ReportHandlerFixture
{
protected:
    void SetUp() override
    {
        ReportHandlerFixture::SetUp();
        // The average-GA manager is a singleton. Releasing it before and after each test keeps
        // items joined by one test out of the next.
        UAvgGACalcManager::ReleaseInstance();
    }
    void TearDown() override
    {
        // The handler works on the report of the base fixture, so it has to go before the base
        // takes down what it set up.
        m_pHandler.reset();
        UAvgGACalcManager::ReleaseInstance();
        ReportHandlerFixture::TearDown();
    }

    // The report is opened before the handler is made, because a handler looks up its manager at
    // creation and one made too early stays without it. Kind 2 is the full report, kind 12 the
    // mini report. The returned pointer is borrowed; m_pHandler keeps ownership.
    UMeasDataHandler* OpenWithHandler()
    {
        OpenReport(1);
        m_pHandler.reset(static_cast<UMeasDataHandler*>(UMeasDataHandlerFactory::GetInstance()->CreateDataHandler(2)));
        return m_pHandler.get();
    }

    // Returns the cell's text and hands the edited mark out through p_edited. The preset
    // "untouched" tells a cell the handler left alone from one it set to empty, so an expected ""
    // really means that the handler wrote it.
    std::string Read(int n_item, int n_tag, const std::string& str_qualifier = "", bool* p_edited = nullptr)
    {
        std::string str_text = "untouched";
        const bool b_edited = m_pHandler->GetMeasValueStr(n_item, n_tag, str_qualifier, str_text);
        if (p_edited != nullptr)
            *p_edited = b_edited;
        return str_text;
    }

    std::unique_ptr<UMeasDataHandler> m_pHandler;
};

// One row of the value-text table. nKind is the tag the value is read by: 1 for the first value,
// 52 for the final value.
struct HandlerValueTextCase
{
    int32_t nItem = 0;
    int32_t nUnit = 0;
    float fValue = 0.0F;
    int32_t nState = 0;
    int32_t nKind = 0;
    std::string strText;
};

// The cases of the value-text table (worked out by its own script) read
// as first values and final values, in the default percentile band.
std::vector<HandlerValueTextCase> HandlerValueTexts()
{
    std::vector<HandlerValueTextCase> cases;
    // Each row has seven columns: item, unit, value, state, kind, band and expected text. A row of
    // kind 52 in band 1 is skipped, one of kind 52 in band 0 is kept. A number column that does
    // not parse makes std::stoi throw, which fails the calling test.
    for (const text_table::Row& row : text_table::ReadRows(std::string(TEST_DATA_DIR) + "/reportmgr/value-texts.tsv", 7))
    {
        const std::vector<std::string>& fields = row.vecFields;
        if ((fields[4] != "1" && fields[4] != "52") || fields[5] != "0")
            continue;
        cases.push_back({std::stoi(fields[0]), std::stoi(fields[1]), std::stof(fields[2]), std::stoi(fields[3]),
                         std::stoi(fields[4]), fields[6]});
    }
    return cases;
}
} // namespace

TEST_F(MeasDataHandlerTest, FactoryHandlersFindTheManagerTheyAreMadeUnder)
{
    {
        // This handler is made before any report is open. It reports the absent database interface
        // once and does not pick up the manager later: after OpenReport its read still fails and
        // empties the text, and its write is dropped, so the stored 2.0 stays.
        ScopedAssertRecorder asserts;
        std::unique_ptr<UReportDataHandleInterface> p_early(UMeasDataHandlerFactory::GetInstance()->CreateDataHandler(2));
        EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"m_pDBInterface"});
        ASSERT_TRUE(Save(kPlainItem, 2.0F));
        OpenReport(1);
        // A preset that is not empty shows that the failed read clears the text instead of leaving
        // it.
        std::string str_text = "x";
        EXPECT_FALSE(p_early->GetMeasValueStr(kPlainItem, 1, "", str_text));
        EXPECT_EQ(str_text, "");
        p_early->SaveMeasValue(kPlainItem, 1, "", "7");
        EXPECT_EQ(Dump("SELECT Value FROM MeasData WHERE ItemId=97001;"), "2.0000000\n");
    }
    ScopedAssertRecorder asserts;
    std::unique_ptr<UReportDataHandleInterface> p_late(UMeasDataHandlerFactory::GetInstance()->CreateDataHandler(2));
    std::unique_ptr<UReportDataHandleInterface> p_mini(UMeasDataHandlerFactory::GetInstance()->CreateDataHandler(12));
    // Two handlers are made but one assert is reported. It belongs to the mini handler, which has
    // no manager even with the report open, as the checks below show.
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"m_pDBInterface"});
    EXPECT_FALSE(static_cast<UMeasDataHandler*>(p_late.get())->IsMiniRpt());
    EXPECT_TRUE(static_cast<UMeasDataHandler*>(p_mini.get())->IsMiniRpt());
    EXPECT_EQ(p_late->GetReportDataManager(), m_pReport);
    EXPECT_EQ(p_mini->GetReportDataManager(), nullptr);
    std::string str_text;
    p_late->GetMeasValueStr(kPlainItem, 52, "", str_text);
    EXPECT_FALSE(str_text.empty());
}

TEST_F(MeasDataHandlerTest, FirstAndFinalValueTextsFollowTheValueTextTable)
{
    const std::vector<HandlerValueTextCase> cases = HandlerValueTexts();
    // Without a lower bound, a table that was emptied or filtered away would let the loop run zero
    // times and the test pass.
    ASSERT_GE(cases.size(), 10U);
    for (const HandlerValueTextCase& c : cases)
    {
        // The live data is emptied for each case, so a value stored by the row before cannot be
        // read in its place.
        m_pLive->ClearAllData();
        ASSERT_TRUE(meas_value_saver::SaveOneValue(*m_pLive, c.nItem, 0, c.nUnit, c.fValue, c.nState));
        OpenWithHandler();
        std::string str_expected = c.strText;
        std::string str_unit;
        UMeasQualifier empty;
        // The final-value cell carries the unit behind the number, which the table leaves out. A
        // text of "2.5" with the unit "cm" is expected as "2.5cm", while an empty text stays empty
        // and gets no lone unit.
        if (c.nKind == 52 && !str_expected.empty() &&
            UMeasRptDataConvertor(m_pReport->GetDBInterface(), &empty, 0).GetItemUnit(c.nItem, str_unit))
            str_expected += str_unit;
        bool b_edited = true;
        EXPECT_EQ(Read(c.nItem, c.nKind, "", &b_edited), str_expected) << c.nItem << " kind " << c.nKind;
        EXPECT_FALSE(b_edited);
        // Released here and not left to the next OpenWithHandler, so that no handler is alive
        // while the next round clears the data and opens the report again.
        m_pHandler.reset();
    }
}

TEST_F(MeasDataHandlerTest, DiagnosisIsTheCommentCellWhateverTheItem)
{
    OpenWithHandler();
    // The text is written under item 1 and read under kPlainItem; both reach the same diagnosis
    // because tag 65 alone selects it.
    m_pHandler->SaveMeasValue(1, 65, "", "Normal study");
    bool b_edited = true;
    EXPECT_EQ(Read(kPlainItem, 65, "", &b_edited), "Normal study");
    EXPECT_FALSE(b_edited);
    EXPECT_EQ(m_pHandler->GetDiagnoseValue(), "Normal study");
    // A diagnosis made of blanks reads back as empty.
    m_pHandler->SaveDiagnoseValue("   ");
    EXPECT_EQ(m_pHandler->GetDiagnoseValue(), "");
}

TEST_F(MeasDataHandlerTest, DiagnosisIsKeptPerTemplateUnderItsNameOrTheFertilityTemplatesId)
{
    UReportTemplate fertility = reportmgr_test::MakeTemplate("IVFReportTemplate", 8, 1, handler_test::kHandlerStudy);
    // The id and the name differ on purpose, as they do for the abdomen template below. The Name
    // column in the final dump then tells which of the two served as the key.
    fertility.SetName("Fertility");
    m_service.templates.push_back(fertility);
    m_service.templates.push_back(reportmgr_test::MakeTemplate("EM_FAST", 1, 1, handler_test::kHandlerStudy));
    UReportTemplate abdomen = reportmgr_test::MakeTemplate("ABD", 9, 1, handler_test::kHandlerStudy);
    abdomen.SetName("Abdomen");
    m_service.templates.push_back(abdomen);
    OpenWithHandler();
    const struct
    {
        const char* szTemplate;
        const char* szText;
    } cases[] = {{"GEN", "plain"}, {"IVFReportTemplate", "fertility"}, {"EM_FAST", "emergency"}, {"ABD", "liver"}};
    // Each template must start out empty although the one before it has just been given a text.
    // Reading back waits for a second loop, after all four are written, so two templates sharing a
    // key would show up as an overwritten text.
    for (const auto& c : cases)
    {
        m_pReport->SetCurReportTemplate(c.szTemplate);
        EXPECT_EQ(m_pHandler->GetDiagnoseValue(), "") << c.szTemplate;
        m_pHandler->SaveDiagnoseValue(c.szText);
    }
    for (const auto& c : cases)
    {
        m_pReport->SetCurReportTemplate(c.szTemplate);
        EXPECT_EQ(Read(kPlainItem, 65), c.szText) << c.szTemplate;
    }
    // The fertility and emergency templates go by id, the others by name.
    EXPECT_EQ(Dump("SELECT Name, PictureName FROM RptTemplateData ORDER BY Name;"),
              "Abdomen|liver\nEM_FAST|emergency\nGEN|plain\nIVFReportTemplate|fertility\n");
    // The mailbox is shared by all tests, so messages left here would be counted by a later one.
    UMail::TheMailBox.Clear();
}

TEST_F(MeasDataHandlerTest, LongDiagnosisIsCutOnACharacterBoundary)
{
    OpenWithHandler();
    // One ASCII letter, then two-byte characters: byte 1024 falls inside
    // a character.
    std::string str_text = "a";
    for (int i = 0; i < 700; ++i)
        str_text += "\xC3\xA9";
    m_pHandler->SaveDiagnoseValue(str_text);
    const std::string str_kept = m_pHandler->GetDiagnoseValue();
    // One byte for the letter and 511 characters of two bytes make 1023. A 1024th byte would be
    // the first half of the next character, so it is dropped too. The text handed in has 1401
    // bytes.
    EXPECT_EQ(str_kept.size(), 1023U);
    EXPECT_EQ(str_kept, str_text.substr(0, 1023));
}

TEST_F(MeasDataHandlerTest, ValueWritesStoreTheNumberAndOneEditEntryPerValue)
{
    ASSERT_TRUE(Save(kPlainItem, 1.0F));
    OpenWithHandler();
    // A trailing star is dropped before the number is stored, and a text that is no number is
    // stored as zero rather than refused.
    const struct
    {
        const char* szText;
        const char* szStored;
    } cases[] = {{"12.5*", "12.5000000"}, {"7", "7.0000000"}, {"3.25", "3.2500000"}, {"abc", "0.0"}};
    for (const auto& c : cases)
    {
        m_pHandler->SaveMeasValue(kPlainItem, 1, "", c.szText);
        // Tag 1 is the row with MeasSequence 0, so tag n stands for sequence n - 1. The comparison
        // covers the length of the expected text and no more, which leaves the number of decimals
        // open for the zero of "abc".
        const std::string str_dump = Dump("SELECT Value FROM MeasData WHERE ItemId=97001 AND MeasSequence=0;");
        EXPECT_EQ(str_dump.substr(0, std::string(c.szStored).size()), c.szStored) << c.szText;
    }
    // Four writes to the same cell leave a single entry. A different tag or a different item is a
    // value of its own, so the two writes below bring the list to three.
    ASSERT_EQ(m_pHandler->GetEditList().size(), 1U);
    EXPECT_EQ(m_pHandler->GetEditList()[0].m_MeasData.m_nItemId, kPlainItem);
    EXPECT_EQ(Dump("SELECT Edit FROM MeasData WHERE ItemId=97001 AND MeasSequence=0;"), "1\n");
    m_pHandler->SaveMeasValue(kPlainItem, 2, "", "4");
    m_pHandler->SaveMeasValue(kFetusItem, 1, FetusQualifier(1), "4");
    EXPECT_EQ(m_pHandler->GetEditList().size(), 3U);
    bool b_edited = false;
    Read(kPlainItem, 1, "", &b_edited);
    EXPECT_TRUE(b_edited);
    // The preset 99 shows that the call empties the list it is given when the item has no related
    // ids.
    std::vector<int> related = {99};
    m_pHandler->GetEditRelaId(kTextItem, related);
    EXPECT_TRUE(related.empty());
}

TEST_F(MeasDataHandlerTest, OverlongValueTextsAreRefusedWhole)
{
    ASSERT_TRUE(Save(kPlainItem, 1.0F));
    OpenWithHandler();
    ScopedAssertRecorder asserts;
    // The digit and 255 blanks make 256 characters, which is refused with one assert, leaving both
    // the store and the edit list as they were. With 254 blanks the length is 255 and the value is
    // stored as 5. The trailing blanks count towards the length, although they do not matter to
    // the number.
    m_pHandler->SaveMeasValue(kPlainItem, 1, "", "5" + std::string(255, ' '));
    EXPECT_EQ(Dump("SELECT Value FROM MeasData WHERE ItemId=97001;"), "1.0000000\n");
    EXPECT_TRUE(m_pHandler->GetEditList().empty());
    EXPECT_EQ(asserts.Count(), 1U);
    m_pHandler->SaveMeasValue(kPlainItem, 1, "", "5" + std::string(254, ' '));
    EXPECT_EQ(Dump("SELECT Value FROM MeasData WHERE ItemId=97001;"), "5.0000000\n");
    EXPECT_EQ(m_pHandler->GetEditList().size(), 1U);
}

TEST_F(MeasDataHandlerTest, AValueOfAKindNoCellHoldsIsReportedAndNothingIsSaved)
{
    ASSERT_TRUE(Save(kTextItem, 6.0F));
    OpenWithHandler();
    ScopedAssertRecorder asserts;
    m_pHandler->SaveMeasValue(kTextItem, 1, "", "9");
    // The write reports a failed assert and then leaves the store and the edit list alone, so a
    // refused value does not appear as an edit.
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"false"});
    EXPECT_EQ(Dump("SELECT Value FROM MeasData WHERE ItemId=97006;"), "6.0000000\n");
    EXPECT_TRUE(m_pHandler->GetEditList().empty());
}

TEST_F(MeasDataHandlerTest, RAPGoesToThePatientInformationAndItsEditHoldsTheEarlierValue)
{
    OpenWithHandler();
    UDBInterface* p_db = m_pReport->GetDBInterface();
    p_db->SetPatientInfoById(handler_test::kRAPItem, 12);
    // The rows form a chain and their order matters: each nEarlier is the nStored of the row
    // before, starting from the 12 set above. The value goes 12, 8, 5, -1, 7, -1. A fraction is
    // cut, not rounded, so "5.9" gives 5, and an empty or blank text stores -1.
    const struct
    {
        const char* szText;
        int32_t nStored;
        int32_t nEarlier;
    } cases[] = {{"8", 8, 12}, {"5.9", 5, 8}, {"", -1, 5}, {"7", 7, -1}, {"  ", -1, 7}};
    for (const auto& c : cases)
    {
        // A handler of its own: the edit list starts empty.
        m_pHandler.reset(static_cast<UMeasDataHandler*>(UMeasDataHandlerFactory::GetInstance()->CreateDataHandler(2)));
        m_pHandler->SaveMeasValue(handler_test::kRAPItem, 1, "", c.szText);
        int32_t n_value = 0;
        int32_t n_unit = 0;
        p_db->GetPatientInfoById(handler_test::kRAPItem, n_value, n_unit);
        EXPECT_EQ(n_value, c.nStored) << '"' << c.szText << '"';
        ASSERT_EQ(m_pHandler->GetEditList().size(), 1U);
        const UUnivMeasData& edit = m_pHandler->GetEditList()[0].m_MeasData;
        EXPECT_EQ(edit.m_nItemId, handler_test::kRAPItem);
        EXPECT_EQ(edit.m_nEdited, 1);
        ASSERT_EQ(edit.m_vecData.size(), 1U);
        EXPECT_EQ(edit.m_vecData[0].m_nValueType, 7);
        EXPECT_EQ(edit.m_vecData[0].m_value.nValue, c.nEarlier) << '"' << c.szText << '"';
    }
    // It is no measurement: no row is written for it.
    EXPECT_EQ(Dump("SELECT COUNT(*) FROM MeasData WHERE ItemId=97003;"), "0\n");
}

TEST_F(MeasDataHandlerTest, ChecklistOptionsReadAndToggleByTag)
{
    // The options are kept as bits in one float value. 1 | 0x400 is 1025, which a float holds
    // exactly, and of the tags 1 to 6 it shows tag 2 as set.
    ASSERT_TRUE(meas_value_saver::SaveOneValue(*m_pLive, kChecklistItem, 0, 0, static_cast<float>(1 | 0x400), 2));
    OpenWithHandler();
    const std::vector<std::string> expected = {"", "1", "", "", "", ""};
    for (int n_tag = 1; n_tag <= 6; ++n_tag)
        EXPECT_EQ(Read(kChecklistItem, n_tag), expected[n_tag - 1]) << n_tag;
    // Clearing the last option sets "none".
    m_pHandler->SaveMeasValue(kChecklistItem, 2, "", "");
    EXPECT_EQ(Read(kChecklistItem, 2), "");
    EXPECT_EQ(Read(kChecklistItem, 6), "1");
    // Another option replaces "none".
    m_pHandler->SaveMeasValue(kChecklistItem, 3, "", "");
    // Both writes pass an empty text, yet the first cleared tag 2, which was set, and this one
    // sets tag 3, which was not. The write flips the option's state.
    EXPECT_EQ(Read(kChecklistItem, 3), "1");
    EXPECT_EQ(Read(kChecklistItem, 6), "");
    // Two options were written under two tags, but they are bits of one stored value, so they
    // share one edit entry.
    EXPECT_EQ(m_pHandler->GetEditList().size(), 1U);
}

TEST_F(MeasDataHandlerTest, AverageGAJoinsOnlyWithTheExactWord)
{
    MeasRecorder manager(2471);
    OpenWithHandler();
    UAvgGACalcManager* p_avg = UAvgGACalcManager::GetInstance();
    // Each row changes the state the row before it left, so a write without effect would fail its
    // check. "True" in particular takes the item out again; it is not merely ignored.
    const struct
    {
        const char* szText;
        bool bJoined;
    } cases[] = {{"true", true}, {"True", false}, {"true", true}, {"", false}};
    for (const auto& c : cases)
    {
        m_pHandler->SaveMeasValue(kPlainItem, 58, "", c.szText);
        EXPECT_EQ(p_avg->IsAvgGaCalcItem(kPlainItem), c.bJoined) << c.szText;
        EXPECT_EQ(Read(kPlainItem, 58), c.bJoined ? "\xE2\x8A\x9A" : "") << c.szText;
    }
    // Every write sends one message to the manager, leaving as well as joining, which gives four
    // for the four rows. The message carries the address of the live data as an integer.
    const auto sent = manager.Of(26314);
    ASSERT_EQ(sent.size(), 4U);
    EXPECT_EQ(sent[0].nLParam, static_cast<int64_t>(reinterpret_cast<intptr_t>(m_pLive)));
}

TEST_F(MeasDataHandlerTest, ValueMethodCaptionsStoreTheirMethods)
{
    ASSERT_TRUE(Save(kPlainItem, 1.0F));
    ASSERT_TRUE(Save(kPlainItem, 3.0F, "", 1));
    OpenWithHandler();
    // The lower-case "avg" follows the "Avg" that stored 1, so the expected 0 shows that an
    // unknown caption resets the method and does not keep the old one. It is reported with one
    // assert, while "*" gives 0 silently.
    const struct
    {
        const char* szCaption;
        int nMethod;
        size_t nAsserts;
    } cases[] = {{"Max", 2, 0}, {"Min", 3, 0}, {"Avg", 1, 0}, {"avg", 0, 1}, {"*", 0, 0}};
    for (const auto& c : cases)
    {
        // A recorder for each round starts its count at zero, so an assert is charged to the
        // caption that caused it.
        ScopedAssertRecorder asserts;
        m_pHandler->SaveMeasValue(kPlainItem, 51, "", c.szCaption);
        EXPECT_EQ(m_pReport->GetDBInterface()->GetRptDisplayMethod(kPlainItem, nullptr), c.nMethod) << c.szCaption;
        EXPECT_EQ(asserts.Count(), c.nAsserts) << c.szCaption;
    }
}

TEST_F(MeasDataHandlerTest, EndingTheEditSendsItsMessagesInOrder)
{
    MeasRecorder layer(2469);
    MeasRecorder manager(2471);
    ASSERT_TRUE(Save(kPlainItem, 1.0F));
    OpenWithHandler();
    // Undone: only the notice, the edits stay.
    m_pHandler->SaveMeasValue(kPlainItem, 1, "", "2");
    // Opening the report and writing the value may have posted messages. Emptying the mailbox lets
    // the counts below start from zero.
    UMail::TheMailBox.Clear();
    m_pHandler->EndReportEdit(false);
    // The recorders stay empty although the notice below exists, because the notice 26349 is
    // posted to the mailbox and not sent directly.
    EXPECT_TRUE(layer.vecMessages.empty());
    EXPECT_TRUE(manager.vecMessages.empty());
    EXPECT_EQ(PostedCount(2471, 26349), 1);
    EXPECT_EQ(m_pHandler->GetEditList().size(), 1U);
    // Kept after edits: the edits go to the layer.
    m_pHandler->EndReportEdit(true);
    // The result window first, with the edited rows; the rulers follow
    // them (their own messages); the edit ends last.
    ASSERT_FALSE(layer.vecMessages.empty());
    EXPECT_EQ(layer.vecMessages.front().nMessage, 26310);
    EXPECT_EQ(layer.vecMessages.front().nWParam, 0);
    ASSERT_FALSE(manager.vecMessages.empty());
    EXPECT_EQ(manager.vecMessages.back().nMessage, 26305);
    // These four are the reload messages expected at the end of this test, after a clear. Plain
    // edits must not bring them about.
    for (int n_reload : {26346, 26264, 26333, 26204})
    {
        EXPECT_TRUE(layer.Of(n_reload).empty() && manager.Of(n_reload).empty()) << n_reload;
    }
    // Keeping the edits uses up the list, whereas the undone end above left its entry in place.
    EXPECT_TRUE(m_pHandler->GetEditList().empty());
    // The mailbox was not emptied in between, so this is one notice from each of the two calls.
    EXPECT_EQ(PostedCount(2471, 26349), 2);
    // Kept after a clear: the reload messages and not the edits.
    layer.vecMessages.clear();
    manager.vecMessages.clear();
    m_pHandler->ClearMeasDataByTemplate();
    // The clear sets this flag, and EndReportEdit goes by it: it sends the reload messages in
    // place of the edits and then takes the flag back, as the last check on it shows.
    EXPECT_TRUE(m_pHandler->IsDataCleared());
    // The clear may send messages of its own. Dropping them here lets the exact lists below hold
    // what EndReportEdit sends and nothing else.
    layer.vecMessages.clear();
    manager.vecMessages.clear();
    m_pHandler->EndReportEdit(true);
    EXPECT_EQ(MessageIds(layer), std::vector<int>{26346});
    EXPECT_EQ(MessageIds(manager), (std::vector<int>{26264, 26333, 26204, 26305}));
    EXPECT_FALSE(m_pHandler->IsDataCleared());
    UMail::TheMailBox.Clear();
}

TEST_F(MeasDataHandlerTest, ClearingBlocksSubReportReadsUntilTheNextParse)
{
    ASSERT_TRUE(Save(kPlainItem, 1.0F));
    OpenWithHandler();
    // There has to be a text to lose, or the empty diagnosis after the clear would prove nothing.
    m_pHandler->SaveDiagnoseValue("seen");
    m_pReport->SetCurDisplayReport(9);
    m_pHandler->ClearMeasDataByTemplate();
    // Module 9 clears the diagnosis only.
    EXPECT_EQ(m_pHandler->GetDiagnoseValue(), "");
    EXPECT_EQ(Dump("SELECT ItemId FROM MeasData;"), "97001\n");
    // The row is still in the store, yet module 3 reads it as empty because the clear has blocked
    // sub-report values. Module 1 is not blocked and shows it.
    m_pReport->SetCurDisplayReport(3);
    bool b_edited = true;
    EXPECT_EQ(Read(kPlainItem, 1, "", &b_edited), "");
    EXPECT_FALSE(b_edited);
    m_pReport->SetCurDisplayReport(1);
    EXPECT_NE(Read(kPlainItem, 1), "");
    // Back to the blocked module before the parse starts, so that the lifted block is not just the
    // effect of being in module 1.
    m_pReport->SetCurDisplayReport(3);
    m_pHandler->StartParseReportTemplate();
    EXPECT_FALSE(m_pHandler->IsSubRptValueBlocked());
    ASSERT_NE(m_pHandler->GetReportData(), nullptr);
    EXPECT_NE(m_pHandler->GetReportData()->GetDataPack(), nullptr);
    UMail::TheMailBox.Clear();
}

TEST_F(MeasDataHandlerTest, MainReportClearTakesTheTemplatesItemsAndKeepsTheRest)
{
    // kPlainItem belongs to the template and kSTEItem does not, so the clear takes the first and
    // keeps the second.
    ASSERT_TRUE(Save(kPlainItem, 1.0F));
    ASSERT_TRUE(Save(kSTEItem, 2.0F));
    OpenWithHandler();
    m_pHandler->ClearMeasDataByTemplate();
    EXPECT_EQ(Dump("SELECT ItemId FROM MeasData;"), std::to_string(kSTEItem) + "\n");
    EXPECT_TRUE(m_pHandler->IsSubRptValueBlocked());
    UMail::TheMailBox.Clear();
}

TEST_F(MeasDataHandlerTest, GeneralTemplateClearLeavesTheCurrentTemplate)
{
    ASSERT_TRUE(Save(kPlainItem, 1.0F));
    OpenWithHandler();
    // The plain item belongs to the general template. It must be cleared although another template
    // is current, and the current one must still be OB afterwards.
    m_pReport->SetCurReportTemplate("OB");
    m_pHandler->ClearGeneralTemplateData();
    EXPECT_STREQ(m_pReport->GetCurReportTemplate()->GetId(), "OB");
    EXPECT_EQ(Dump("SELECT COUNT(*) FROM MeasData;"), "0\n");
    UMail::TheMailBox.Clear();
}

TEST_F(MeasDataHandlerTest, MethodForAllItemsOnlyInTheMainGroupOfModules)
{
    ASSERT_TRUE(Save(kPlainItem, 1.0F));
    ASSERT_TRUE(Save(kPlainItem, 3.0F, "", 1));
    OpenWithHandler();
    // The first call, in module 2, must have no effect. Checking this before the switch to module
    // 1 makes sure that the maximum found later comes from the second call.
    m_pReport->SetCurDisplayReport(2);
    m_pHandler->HandleAllDataMethodChanged(2);
    EXPECT_NE(m_pReport->GetDBInterface()->GetRptDisplayMethod(kPlainItem, nullptr), MEAN_USE_MAX);
    m_pReport->SetCurDisplayReport(1);
    ScopedAssertRecorder asserts;
    m_pHandler->HandleAllDataMethodChanged(2);
    EXPECT_EQ(m_pReport->GetDBInterface()->GetRptDisplayMethod(kPlainItem, nullptr), MEAN_USE_MAX);
    EXPECT_EQ(asserts.Count(), 0U);
}

TEST_F(MeasDataHandlerTest, RowDeletedInTheMainReportChangesNothing)
{
    ASSERT_TRUE(Save(kPlainItem, 1.0F));
    OpenWithHandler();
    // No display module was chosen, so the report is the main one. There the call touches neither
    // the stored row nor the edit list.
    m_pHandler->HandleRowDatDeleted(kPlainItem, "", 1);
    EXPECT_EQ(Dump("SELECT ItemId FROM MeasData;"), "97001\n");
    EXPECT_TRUE(m_pHandler->GetEditList().empty());
}

TEST_F(MeasDataHandlerTest, ElastographyExportWithoutDataLeavesTheArgument)
{
    OpenWithHandler();
    // The preset shows that a failed export leaves the caller's file name as it was, so the return
    // value has to be checked before the name is used.
    std::string str_file = "unchanged";
    EXPECT_FALSE(m_pHandler->PrepareElasExportData(str_file));
    EXPECT_EQ(str_file, "unchanged");
}

// The document names the patient: the folders the export makes and the file
// are the owner's alone, whatever the umask lets others have.
TEST_F(MeasDataHandlerTest, ElastographyExportWritesTheDocumentIntoItsFolder)
{
    // The folder does not exist yet; the export makes it.
    const std::string str_folder = m_folder.File("elas/export");
    // The export takes its target folder from this key, so the key is bound before the handler
    // prepares the file.
    BindKeys({{"ElasExportXmlTempDir", str_folder}});
    ASSERT_TRUE(SaveQuantifiedRow(ELAS_REPORT_STQ, 0, 2));
    OpenWithHandler();
    std::string str_file;
    // Under this umask a plain creation would give folders 0755 and files 0644. The stricter modes
    // checked below therefore come from the export itself and not from the surroundings.
    const mode_t old_mask = ::umask(022);
    const bool b_prepared = m_pHandler->PrepareElasExportData(str_file);
    ::umask(old_mask);
    // Checked after the old umask is back. A failing ASSERT leaves the test at once, and the umask
    // holds for the whole process, so the tests that follow would inherit the changed one.
    ASSERT_TRUE(b_prepared);
    EXPECT_EQ(str_file, str_folder + "/ElasData.xml");
    // The parent folder is in the list because the export had to make both levels of the path.
    for (const std::string& str_path : {m_folder.File("elas"), str_folder, str_file})
    {
        struct stat st = {};
        ASSERT_EQ(::stat(str_path.c_str(), &st), 0) << str_path;
        // The mask 0777 cuts the file-type bits off st_mode, leaving the permissions to compare.
        EXPECT_EQ(st.st_mode & 0777, S_ISDIR(st.st_mode) ? 0700u : 0600u) << str_path;
    }
    std::ifstream in(str_file);
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function instead of reading the file into a string.
    const std::string str_text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(str_text.find("<ElasData>"), std::string::npos) << str_text;
    EXPECT_NE(str_text.find("<PatientInfo "), std::string::npos);
    EXPECT_NE(str_text.find("<STQData Name=\"STQ_Rpt Lesion2\">"), std::string::npos) << str_text;
}

TEST_F(MeasDataHandlerTest, StoppingTheDataThreadRaisesTheManagersFlag)
{
    OpenWithHandler();
    // Without a parse started there is no data thread to stop, so the flag stays down.
    m_pHandler->EndMeasDataThread();
    EXPECT_FALSE(m_pReport->GetDataThreadStopFlag());
    m_pHandler->StartParseReportTemplate();
    // A second start directly after the first is allowed for: a single end is still enough to
    // raise the flag.
    m_pHandler->StartParseReportTemplate();
    m_pHandler->EndMeasDataThread();
    EXPECT_TRUE(m_pReport->GetDataThreadStopFlag());
    // The flag lives in the report manager, not in the handler, so it is lowered again before the
    // fixture is taken down.
    m_pReport->SetDataThreadStopFlag(false);
}

TEST_F(MeasDataHandlerTest, ReportPicturesGoUnderTheTemplatesKey)
{
    OpenWithHandler();
    // Neither call names a template; the handler works out the key itself. Two different names
    // also show that the order of the pictures is kept.
    std::vector<std::string> pictures = {"a.png", "b.png"};
    EXPECT_TRUE(m_pHandler->SaveRptUltraPicList(pictures));
    std::vector<std::string> read;
    m_pHandler->GetRptUltraPicList(read);
    EXPECT_EQ(read, pictures);
}
