#include "DBGUID.h"
#include "ScopedAssertRecorder.h"
#include "ScopedNlsTable.h"
#include "SqliteFileTestSupport.h"
#include "UAppFieldDef.h"
#include "UAppFieldPersist.h"
#include "UDBSession.h"
#include "UExamMode2Probe.h"
#include "UExamModeDef.h"
#include "UExamModePersist.h"
#include "UExamModeWithPosition.h"
#include "UImageParameterDef.h"
#include "UImageParameterPersist.h"
#include "UPresetDataReader.h"
#include "UProbeDef.h"
#include "UProbePersist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// The text form computed independently from the name's bytes: each half is
// the little-endian reading of 8 bytes, printed high digit first.
std::string ExpectedText(const char* name)
{
    unsigned char b[16] = {};
    std::memcpy(b, name, std::min<std::size_t>(std::strlen(name), 16));
    auto half = [&](int from) {
        unsigned long long v = 0;
        for (int i = 7; i >= 0; --i)
            v = (v << 8) | b[from + i];
        return v;
    };
    const unsigned long long first = half(0), second = half(8);
    char text[40];
    std::snprintf(text, sizeof(text), "%08llX-%04llX-%04llX-%04llX-%012llX", first >> 32, (first >> 16) & 0xFFFF,
                  first & 0xFFFF, second >> 48, second & 0xFFFFFFFFFFFFull);
    return text;
}

std::string Text(const UGUID& guid)
{
    return DBGUID().GetString(guid);
}

struct BuiltIn
{
    const UGUID* member;
    const char* name;
};

const BuiltIn kBuiltIns[] = {
    {&UAppFieldDef::s_GUID_ABD, "ABD_APP_FIELD"},
    {&UAppFieldDef::s_GUID_CARD, "CARD_APP_FIELD"},
    {&UAppFieldDef::s_GUID_EM, "EM_APP_FIELD"},
    {&UAppFieldDef::s_GUID_GYN, "GYN_APP_FIELD"},
    {&UAppFieldDef::s_GUID_NERV, "NERV_APP_FIELD"},
    {&UAppFieldDef::s_GUID_OB, "OB_APP_FIELD"},
    {&UAppFieldDef::s_GUID_PED, "PED_APP_FIELD"},
    {&UAppFieldDef::s_GUID_SMP, "SMP_APP_FIELD"},
    {&UAppFieldDef::s_GUID_URO, "URO_APP_FIELD"},
    {&UAppFieldDef::s_GUID_VAS, "VAS_APP_FIELD"},
    {&UExamModeDef::s_GUID_ABD_PENETR, "ABD_PENETR_EXAM"},
    {&UExamModeDef::s_GUID_ADULT_ABD, "ADULT_ABD_EXAM"},
    {&UExamModeDef::s_GUID_ADULT_CARDIAC, "ADULT_CARDIAC"},
    {&UExamModeDef::s_GUID_BREAST, "BREAST_EXAM"},
    {&UExamModeDef::s_GUID_CAROTID, "CAROTID_EXAM"},
    {&UExamModeDef::s_GUID_CAR_PENETR, "CAR_PENETR_EXAM"},
    {&UExamModeDef::s_GUID_DEEP_NERVE, "DEEP_NERVE_EXAM"},
    {&UExamModeDef::s_GUID_EM_AAA, "EM_AAA_EXAM"},
    {&UExamModeDef::s_GUID_EM_ABD, "EM_ABD_EXAM"},
    {&UExamModeDef::s_GUID_EM_CARDIAC, "EM_CAR_EXAM"},
    {&UExamModeDef::s_GUID_EM_FAST, "EM_FAST_EXAM"},
    {&UExamModeDef::s_GUID_EM_OB, "EM_OB_EXAM"},
    {&UExamModeDef::s_GUID_EM_PED_CARDIAC, "EM_PED_CAR_EXAM"},
    {&UExamModeDef::s_GUID_EM_SUPERFICIAL, "EM_SUPERFI_EXAM"},
    {&UExamModeDef::s_GUID_EM_VASCULAR, "EM_VASCU_EXAM"},
    {&UExamModeDef::s_GUID_FETAL_CAR, "FETAL_CAR_EXAM"},
    {&UExamModeDef::s_GUID_FETAL_LOW_EXAM, "FETAL_LOW_EXAM"},
    {&UExamModeDef::s_GUID_GYN, "GYN_EXAM"},
    {&UExamModeDef::s_GUID_HYSA_VAVE, "HySa_VAVE_EXAM"},
    {&UExamModeDef::s_GUID_IMT, "IMT_EXAM"},
    {&UExamModeDef::s_GUID_INTRAOPERATIVE, "INTRAOPER_EXAM"},
    {&UExamModeDef::s_GUID_IVF, "IVF_EXAM"},
    {&UExamModeDef::s_GUID_KIDNEY, "KIDNEY_EXAM"},
    {&UExamModeDef::s_GUID_LO_EXT_ART, "LO_EXT_ART_EXAM"},
    {&UExamModeDef::s_GUID_LO_EXT_VEI, "LO_EXT_VEI_EXAM"},
    {&UExamModeDef::s_GUID_LVO, "LVO_EXAM"},
    {&UExamModeDef::s_GUID_MSK, "MSK_EXAM"},
    {&UExamModeDef::s_GUID_NEONT_ABD, "NEONT_ABD_EXAM"},
    {&UExamModeDef::s_GUID_NEONT_CARD, "NEONT_CARD_EXAM"},
    {&UExamModeDef::s_GUID_NEONT_HEAD, "NEONT_HEAD_EXAM"},
    {&UExamModeDef::s_GUID_NERVE, "NERVE_EXAM"},
    {&UExamModeDef::s_GUID_OB1, "OB1_EXAM"},
    {&UExamModeDef::s_GUID_OB1_FETAL_CAR, "OB1_F_CAR_EXAM"},
    {&UExamModeDef::s_GUID_OB23, "OB23_EXAM"},
    {&UExamModeDef::s_GUID_ORTHOPEDIC, "ORTHOPEDIC_EXAM"},
    {&UExamModeDef::s_GUID_PED_ABD, "PED_ABD_EXAM"},
    {&UExamModeDef::s_GUID_PED_CARDI, "PED_CARDI_EXAM"},
    {&UExamModeDef::s_GUID_PELVIC, "PELVIC_EXAM"},
    {&UExamModeDef::s_GUID_PROSTATE, "PROSTATE_EXAM"},
    {&UExamModeDef::s_GUID_SHALLOW_NERVE, "LOW_NERVE_EXAM"},
    {&UExamModeDef::s_GUID_SUPER, "SUPER_EXAM"},
    {&UExamModeDef::s_GUID_TCI, "TCI_EXAM"},
    {&UExamModeDef::s_GUID_TEE, "TEE_EXAM"},
    {&UExamModeDef::s_GUID_TESTICLE, "TESTICLE_EXAM"},
    {&UExamModeDef::s_GUID_THY, "THY_EXAM"},
    {&UExamModeDef::s_GUID_UP_EXT_ART, "UP_EXT_ART_EXAM"},
    {&UExamModeDef::s_GUID_UP_EXT_VEI, "UP_EXT_VEI_EXAM"},
    {&UExamModeDef::s_GUID_UROLOGY, "UROLOGY_EXAM"},
    {&UExamModeDef::s_GUID_VASCULAR, "VASCULAR_EXAM"},
};
}  // namespace

TEST(ExamModeIdentifierTest, BuiltInIdentifiersComeFromTheNameBytes)
{
    ASSERT_EQ(std::size(kBuiltIns), 59u);
    for (const BuiltIn& b : kBuiltIns)
    {
        EXPECT_EQ(Text(GenerateStdGUID(b.name)), ExpectedText(b.name)) << b.name;
        EXPECT_EQ(*b.member, GenerateStdGUID(b.name)) << b.name;
    }
    EXPECT_EQ(Text(UAppFieldDef::s_GUID_ABD), "5F505041-5F44-4241-0000-00444C454946");
    EXPECT_EQ(Text(UExamModeDef::s_GUID_CAROTID), "5F444954-4F52-4143-0000-00004D415845");
    EXPECT_EQ(Text(UExamModeDef::s_GUID_IMT), "4D415845-5F54-4D49-0000-000000000000");
}

TEST(ExamModeIdentifierTest, OverLongNamesAreReportedAndCutAtSixteenBytes)
{
    ScopedAssertRecorder asserts;
    const UGUID sixteen = GenerateStdGUID("ABCDEFGHIJKLMNOP");
    EXPECT_EQ(asserts.Count(), 0u);
    EXPECT_EQ(GenerateStdGUID("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), sixteen);
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Reported()[0], "strlen(sz_value) <= 16");
    EXPECT_EQ(GenerateStdGUID(nullptr), GenerateStdGUID(""));
}

TEST(ExamModeIdentifierTest, CategoryNamesOfTheBuiltInFields)
{
    for (const BuiltIn& b : kBuiltIns)
    {
        if (std::strstr(b.name, "_APP_FIELD") == nullptr)
            continue;
        UAppFieldDef field(*b.member, "caption");
        EXPECT_EQ(field.GetCategoryName(), b.name);
    }
    EXPECT_EQ(UAppFieldDef(UGUID(), "mine").GetCategoryName(), "");
    EXPECT_EQ(UAppFieldDef(UExamModeDef::s_GUID_GYN, "exam, not field").GetCategoryName(), "");
}

TEST(ExamModeValueTest, DefaultsValidityAndComparison)
{
    UExamModeDef def;
    EXPECT_EQ(def.GetType(), STANDARD);
    EXPECT_FALSE(def.IsValid());
    def.SetGUID(UExamModeDef::s_GUID_IMT);
    def.SetCaption("one");
    UExamModeDef other(def);
    other.SetCaption("two");
    EXPECT_TRUE(def == UExamModeDef::s_GUID_IMT);
    EXPECT_TRUE(other == UExamModeDef::s_GUID_IMT);

    EXPECT_FALSE(UProbeDef(-1, "P").IsValid());
    EXPECT_TRUE(UProbeDef(0, "P").IsValid());
    EXPECT_TRUE(UProbeDef(3, "a") == UProbeDef(3, "b"));

    UImageParameterDef ip;
    EXPECT_TRUE(ip.IsCustomIP());
    EXPECT_EQ(ip.GetIPStatus(), IP_STATUS_NORMAL);
    EXPECT_TRUE(ip.GetParentExamMode().IsNull());

    UAppFieldDef field("OB_APP_FIELD", "Obstetrics");
    UAppFieldDef copy;
    copy = field;
    UAppFieldDef& same = copy;
    copy = same;
    EXPECT_TRUE(copy == UAppFieldDef::s_GUID_OB);
    EXPECT_EQ(copy.GetCaptionID(), "Obstetrics");
}

TEST(ExamModeValueTest, PositionsSortByPlaceAndReportNegatives)
{
    ScopedAssertRecorder asserts;
    std::vector<UExamModeWithPosition> list = {{UExamModeDef::s_GUID_IMT, 2},
                                               {UExamModeDef::s_GUID_TEE, 0},
                                               {UExamModeDef::s_GUID_THY, 1}};
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list[0].GetExamModeGuid(), UExamModeDef::s_GUID_TEE);
    EXPECT_EQ(list[2].GetExamModeGuid(), UExamModeDef::s_GUID_IMT);
    EXPECT_FALSE(UExamModeWithPosition(UExamModeDef::s_GUID_IMT, 1) == UExamModeWithPosition(UExamModeDef::s_GUID_TEE, 1));
    EXPECT_TRUE(list[1] == 1);
    EXPECT_EQ(asserts.Count(), 0u);
    list[0].SetPosition(-4);
    EXPECT_EQ(list[0].GetPosition(), -4);
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Reported()[0], "n_position >= 0");
    EXPECT_EQ(UExamModeWithPosition().GetPosition(), -1);
}

TEST(ExamModeValueTest, OnlyStandardCaptionsAreTranslated)
{
    ScopedNlsTable nls;
    static const char block[] = "Carotid\0Karotis\0Car\0Kar\0";
    NLSSetup(block, sizeof(block) - 1);

    UExamModePersist record(STANDARD);
    record.SetData("CAROTID_EXAM", "VAS_APP_FIELD", "Carotid", "Car");
    UExamModeDef standard(record);
    EXPECT_EQ(standard.GetCaption(true), "Karotis");
    EXPECT_EQ(standard.GetCaptionAbbr(true), "Kar");
    EXPECT_EQ(standard.GetCaption(false), "Carotid");
    standard.SetType(CUSTOM);
    EXPECT_EQ(standard.GetCaption(true), "Carotid");

    UImageParameterPersist system_ip(IP_STATUS_NORMAL, IP_SYSTEM);
    system_ip.SetIPCaption("Carotid");
    EXPECT_EQ(UImageParameterDef(system_ip).GetIPCaption(true), "Karotis");
    EXPECT_EQ(UImageParameterPersist(UImageParameterDef(system_ip)).GetIPCaption(), "Carotid");
    UImageParameterPersist custom_ip;
    custom_ip.SetIPCaption("Carotid");
    EXPECT_EQ(UImageParameterDef(custom_ip).GetIPCaption(true), "Carotid");
}

TEST(ExamModeRecordTest, StandardSetDataAndTypeCheck)
{
    ScopedAssertRecorder asserts;
    UExamModePersist standard(STANDARD);
    standard.SetData("CAROTID_EXAM", "VAS_APP_FIELD", "Carotid", "CAR");
    EXPECT_EQ(asserts.Count(), 0u);
    EXPECT_EQ(standard.GetGUID(), UExamModeDef::s_GUID_CAROTID);
    EXPECT_EQ(standard.GetAppField(), UAppFieldDef::s_GUID_VAS);
    EXPECT_EQ(standard.GetSourceExamMode(), "CAROTID_EXAM");

    UExamModePersist custom;
    EXPECT_EQ(custom.GetType(), CUSTOM);
    EXPECT_TRUE(custom.IsValid());
    custom.SetData("IMT_EXAM", "VAS_APP_FIELD", "c", "a");
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Reported()[0], "STANDARD == m_nType");
    EXPECT_EQ(custom.GetGUID(), UExamModeDef::s_GUID_IMT);
}

TEST(ExamModeRecordTest, LinksCompareByProbeAndExamModeAndSortByProbeThenPlace)
{
    auto link = [](int probe, int position) {
        UExamMode2Probe l;
        l.SetData(UExamModeDef::s_GUID_IMT, probe, position);
        return l;
    };
    EXPECT_TRUE(link(2, 1) == link(2, 5));
    std::vector<UExamMode2Probe> links = {link(2, 1), link(1, 5), link(2, 0)};
    std::sort(links.begin(), links.end());
    const std::pair<int, int> expected[] = {{1, 5}, {2, 0}, {2, 1}};
    for (std::size_t i = 0; i < links.size(); ++i)
    {
        EXPECT_EQ(links[i].GetProbeIndex(), expected[i].first) << i;
        EXPECT_EQ(links[i].GetPosition(), expected[i].second) << i;
    }
    UExamMode2Probe fresh;
    EXPECT_TRUE(fresh.GetExamModeID().IsNull());
    EXPECT_FALSE(fresh.IsValidPosition());
    std::unique_ptr<UPersistObject> clone(links[0].Clone());
    EXPECT_EQ(static_cast<UExamMode2Probe*>(clone.get())->GetProbeIndex(), -1);
}

TEST(ExamModeRecordTest, GenerateIPIDSharesEverythingButTheLastIdentifier)
{
    struct Case
    {
        int probe;
        const char* prefix;
    };
    const Case cases[] = {{3, "3-"}, {-2, "-2-"}, {0, "0-"}};
    for (const Case& c : cases)
    {
        UImageParameterPersist ip;
        ip.SetData("", "c", c.probe, UExamModeDef::s_GUID_IMT, UExamModeDef::s_GUID_IMT);
        const std::string first = ip.GenerateIPID();
        const std::string second = ip.GenerateIPID();
        const std::string head = std::string(c.prefix) + Text(UExamModeDef::s_GUID_IMT) + "-IP-";
        EXPECT_NE(first, second);
        ASSERT_EQ(first.size(), head.size() + 36) << first;
        EXPECT_EQ(first.substr(0, head.size()), head);
        EXPECT_EQ(second.substr(0, head.size()), head);
    }
}

// Rows written through the records and read back through the same records;
// the stored texts are checked with the sqlite3 tool.
TEST(ExamModeRecordTest, RowsSurviveASaveAndALoad)
{
    TempFolder folder;
    const std::string file = folder.File("exam.db");
    const CliResult made = RunSqliteCli(
        file,
        "CREATE TABLE ApplicationField (AppFieldId TEXT, Caption TEXT);"
        "CREATE TABLE Probe (ProbeIndex INTEGER, Caption TEXT, DefaultExamMode TEXT);"
        "CREATE TABLE ExamModeCustomLib (ExamModeID TEXT, AppField TEXT, ExamModeType INTEGER, Caption TEXT, "
        "CaptionAbbr TEXT, SourceExamMode TEXT);"
        "CREATE TABLE ImageParameterLib (IPID TEXT, IPType INTEGER, IPCaption TEXT, IPStatus INTEGER, "
        "ProbeIndex INTEGER, ParentExamModeID TEXT, SourceExamModeID TEXT);"
        "CREATE TABLE ExamMode2ProbeXref (ExamModeID TEXT, ProbeIndex INTEGER, Position INTEGER);");
    ASSERT_EQ(made.status, 0) << made.output;
    {
        UDBSession session(file.c_str());
        ASSERT_TRUE(session.IsDBOpenSuccess());
        UAppFieldPersist field(UAppFieldDef::s_GUID_OB, "OB");
        UProbePersist probe(7, "C5-2", UExamModeDef::s_GUID_OB1);
        UExamModePersist mode(STANDARD);
        mode.SetData("OB1_EXAM", "OB_APP_FIELD", "OB 1", "OB1");
        UImageParameterPersist ip(IP_STATUS_CURRENT, IP_SYSTEM);
        ip.SetData("7-X-1", "General", 7, UExamModeDef::s_GUID_OB1, UExamModeDef::s_GUID_OB23);
        UExamMode2Probe link;
        link.SetData(UExamModeDef::s_GUID_OB1, 7, 2);
        EXPECT_TRUE(session.Save(&field, true));
        EXPECT_TRUE(session.Save(&probe, true));
        EXPECT_TRUE(session.Save(&mode, true));
        EXPECT_TRUE(session.Save(&ip, true));
        EXPECT_TRUE(session.Save(&link, true));
    }
    const std::string ob = Text(UAppFieldDef::s_GUID_OB), ob1 = Text(UExamModeDef::s_GUID_OB1),
                      ob23 = Text(UExamModeDef::s_GUID_OB23);
    const CliResult rows = RunSqliteCli(file, "SELECT * FROM ApplicationField; SELECT * FROM Probe;"
                                              "SELECT * FROM ExamModeCustomLib; SELECT * FROM ImageParameterLib;"
                                              "SELECT * FROM ExamMode2ProbeXref;");
    EXPECT_EQ(rows.output, ob + "|OB\n7|C5-2|" + ob1 + "\n" + ob1 + "|" + ob + "|0|OB 1|OB1|OB1_EXAM\n7-X-1|1|General|1|7|" +
                               ob1 + "|" + ob23 + "\n" + ob1 + "|7|2\n");

    UDBSession session(file.c_str());
    ASSERT_TRUE(session.IsDBOpenSuccess());
    {
        UAppFieldPersist prototype;
        UPresetDataReader reader(&prototype);
        ASSERT_TRUE(reader.Read(&session, nullptr));
        EXPECT_EQ(static_cast<UAppFieldPersist*>(*reader)->GetGUID(), UAppFieldDef::s_GUID_OB);
    }
    {
        UExamModePersist prototype;
        UPresetDataReader reader(&prototype);
        ASSERT_TRUE(reader.Read(&session, nullptr));
        UExamModeDef def(*static_cast<UExamModePersist*>(*reader));
        EXPECT_EQ(def.GetType(), STANDARD);
        EXPECT_EQ(def.GetGUID(), UExamModeDef::s_GUID_OB1);
        EXPECT_EQ(def.GetAppField(), UAppFieldDef::s_GUID_OB);
        EXPECT_EQ(def.GetCaptionAbbr(false), "OB1");
    }
    {
        UImageParameterPersist prototype;
        UPresetDataReader reader(&prototype);
        ASSERT_TRUE(reader.Read(&session, nullptr));
        UImageParameterDef def(*static_cast<UImageParameterPersist*>(*reader));
        EXPECT_EQ(def.GetIPID(), "7-X-1");
        EXPECT_EQ(def.GetIPType(), IP_SYSTEM);
        EXPECT_EQ(def.GetIPStatus(), IP_STATUS_CURRENT);
        EXPECT_EQ(def.GetProbeindex(), 7);
        EXPECT_EQ(def.GetSourcePodExamMode(), UExamModeDef::s_GUID_OB23);
    }
    {
        UExamMode2Probe prototype;
        UPresetDataReader reader(&prototype);
        ASSERT_TRUE(reader.Read(&session, nullptr));
        auto* link = static_cast<UExamMode2Probe*>(*reader);
        EXPECT_EQ(link->GetExamModeID(), UExamModeDef::s_GUID_OB1);
        EXPECT_EQ(link->GetPosition(), 2);
    }
    {
        UProbePersist prototype;
        UPresetDataReader reader(&prototype);
        ASSERT_TRUE(reader.Read(&session, nullptr));
        EXPECT_EQ(static_cast<UProbePersist*>(*reader)->GetDefaultExamMode(), UExamModeDef::s_GUID_OB1);
    }
}
