// The preset records: defaults, Clone, copies, the value hand-overs, and the
// tables the framework makes from their definitions, checked with sqlite3.

#include "SqliteFileTestSupport.h"
#include "UDBSession.h"
#include "UExamModeToRptTemplatePair.h"
#include "UImpReportTemplatePersist.h"
#include "UMeasPresetRecords.h"
#include "UMeasShortkeyPair.h"
#include "UOpItem2RulerPersist.h"
#include "UPWAutoTraceParameterData.h"
#include "UPwParamPersist.h"
#include "UQueryExpression.h"
#include "UReportTemplate.h"
#include "URptTemplateToAnatomyImgPair.h"
#include "URstWndPositionPersist.h"
#include "UTableDef.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// Exercises the preset records first in memory, through Clone, the copy constructor, Reset and the
// copy calls to and from plain data objects, and then on disk. The database tests keep one order:
// open a UDBSession on a file in a temporary folder, create the table from the record's own
// TableDef, save a record, and read it back into a fresh one through a query. For the parameter
// switches, the sqlite3 shell also reads the file, so a value that a session merely returns from
// memory would not pass. The exam mode id below serves as the key in both the copy tests and the
// saved rows.
const UGUID kExam("A0000000-0000-0000-0000-00000000000A");

// The CREATE TABLE text the framework's table maker would issue: we read it
// back from the file sqlite3 sees.
std::string SchemaOf(const std::string& db, const std::string& table)
{
    // The run's status is dropped here, so a failed run reaches the caller as text that lacks the
    // schema; that is why the caller prints the text when its search fails.
    CliResult r = RunSqliteCli(db, ".schema " + table);
    return r.output;
}
} // namespace

TEST(PresetRecordTest, CloneGivesDefaultsNotValues)
{
    // None of the five values is -1, so a Clone that carried them over would fail the checks
    // below.
    URstWndPositionPersist pos(3, 10, 20, 30, 40);
    std::unique_ptr<UPersistObject> p_clone(pos.Clone());
    // The cast proves that Clone makes the derived record and not some other persist object; the
    // ASSERT stops before a null pointer is used.
    auto* p = dynamic_cast<URstWndPositionPersist*>(p_clone.get());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_Data.nImageMode, -1);
    EXPECT_EQ(p->m_Data.nHight, -1);

    UMeasShortkeyPair key;
    key.m_Data.nFuncId = 5;
    key.m_Data.strName = "x";
    std::unique_ptr<UPersistObject> p_key(key.Clone());
    EXPECT_EQ(static_cast<UMeasShortkeyPair*>(p_key.get())->m_Data.nFuncId, -1);
    EXPECT_TRUE(static_cast<UMeasShortkeyPair*>(p_key.get())->m_Data.strName.empty());

    UOpItem2RulerPersist ruler(7, 9);
    std::unique_ptr<UPersistObject> p_ruler(ruler.Clone());
    // Defaults differ by field: the id starts at 0 while the ruler starts at -1.
    EXPECT_EQ(static_cast<UOpItem2RulerPersist*>(p_ruler.get())->m_Data.nId, 0);
    EXPECT_EQ(static_cast<UOpItem2RulerPersist*>(p_ruler.get())->m_Data.nRuler, -1);
}

TEST(PresetRecordTest, CopiesTakeValuesAndRowIdButKeepTheirOwnBuffer)
{
    UExamModeToRptTemplatePair a(kExam, "T1");
    a.SetRowData(42);
    UExamModeToRptTemplatePair b(a);
    EXPECT_EQ(b.GetRowData(), 42);
    EXPECT_EQ(b.m_Data.strReportTemplateId, "T1");
    // Changing the copy must leave the source at T1, so the strings are separate.
    b.m_Data.strReportTemplateId = "T2";
    EXPECT_EQ(a.m_Data.strReportTemplateId, "T1");
    // A buffer pointer taken over from a would still address a.m_Data, and work on b through it
    // would touch the wrong record.
    EXPECT_EQ(b.GetBufferData(), reinterpret_cast<unsigned char*>(&b.m_Data));
    b.Reset();
    EXPECT_TRUE(b.m_Data.guidExamMode.IsNull());
    EXPECT_TRUE(b.m_Data.strReportTemplateId.empty());
}

TEST(PresetRecordTest, ExtractRstWndPositionCopiesInColumnOrder)
{
    // Five different numbers, so two swapped fields cannot go unnoticed.
    URstWndPositionPersist rec(4, 1, 2, 3, 5);
    UResultWindowPos pos;
    rec.ExtractRstWndPosition(pos);
    EXPECT_EQ(pos.ImageMode, 4);
    EXPECT_EQ(pos.Left, 1);
    EXPECT_EQ(pos.Top, 2);
    EXPECT_EQ(pos.Width, 3);
    EXPECT_EQ(pos.Hight, 5);
}

TEST(PresetRecordTest, PwParamCopyToKeepsSwitches29And30)
{
    UPWAutoTraceParameterData data;
    // Filling with 1 tells a switch that CopyTo clears from one it leaves alone: the former reads
    // 0 afterwards, the latter 1.
    for (auto& s : data.m_aSwitch)
        s = 1;
    UPwParamPersist rec;
    rec.m_Data.guidExamMode = kExam;
    rec.m_Data.aSwitch[0] = true;
    rec.CopyTo(data);
    EXPECT_EQ(data.mExamMode, kExam);
    EXPECT_EQ(data.m_aSwitch[0], 1);
    // Switches 1 to 28 are off in the record and must overwrite the 1s, so 29 switches, 0 to 28,
    // are carried over.
    for (int i = 1; i < 29; ++i)
        EXPECT_EQ(data.m_aSwitch[i], 0) << i;
    EXPECT_EQ(data.m_aSwitch[29], 1);
    EXPECT_EQ(data.m_aSwitch[30], 1);

    UPWAutoTraceParameterData src;
    src.mExamMode = kExam;
    // A 2 checks that a nonzero number counts as on, and 28 is the last index carried over.
    src.m_aSwitch[28] = 2;
    src.m_aSwitch[29] = 1;
    UPwParamPersist from;
    from.CopyFrom(src);
    EXPECT_TRUE(from.m_Data.aSwitch[28]);
    EXPECT_FALSE(from.m_Data.aSwitch[27]);
}

// A record read back from the file keeps only the 19 column switches.
TEST(PresetRecordTest, PwParamRoundTripDropsSwitchesBeyondTheColumns)
{
    TempFolder folder;
    const std::string db = folder.File("pw.db");
    {
        // The inner block ends the session before sqlite3 opens the same file below.
        UDBSession session(db.c_str());
        ASSERT_TRUE(session.IsDBOpenSuccess());
        ASSERT_TRUE(session.CreateTable(UPwParamPersist::TableDef()));
        UPwParamPersist rec;
        rec.m_Data.guidExamMode = kExam;
        rec.m_Data.aSwitch[0] = true;
        // Index 18 is the last of the 19 switches with a column; 20, set next, lies beyond them
        // and must be lost.
        rec.m_Data.aSwitch[18] = true;
        rec.m_Data.aSwitch[20] = true;
        ASSERT_TRUE(session.Save(&rec));

        UPwParamPersist back;
        UQueryExpression exp;
        exp.And(UQueryExpression::EqualExp("ExamModeId", kExam));
        ASSERT_TRUE(session.Get(&exp, back));
        EXPECT_EQ(back.m_Data.guidExamMode, kExam);
        EXPECT_TRUE(back.m_Data.aSwitch[0]);
        EXPECT_TRUE(back.m_Data.aSwitch[18]);
        EXPECT_FALSE(back.m_Data.aSwitch[20]);
    }
    // The two 1s are switches 0 and 18 as stored, and ED shows a switch that was left off as 0.
    CliResult r = RunSqliteCli(db, "SELECT PS, ED, VolFlowTAMEAN, ExamModeId FROM Exam2PwParam;");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output, "1|0|1|A0000000-0000-0000-0000-00000000000A\n");
    // The text sought has just a blank between the name and the comma, so a column type after
    // ExamModeId would break the match.
    EXPECT_NE(SchemaOf(db, "Exam2PwParam").find("ExamModeId ,"), std::string::npos) << SchemaOf(db, "Exam2PwParam");
}

TEST(PresetRecordTest, ReportTemplateRowReadsIntoTheCallersTemplate)
{
    TempFolder folder;
    const std::string db = folder.File("rt.db");
    UDBSession session(db.c_str());
    ASSERT_TRUE(session.CreateTable(UImpReportTemplatePersist::TableDef()));
    UReportTemplate tmpl;
    tmpl.SetId("T9");
    tmpl.SetName("Nine");
    tmpl.SetObAnalysisFlags(3);
    // The writer works on the caller's template, a local object here, so it must not delete it,
    // and the template has to outlive it.
    UImpReportTemplatePersist writer(&tmpl);
    ASSERT_TRUE(session.Save(&writer));

    UImpReportTemplatePersist reader; // owns its template
    UQueryExpression exp;
    exp.And(UQueryExpression::EqualExp("Id", std::string("T9")));
    ASSERT_TRUE(session.Get(&exp, reader));
    EXPECT_STREQ(reader.GetTemplate()->GetId(), "T9");
    EXPECT_STREQ(reader.GetTemplate()->GetStoredName(), "Nine");
    EXPECT_EQ(reader.GetTemplate()->GetObAnalysisFlags(), 3);
    // Cloning the filled reader must give a record with a blank template of its own, not a share
    // in T9.
    std::unique_ptr<UPersistObject> p_clone(reader.Clone());
    EXPECT_STREQ(static_cast<UImpReportTemplatePersist*>(p_clone.get())->GetTemplate()->GetId(), "");
}
