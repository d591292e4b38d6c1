// Report templates: defaults, copies, the stored table through its field
// definitions in a real SQLite file, the derived answers, the display name
// of emergency-medicine and elastography ids, and the report study link
// over the fixture graph.

#include "CaptureLogOutput.h"
#include "ManagerTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedNlsTable.h"
#include "UDBSession.h"
#include "UMeasPackDefEx.h"
#include "UPersistObject.h"
#include "UReportTemplate.h"
#include "UTableDef.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

using manager_test::ManagerTest;

namespace
{
// Every field of a template in one text, so that two templates compare in
// one step and a difference shows where it is.
std::string Fields(const UReportTemplate& t)
{
    // The tests compare this text literally, so a new field or a changed label here also changes
    // the expected strings in Defaults and CopiesTakeEveryField. Flags print as 0 or 1.
    std::ostringstream out;
    out << "id=" << t.GetId() << " name=" << t.GetStoredName() << " study=" << t.GetRptStudyId()
        << " list=" << t.IsRptStudyListUsed() << " pv=" << t.GetPVFlags() << " ob=" << t.GetObAnalysisFlags()
        << " comment=" << t.CommentVisible() << " symp=" << t.UltraSympVisible()
        << " diag=" << t.UltraDiagnoseVisible() << " head=" << t.GetPatInfoHeaderType()
        << " img=" << t.GetImageNumPerRow() << " anat=" << t.GetAnatomyImageNumPerRow()
        << " anatsize=" << t.GetAnatomyImageSize() << " html=" << t.IsHtmlReportTemplate()
        << " text=" << t.GetComment() << " region=" << t.GetAppRegion() << " breast=" << t.GetBreastAnalysisFlags()
        << " custom=" << t.GetCustomReportTemplate() << " imt=" << t.IMTDataVisible()
        << " rimt=" << t.RIMTDataVisible() << " qas=" << t.QASDataVisible() << " ste=" << t.HasElasSTEData()
        << " strain=" << t.HasStrainData() << " stq=" << t.GetSTQModeType() << " steq=" << t.GetSTEQModeType()
        << " images=";
    // Each entry ends with a comma, so even an empty entry would show up in a comparison.
    for (const std::string& image : t.GetAnatomyImageList())
        out << image << ",";
    out << " curves=";
    for (int32_t id : t.GetHtmlGrowthCurveItems())
        out << id << ",";
    // The vector form is written beside the single id because they differ: without a study the
    // single id reads -1 and the list is empty, and in the list form the single id is just the
    // first of several.
    std::vector<int32_t> studies;
    t.GetRptStudyId(studies);
    out << " studies=";
    for (int32_t id : studies)
        out << id << ",";
    return out.str();
}

// A template with every field away from its default.
void FillAll(UReportTemplate& t)
{
    t.SetId("CarotidTemplate");
    t.SetName("Carotid Report");
    // The single form, which leaves list=0. The list form is copied separately at the end of
    // CopiesTakeEveryField, since a template uses one form or the other.
    t.SetRptStudyId(8000);
    t.SetPVFlags(3);
    t.SetObAnalysisFlags(5);
    t.SetCommentVisible(false);
    t.SetUltraSympVisible(false);
    t.SetUltraDiagnoseVisible(false);
    t.SetPatInfoHeaderType(MEAS_PACK_VASCULAR);
    t.SetImageCountPerRow(4);
    t.SetAnatomyImageCountPerRow(3);
    t.SetAnatomyImageSize(UReportTemplate::ANATOMY_IMAGE_SMALL);
    t.SetHtmlReportTemplate(true);
    t.SetComment("No plaque.");
    t.SetAppRegion(MEAS_PACK_VASCULAR);
    t.SetBreastAnalysisFlags(7);
    t.SetCustomReportTemplate("Meas/Layouts/carotid.rpt");
    t.SetIMTDataVisible(true);
    t.SetRIMTDataVisible(true);
    t.SetQASDataVisible(true);
    t.SetHasElasSTEData(true);
    t.SetHasStrainData(true);
    // Packs both elastography modes as 3 * 256 + 2 = 770, which reads back as steq=3 and stq=2.
    t.SetElasSpcRptMode(3 * 256 + 2);
    // The getter returns a reference to the template's own list, so assigning to it changes the
    // template.
    t.GetAnatomyImageList() = {"neck.png", "arm.png"};
    t.SetHtmlGrowthCurveItems({6001, 7001});
}

// The stored record of one template: the table's fields read from and
// written into the template it is given.
class TemplateRow : public UPersistObject
{
public:
    // Save and Get work directly on the template passed in, so it has to outlive the row. The
    // tests keep both on the stack, with the template declared first.
    explicit TemplateRow(UReportTemplate* p_template)
        : UPersistObject(UReportTemplate::FieldDefs(), UReportTemplate::s_nFieldNum, p_template)
    {
    }
};
} // namespace

TEST(ReportTemplate, Defaults)
{
    const UReportTemplate t;
    EXPECT_EQ(Fields(t), "id= name= study=-1 list=0 pv=0 ob=0 comment=1 symp=1 diag=1 head=1 img=2 anat=2 "
                         "anatsize=2 html=0 text= region=1 breast=0 custom= imt=0 rimt=0 qas=0 ste=0 strain=0 "
                         "stq=0 steq=0 images= curves= studies=");
    EXPECT_FALSE(t.PvAnalysisVisible());
    EXPECT_FALSE(t.ObAnalysisVisible());
    EXPECT_FALSE(t.BreastAnalysisVisible());
    // With the study id at -1 there is nothing to look up, and the answer is null.
    EXPECT_EQ(t.GetRptStudy(), nullptr);
}

TEST(ReportTemplate, CopiesTakeEveryField)
{
    UReportTemplate original;
    FillAll(original);
    // Taken before any copy is made, so it can also show later that changes to a copy did not
    // reach the original.
    const std::string filled = Fields(original);
    // Spelled out to prove that FillAll really moved the fields. If a setter did nothing, the
    // copies would still match and a field forgotten in copying would go unnoticed.
    EXPECT_EQ(filled, "id=CarotidTemplate name=Carotid Report study=8000 list=0 pv=3 ob=5 comment=0 symp=0 "
                      "diag=0 head=8 img=4 anat=3 anatsize=0 html=1 text=No plaque. region=8 breast=7 "
                      "custom=Meas/Layouts/carotid.rpt imt=1 rimt=1 qas=1 ste=1 strain=1 stq=2 steq=3 "
                      "images=neck.png,arm.png, curves=6001,7001, studies=8000,");

    const UReportTemplate constructed(original);
    EXPECT_EQ(Fields(constructed), filled);
    UReportTemplate copied;
    copied.Copy(original);
    EXPECT_EQ(Fields(copied), filled);
    UReportTemplate assigned;
    assigned = original;
    EXPECT_EQ(Fields(assigned), filled);
    // Self-assignment: an operator that emptied its lists before copying would lose the images and
    // curves here.
    UReportTemplate& same = assigned;
    assigned = same;
    EXPECT_EQ(Fields(assigned), filled);
    // Copies are deep: changing one leaves the other.
    copied.GetAnatomyImageList().push_back("leg.png");
    copied.GetCustomReportTemplate() = "other.rpt";
    EXPECT_EQ(Fields(original), filled);

    // A copy through the base pointer is deleted through the virtual
    // destructor.
    std::unique_ptr<UReportTemplate> p_copy(new UReportTemplate(original));
    EXPECT_EQ(Fields(*p_copy), filled);

    UReportTemplate list_form;
    // In the list form the single-id getter gives the first entry, 8001, and the vector getter
    // gives all of them. The copy must keep the form as well as the ids.
    list_form.SetRptStudyIdList({8001, 9000001});
    UReportTemplate list_copy(list_form);
    EXPECT_TRUE(list_copy.IsRptStudyListUsed());
    EXPECT_EQ(list_copy.GetRptStudyId(), 8001);
    std::vector<int32_t> ids;
    list_copy.GetRptStudyId(ids);
    EXPECT_EQ(ids, (std::vector<int32_t>{8001, 9000001}));
}

TEST(ReportTemplate, ElastographyModesShareOneNumber)
{
    UReportTemplate t;
    struct Case
    {
        int32_t value;
        int32_t steq;
        int32_t stq;
    };
    // The low byte is the STQ mode and the next byte the STEQ mode; higher bits are dropped.
    // 0x10203 gives STQ 3 and STEQ 2, and reads back as 2 * 256 + 3 = 515 and not as 66051.
    for (const Case& c : {Case{0, 0, 0}, Case{2, 0, 2}, Case{3 * 256 + 1, 3, 1}, Case{0x10203, 2, 3}})
    {
        t.SetElasSpcRptMode(c.value);
        EXPECT_EQ(t.GetSTEQModeType(), c.steq) << c.value;
        EXPECT_EQ(t.GetSTQModeType(), c.stq) << c.value;
        EXPECT_EQ(t.GetElasSpcRptMode(), c.steq * 256 + c.stq) << c.value;
    }
}

TEST(ReportTemplate, StoredThroughTheTableFieldsAndReadBack)
{
    TempFolder folder;
    const std::string file = folder.File("preset.db");
    UReportTemplate original;
    FillAll(original);
    UReportTemplate plain;
    // Only the id is set, so this row shows what the defaults look like in the table.
    plain.SetId("Plain");
    {
        // The block ends the session before the command line tool opens the same file.
        UDBSession session(file.c_str());
        ASSERT_TRUE(session.IsDBOpenSuccess());
        ASSERT_TRUE(session.CreateTable(UReportTemplate::TableDef()));
        TemplateRow row(&original);
        ASSERT_TRUE(session.Save(&row));
        TemplateRow plain_row(&plain);
        ASSERT_TRUE(session.Save(&plain_row));
    }
    // The table is read with a separate tool, so a mistake shared by the session's writing and
    // reading code cannot hide. The order of the columns matters too, because the row texts below
    // depend on it.
    CliResult columns = RunSqliteCli(file, "SELECT group_concat(name || ':' || type, ' ') FROM "
                                           "pragma_table_info('ReportTemplate');");
    ASSERT_EQ(columns.status, 0) << columns.output;
    EXPECT_EQ(columns.output,
              "Id:TEXT Name:TEXT RootStudyId:INTEGER PVAnalysis:INTEGER ObAnalysis:INTEGER UltraComment:INTEGER "
              "UltraSymptom:INTEGER UltraDiagnose:INTEGER PatInfoHead:INTEGER USImgNum:INTEGER "
              "AnatomyImgNum:INTEGER AnatomyImgSize:INTEGER HtmlReportTemplate:INTEGER DefaultComment:TEXT "
              "AppRegion:INTEGER BreastAnalysis:INTEGER CustomReportTemplate:TEXT\n");
    CliResult rows = RunSqliteCli(file, "SELECT * FROM ReportTemplate ORDER BY rowid;");
    ASSERT_EQ(rows.status, 0) << rows.output;
    // The second line holds the defaults column by column: an empty name, study -1, the three
    // visible flags at 1 and the image settings at 2.
    EXPECT_EQ(rows.output, "CarotidTemplate|Carotid Report|8000|3|5|0|0|0|8|4|3|0|1|No plaque.|8|7|"
                           "Meas/Layouts/carotid.rpt\n"
                           "Plain||-1|0|0|1|1|1|1|2|2|2|0||1|0|\n");

    // Read back: the stored fields return; the others are not in the table.
    UDBSession session(file.c_str());
    UReportTemplate read;
    TemplateRow read_row(&read);
    // The statement matches both rows, and this call takes the first. Ordering by rowid makes that
    // the template saved first.
    ASSERT_TRUE(session.Get(read_row, "SELECT * FROM ReportTemplate ORDER BY rowid;"));
    // Built by hand from the 17 stored fields alone. The IMT, RIMT, QAS and elastography settings,
    // the image list and the growth curves were set in the original but must come back as
    // defaults.
    UReportTemplate expected;
    expected.SetId("CarotidTemplate");
    expected.SetName("Carotid Report");
    expected.SetRptStudyId(8000);
    expected.SetPVFlags(3);
    expected.SetObAnalysisFlags(5);
    expected.SetCommentVisible(false);
    expected.SetUltraSympVisible(false);
    expected.SetUltraDiagnoseVisible(false);
    expected.SetPatInfoHeaderType(MEAS_PACK_VASCULAR);
    expected.SetImageCountPerRow(4);
    expected.SetAnatomyImageCountPerRow(3);
    expected.SetAnatomyImageSize(UReportTemplate::ANATOMY_IMAGE_SMALL);
    expected.SetHtmlReportTemplate(true);
    expected.SetComment("No plaque.");
    expected.SetAppRegion(MEAS_PACK_VASCULAR);
    expected.SetBreastAnalysisFlags(7);
    expected.SetCustomReportTemplate("Meas/Layouts/carotid.rpt");
    EXPECT_EQ(Fields(read), Fields(expected));
    UReportTemplate second;
    TemplateRow second_row(&second);
    // A null statement goes on to the next row of the query begun above, so this call needs the
    // same session and must follow the first Get.
    ASSERT_TRUE(session.Get(second_row, static_cast<const char*>(nullptr)));
    EXPECT_EQ(Fields(second), Fields(plain));
}

TEST(ReportTemplate, DerivedAnswers)
{
    struct Case
    {
        const char* id;
        // Region and head are given separately because the answers use different ones. In these
        // rows the general answer follows the region, while the OB and LSM answers follow the
        // head.
        int32_t region;
        int32_t head;
        bool general;
        bool ob;
        bool lsm;
        const char* key;
        bool hidden;
    };
    // EM_OB shows the split: head 7 makes it an OB template, yet region 16 gives it the key EM.
    // For region 1 the head picks the key, so GeneralOb gets OB and GeneralGyn gets GYN. EM_ABD
    // has region 9 and the key ABD, but its head is 16 and so it shows no LSM data.
    const Case cases[] = {
        {"GeneralTemplate", 1, 1, true, false, false, "GEN", false},
        {"GeneralOb", 1, 7, true, true, false, "OB", false},
        {"GeneralGyn", 1, 5, true, false, false, "GYN", false},
        {"CardiacTemplate", 2, 2, false, false, false, "CAR", false},
        {"SmallParts", 3, 3, false, false, false, "SML", false},
        {"Hips", 4, 4, false, false, false, "ORTH", false},
        {"Urology", 6, 6, false, false, false, "URO", false},
        {"IVFReportTemplate", 7, 7, false, true, false, "OB", false},
        {"Horse", 12, 12, false, true, false, "OB", false},
        {"Sheep", 14, 14, false, true, false, "OB", false},
        {"Goat", 15, 15, false, false, false, "GEN", false},
        {"IMTReportTemplate", 8, 8, false, false, false, "VAS", true},
        {"LSTReportTemplate", 9, 9, false, false, true, "ABD", true},
        {"Abdomen", 9, 9, false, false, true, "ABD", false},
        {"EM_ABD", 9, 16, false, false, false, "ABD", false},
        {"EM_FAST", 16, 16, false, false, false, "EM", false},
        {"EM_OB", 16, 7, false, true, false, "EM", false},
        {"Nerves", 17, 17, false, false, false, "NB", false},
        {"imtreporttemplate", 8, 8, false, false, false, "VAS", false},
    };
    for (const Case& c : cases)
    {
        UReportTemplate t;
        t.SetId(c.id);
        t.SetAppRegion(c.region);
        t.SetPatInfoHeaderType(c.head);
        EXPECT_EQ(t.IsGeneralTemplate(), c.general) << c.id;
        EXPECT_EQ(t.IsObReportTemplate(), c.ob) << c.id;
        EXPECT_EQ(t.LSMDataVisible(), c.lsm) << c.id;
        EXPECT_STREQ(t.GetReportNameKey(), c.key) << c.id;
        // Hiding depends on the exact id: Abdomen has the same region and head as
        // LSTReportTemplate but is shown, and the lower-case imtreporttemplate is shown too.
        EXPECT_EQ(t.IsNeedHide(), c.hidden) << c.id;
    }
}

TEST(ReportTemplate, DisplayNameOfEmergencyMedicineAndElastographyIds)
{
    ScopedNlsTable nls;
    // Pairs of key and translation, each text closed by a zero byte. Being static, the block stays
    // valid after the test, whether or not NLSSetup keeps the pointer.
    static const char block[] = "EM OB Ultrasound Report\0Notfall Geburtshilfe\0"
                                "Strain Elastography\0Dehnungselastographie\0"
                                "Liver Stiffness\0Lebersteifigkeit\0";
    // The literal already ends with a written zero byte, so the one the language adds is left out
    // of the length.
    NLSSetup(block, sizeof(block) - 1);
    struct Case
    {
        const char* id;
        const char* stored;
        const char* shown;
    };
    // The EM ids ignore the stored name and look up a fixed English text chosen by the id. Only
    // the one for EM_OB is in the table, so the others come back untranslated. Any other id has
    // its stored name looked up, and a name without an entry, such as My Carotid, stays as it is.
    // The lower-case em_ob is not an EM id.
    const Case cases[] = {
        {"EM_OB", "My OB", "Notfall Geburtshilfe"},
        {"EM_FAST", "", "EM FAST Ultrasound Report"},
        {"EM_ABD", "x", "EM ABD Ultrasound Report"},
        {"EM_SF", "x", "EM Superficial Ultrasound Report"},
        {"EM_VAS", "x", "EM VAS Ultrasound Report"},
        {"SEReportTemplate", "Strain Elastography", "Dehnungselastographie"},
        {"LSTReportTemplate", "Liver Stiffness", "Lebersteifigkeit"},
        {"em_ob", "Liver Stiffness", "Lebersteifigkeit"},
        {"Custom", "My Carotid", "My Carotid"},
    };
    for (const Case& c : cases)
    {
        UReportTemplate t;
        t.SetId(c.id);
        t.SetName(c.stored);
        EXPECT_EQ(t.GetName(), c.shown) << c.id;
        // Asking for the display name must not change the stored one.
        EXPECT_STREQ(t.GetStoredName(), c.stored) << c.id;
    }
}

namespace
{
class ReportTemplateGraphTest : public ManagerTest
{
protected:
    UMeasDefManagerEx* Defs()
    {
        UMeasDefManagerEx* p_defs = Manager();
        // An EXPECT and not an ASSERT, because ASSERT cannot be used in a function that returns a
        // value. A failure is recorded and the test goes on.
        EXPECT_NE(p_defs->GetReportStudyDef(9000001), nullptr);
        return p_defs;
    }
    // A new custom report study attached to the graph.
    UMeasRptStudyDefCustom* NewStudy(UMeasDefManagerEx* p_defs, int32_t n_id)
    {
        // The tests do not delete the study: once it is added, the graph finds it by its id, and
        // SetRptStudy may take it out again.
        auto* p_study = new UMeasRptStudyDefCustom(n_id, "Mine", true);
        EXPECT_TRUE(p_defs->AddCustomRptStudyDef(p_study));
        return p_study;
    }
};
} // namespace

TEST_F(ReportTemplateGraphTest, SetRptStudyReplacesTheOldCustomStudy)
{
    UMeasDefManagerEx* p_defs = Defs();
    UReportTemplate t;
    t.SetRptStudyId(9000001);
    EXPECT_EQ(t.GetRptStudy(), p_defs->GetReportStudyDef(9000001));
    // Also makes the template keep a positive answer, so that the false one after the change
    // proves the kept answers were dropped.
    EXPECT_TRUE(t.IsItemExist(100000001));

    UMeasRptStudyDefCustom* p_new = NewStudy(p_defs, 9000002);
    ScopedAssertRecorder asserts;
    t.SetRptStudy(p_new);
    EXPECT_EQ(t.GetRptStudyId(), 9000002);
    // The replaced custom study is gone from the graph, so a pointer to it obtained earlier must
    // not be used any more.
    EXPECT_EQ(p_defs->GetReportStudyDef(9000001), nullptr);
    EXPECT_EQ(t.GetRptStudy(), p_new);
    // The per-study answers went with the old study.
    EXPECT_FALSE(t.IsItemExist(100000001));

    // The same study again removes nothing.
    t.SetRptStudy(p_new);
    EXPECT_EQ(p_defs->GetReportStudyDef(9000002), p_new);
    EXPECT_EQ(asserts.Count(), 0u);

    // A template without a study takes one without removing anything.
    UReportTemplate fresh;
    // The template had no study before, so there is no old one to remove, and 9000002, which
    // belongs to another template, stays in the graph.
    fresh.SetRptStudy(p_defs->GetReportStudyDef(8000));
    EXPECT_EQ(fresh.GetRptStudyId(), 8000);
    EXPECT_NE(p_defs->GetReportStudyDef(9000002), nullptr);
    // A standard study is never removed from the graph.
    fresh.SetRptStudy(p_new);
    EXPECT_NE(p_defs->GetReportStudyDef(8000), nullptr);
    // The list form gives way to the single study.
    UReportTemplate listed;
    listed.SetRptStudyIdList({8000, 8001});
    // Leaving the list form removes none of the listed standard studies checked here; only the
    // template's own link changes.
    listed.SetRptStudy(p_new);
    EXPECT_FALSE(listed.IsRptStudyListUsed());
    EXPECT_EQ(listed.GetRptStudyId(), 9000002);
    EXPECT_NE(p_defs->GetReportStudyDef(8000), nullptr);
}

TEST_F(ReportTemplateGraphTest, SetRptStudyWithoutAStudyChangesNothing)
{
    UMeasDefManagerEx* p_defs = Defs();
    UReportTemplate t;
    t.SetRptStudyId(9000001);
    // Keeps an answer before the failing call, so the last line can show that the refusal left the
    // template's state alone.
    EXPECT_TRUE(t.IsItemExist(100000001));
    ScopedAssertRecorder asserts;
    // A null study is reported once and refused before anything is changed: the id, the old custom
    // study and its item all remain.
    t.SetRptStudy(nullptr);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"rpt_study"}));
    EXPECT_EQ(t.GetRptStudyId(), 9000001);
    EXPECT_NE(p_defs->GetReportStudyDef(9000001), nullptr);
    EXPECT_TRUE(t.IsItemExist(100000001));
}

TEST_F(ReportTemplateGraphTest, ItemExistAtAnyDepthWithItsAnswersKept)
{
    UMeasDefManagerEx* p_defs = Defs();
    UReportTemplate t;
    t.SetRptStudyId(8000);
    struct Case
    {
        int32_t id;
        bool exists;
    };
    // 8000 holds 8001, which holds 6001 and 7001; 6002 is only an input of
    // 7001.
    for (const Case& c : {Case{8001, true}, Case{6001, true}, Case{7001, true}, Case{6002, false},
                          Case{100000001, false}, Case{8000, false}, Case{-1, false}})
        EXPECT_EQ(t.IsItemExist(c.id), c.exists) << c.id;

    // An answer is kept until the template's studies change.
    auto* p_std = p_defs->GetReportStudyDef(8001);
    // The study is changed directly, behind the template's back, so the template does not learn of
    // it.
    ASSERT_TRUE(p_std->AddChild(p_defs->SearchNode(6002)));
    // Still the false answer kept from the loop above. Code that edits a study this way has to
    // call ClearItemCache, or the template goes on giving old answers.
    EXPECT_FALSE(t.IsItemExist(6002));
    t.ClearItemCache();
    EXPECT_TRUE(t.IsItemExist(6002));

    // Several studies: any of them.
    UReportTemplate listed;
    listed.SetRptStudyIdList({9000001, 8001});
    EXPECT_TRUE(listed.IsItemExist(100000001));
    EXPECT_TRUE(listed.IsItemExist(7001));
    // A study does not count as an item of itself: 8001 is in the list but not below any listed
    // study, just as 8000 was not found above.
    EXPECT_FALSE(listed.IsItemExist(8001));
    // The results of an op the study holds.
    UReportTemplate with_op;
    with_op.SetRptStudyId(9000001);
    with_op.AddOneItem(3002);
    EXPECT_TRUE(with_op.IsItemExist(3002));
    // 6001 was not added itself; it is found as the result of pseudo op 3002. 6002 is not a result
    // of that op and stays unknown.
    EXPECT_TRUE(with_op.IsItemExist(6001));
    EXPECT_FALSE(with_op.IsItemExist(6002));
    UReportTemplate none;
    EXPECT_FALSE(none.IsItemExist(6001));
}

TEST_F(ReportTemplateGraphTest, AddOneItemMovesTheItemToTheEndOfACustomStudy)
{
    UMeasDefManagerEx* p_defs = Defs();
    UReportTemplate t;
    t.SetRptStudyId(9000001);
    // Asked first so that a false answer is kept. The true one below then shows that AddOneItem
    // drops the kept answers itself, with no need for ClearItemCache.
    EXPECT_FALSE(t.IsItemExist(6001));
    t.AddOneItem(6001);
    t.AddOneItem(6002);
    EXPECT_TRUE(t.IsItemExist(6001));
    // Already in the study, so it is moved and not added twice. The order goes from 100000001,
    // 6001, 6002 to 6001, 6002, 100000001.
    t.AddOneItem(100000001);
    t.AddOneItem(424242); // no such node
    auto* p_study = p_defs->GetReportStudyDef(9000001);
    std::vector<int32_t> order;
    for (int32_t i = 0; i < p_study->GetChildsNum(); ++i)
        order.push_back(p_study->GetChildData(i)->GetNodeId());
    EXPECT_EQ(order, (std::vector<int32_t>{6001, 6002, 100000001}));

    // A standard study is left as it is.
    UReportTemplate standard;
    standard.SetRptStudyId(8001);
    standard.AddOneItem(6002);
    // The two are still 6001 and 7001. AddOneItem gives no sign of the refusal, so a caller has to
    // look at the study to notice it.
    EXPECT_EQ(p_defs->GetReportStudyDef(8001)->GetChildsNum(), 2);
}
