/*
 * Checks the conversion of DICOM-side patient, study, series and extra records into the archive's
 * own structures. One test compares converted basic fields in memory, running a table of names and
 * birthdays; the other converts a whole exam, saves it to a fresh archive and reads the columns
 * back with SQL, so a value lost in either the conversion or the save shows up.
 */
#include "ArchiveTestSupport.h"
#include "UDcmPatInfoConvert.h"
#include "UPatientBasicInfoDcm.h"
#include "UPatientExamInfoDcm.h"
#include "UPatientInfoEx.h"
#include "UPatientInfoExDcm.h"
#include "UPatientSeriesInfoDcm.h"

#include <gtest/gtest.h>

namespace {

TEST(DcmPatInfoConvert, PatientNameJoinsThePresentPartsAndTheBirthdayIsPacked)
{
    // Empty name parts add no space: "Doe", "" and "Q" give "Doe Q", and three empty parts give an
    // empty name.
    struct Case {
        const char* family;
        const char* given;
        const char* middle;
        // A Julian day number: 2451545 is 1 January 2000 and 2460437 is 6 May 2024. Zero, negative
        // and far too large days are expected to pack to 0.
        int birthday;
        const char* name;
        // Year in the bits from 16 up, month in bits 8 to 15, day in the low 8 bits.
        int packed;
    } cases[] = {
        {"Doe", "Jane", "Q", 2451545, "Doe Jane Q", (2000 << 16) | (1 << 8) | 1},
        {"Doe", "", "Q", 2460437, "Doe Q", (2024 << 16) | (5 << 8) | 6},
        {"", "Jane", "", 0, "Jane", 0},
        {"", "", "", -5, "", 0},
        {"Wang", "", "", 99999999, "Wang", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UPatientBasicInfoDcm dcm;
        dcm.m_strPatientID = "ID7";
        dcm.m_strOtherPatientIDs = "OLD7";
        dcm.m_strFamilyName = c.family;
        dcm.m_strGivenName = c.given;
        dcm.m_strMiddleName = c.middle;
        dcm.m_nGender = 1;
        dcm.m_nBirthday = c.birthday;
        UPatientBasicInfo info;
        // Set before the conversion, which has to leave an index already in the target untouched.
        info.m_nPatientIndex = 4;
        UDcmPatInfoConvert::ConvertBasicInfo(dcm, info);
        EXPECT_EQ(info.m_strPatientID, "ID7");
        EXPECT_EQ(info.m_strOtherPatientID, "OLD7");
        EXPECT_EQ(info.m_strName, c.name);
        EXPECT_EQ(info.m_strFirstName, c.given);
        EXPECT_EQ(info.m_strLastName, c.family);
        EXPECT_EQ(info.m_strMiddleName, c.middle);
        EXPECT_EQ(UDcmPatInfoConvert::JoinNameParts(c.family, c.given, c.middle), c.name);
        EXPECT_EQ(info.m_nGender, 1);
        EXPECT_EQ(info.m_nBirthday, c.packed);
        EXPECT_EQ(info.m_nPatientIndex, 4);
    }
}

TEST(DcmPatInfoConvert, StudySeriesAndExtraValuesReachTheArchive)
{
    UPatientExamInfoDcm study;
    study.m_strStudyInstanceUID = "1.2.3";
    study.m_strStudyDescription = "Thyroid";
    study.m_strAccessionNumber = "ACC1";
    study.m_strReferringPhysician = "Roe Richard";
    study.m_StudyDateTime = UDateTime(UDate(2024, 5, 6), UTime(10, 0, 0, 0));
    study.m_nAge = 44;
    study.m_nAgeUnit = 21003;
    // 1.75 and 60.5 are exact in binary, so the text read back below shows no rounding digits.
    study.m_fHeight = 1.75f;
    study.m_nHeightUnit = 3001;
    study.m_fWeight = 60.5f;
    study.m_nWeightUnit = 8000;
    UPatientSeriesInfoDcm series;
    series.m_strSeriesInstanceUID = "1.2.3.4";
    series.m_strSeriesID = "1.2.3.4";
    series.m_strSeriesNumber = "2";
    series.m_strSeriesDescription = "B mode";
    series.m_strModality = "US";
    series.SetCharCode("GB18030");
    series.m_strComments = "none";
    series.m_strBodyPart = "NECK";
    series.m_strOperatorsName = "Poe Ann";
    series.m_SeriesDateTime = UDateTime(UDate(2024, 5, 6), UTime(10, 5, 0, 0));
    series.m_nExamType = 3;
    UPatientInfoExDcm extra;
    extra.m_StudyTree.AppendValue(0x00081155, "1.9.9", nullptr, 0);

    // The study and series UIDs start empty, so those found in the database come from the
    // conversions.
    UPatientInfo info = MakePatientInfo("P1", "", "");
    UDcmPatInfoConvert::ConvertStudyInfo(study, info.m_StudyInfo);
    UDcmPatInfoConvert::ConvertSeriesInfo(series, info.m_SeriesInfo);
    // Runs after both conversions, since it needs the study and series times they fill in.
    info.ConvertTimeToInt();
    UPatientInfoEx archive_extra;
    UDcmPatInfoConvert::ConvertExInfo(extra, archive_extra);
    EXPECT_EQ(archive_extra.m_SeriesExtra.GetNodeCount(), 0);

    // Declared before the archive, so it is destroyed after it.
    TempFolder folder;
    UPatientArchives archive(folder.Path().c_str(), true, nullptr);
    ASSERT_TRUE(archive.SavePatientInfo(info, &archive_extra, nullptr));
    const std::string db = archive.GetDBFilePath();
    // The day number of 6 May 2024, the date of both study and series.
    const long long julian = 2460437;
    // Times are stored as milliseconds counted from day number 0: day times 86400000, plus
    // 36000000 for 10:00 or 36300000 for 10:05.
    EXPECT_EQ(Sql(db, "SELECT TAG_StudyUID, TAG_StudyDescription, TAG_AccessionNumber, TAG_StudyDateTime, TAG_Age, "
                      "TAG_AgeUnit, TAG_Height, TAG_HeightUnit, TAG_Weight, TAG_WeightUnit FROM StudyTable;"),
              "1.2.3|Thyroid|ACC1|" + std::to_string(julian * 86400000 + 36000000) + "|44|21003|1.75|3001|60.5|8000\n");
    EXPECT_EQ(Sql(db, "SELECT TAG_SeriesUID, TAG_SeriesID, TAG_SeriesNumber, TAG_SeriesDescription, TAG_Modality, "
                      "TAG_CharCode, TAG_Comments, TAG_BodyPart, TAG_SeriesDateTime, TAG_ExamType FROM SeriesTable;"),
              "1.2.3.4|1.2.3.4|2|B mode|US|GB18030|none|NECK|" + std::to_string(julian * 86400000 + 36300000) +
                  "|3\n");
    EXPECT_EQ(Sql(db, "SELECT TAG_ReferringPhysician FROM StudyTable; SELECT TAG_Operator FROM SeriesTable;"),
              "Roe Richard\nPoe Ann\n");
    // The tag is stored as a plain integer, so 0x00081155 reads back in decimal as 528725.
    EXPECT_EQ(Sql(db, "SELECT TAG_TreeID, TAG_Tag, TAG_Value FROM StudyExtraTable;"),
              "1|" + std::to_string(0x00081155) + "|1.9.9\n");
}

} // namespace
