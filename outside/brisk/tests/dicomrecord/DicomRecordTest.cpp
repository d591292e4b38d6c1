/*
 * Exercises the DICOM record classes by filling them, calling one operation and reading the same
 * objects back. The charset tests convert text between encodings, the reset tests set fields away
 * from their defaults before clearing them, and the exam file test checks how a day number and a
 * time of day are packed together. Parts of a composite record are held by reference across the
 * call, so the checks rely on conversion and reset working in place.
 */
#include <gtest/gtest.h>

#include "UExamFilesInfoDcm.h"
#include "UPatientInfoDcm.h"
#include "UPatientInfoExDcm.h"

#include <string>
#include <vector>

namespace {

// "Zhang" in Chinese (U+5F20) and "e acute" (U+00E9) in the encodings the
// records meet.
const std::string kZhangUtf8 = "\xE5\xBC\xA0";
const std::string kZhangGb18030 = "\xD5\xC5";
const std::string kEAcuteUtf8 = "\xC3\xA9";
const std::string kEAcuteLatin1 = "\xE9";

// One conversion: `source` holds the bytes in the `from` encoding, `utf8` the bytes expected
// afterwards. The length may change: the GB18030 case grows from two bytes (D5 C5) to three (E5 BC
// A0).
struct CharsetCase {
    const char* from;
    std::string source;
    std::string utf8;
};

const CharsetCase kCharsetCases[] = {
    {"GB18030", kZhangGb18030, kZhangUtf8},
    {"ISO-8859-1", "Ren" + kEAcuteLatin1, "Ren" + kEAcuteUtf8},
    {"UTF-8", "Plain", "Plain"},
};

TEST(DicomRecordCharset, EveryTextOfEveryPartIsConverted)
{
    for (const CharsetCase& c : kCharsetCases) {
        SCOPED_TRACE(c.from);
        UPatientInfoDcm info;
        UPatientBasicInfoDcm& patient = *info.GetBasicInfo();
        UPatientExamInfoDcm& study = *info.GetExamInfo();
        UPatientSeriesInfoDcm& series = *info.GetSeriesInfo();
        // Pointers into the three parts let one loop fill and another check the same 17 texts:
        // five of the patient, four of the study, eight of the series. A new text member that
        // conversion should cover has to be added here, or it goes untested.
        const std::vector<std::string*> texts = {
            &patient.m_strPatientID,        &patient.m_strOtherPatientIDs,  &patient.m_strGivenName,
            &patient.m_strMiddleName,       &patient.m_strFamilyName,       &study.m_strStudyInstanceUID,
            &study.m_strStudyDescription,   &study.m_strAccessionNumber,    &study.m_strReferringPhysician,
            &series.m_strSeriesInstanceUID, &series.m_strSeriesID,          &series.m_strSeriesNumber,
            &series.m_strSeriesDescription, &series.m_strModality,          &series.m_strComments,
            &series.m_strBodyPart,          &series.m_strOperatorsName};
        for (std::string* text : texts)
            *text = c.source;
        // Set before converting, so the last check can tell a kept name from one overwritten with
        // the target. Only the cases other than UTF-8 show that difference.
        series.SetCharCode(c.from);

        EXPECT_TRUE(info.ConvertCharCodeTo(c.from, "UTF-8"));

        for (const std::string* text : texts)
            EXPECT_EQ(*text, c.utf8);
        // The character set keeps naming the file's encoding.
        EXPECT_STREQ(series.GetCharCode(), c.from);
    }
}

TEST(DicomRecordCharset, TextThatDoesNotConvertKeepsItsBytesAndTheOthersStillConvert)
{
    UPatientBasicInfoDcm patient;
    const std::string broken = "\xFF\xFF";  // no GB18030 character
    patient.m_strPatientID = broken;
    patient.m_strFamilyName = kZhangGb18030;

    // False means at least one text failed, not that the record is unchanged: the family name is
    // still converted. Repeating the call on such a record would feed it UTF-8 bytes as GB18030.
    EXPECT_FALSE(patient.ConvertCharCodeTo("GB18030", "UTF-8"));
    EXPECT_EQ(patient.m_strPatientID, broken);
    EXPECT_EQ(patient.m_strFamilyName, kZhangUtf8);
}

TEST(DicomRecordCharset, UnknownOrMissingCodePageChangesNothing)
{
    UPatientExamInfoDcm study;
    study.m_strStudyDescription = kZhangGb18030;
    EXPECT_FALSE(study.ConvertCharCodeTo("NO-SUCH-CODE", "UTF-8"));
    EXPECT_FALSE(study.ConvertCharCodeTo(nullptr, "UTF-8"));
    EXPECT_FALSE(study.ConvertCharCodeTo("GB18030", ""));
    // One check covers all three refused calls, because any conversion to UTF-8 would have
    // replaced the bytes D5 C5.
    EXPECT_EQ(study.m_strStudyDescription, kZhangGb18030);
}

TEST(DicomRecordSeries, CharCodeStartsAsUtf8AndRefusesEmptyNames)
{
    UPatientSeriesInfoDcm series;
    EXPECT_STREQ(series.GetCharCode(), "UTF-8");
    series.SetCharCode("GB18030");
    EXPECT_STREQ(series.GetCharCode(), "GB18030");
    // GB18030 is in place first, so a refused name can be told apart from a fall back to the UTF-8
    // default.
    series.SetCharCode("");
    series.SetCharCode(nullptr);
    EXPECT_STREQ(series.GetCharCode(), "GB18030");
    series.Reset();
    EXPECT_STREQ(series.GetCharCode(), "UTF-8");
}

TEST(DicomRecordReset, EveryPartGoesBackToItsDefaults)
{
    UPatientInfoDcm info;
    UPatientBasicInfoDcm& patient = *info.GetBasicInfo();
    patient.m_strPatientID = "P1";
    patient.m_strGivenName = "A";
    patient.m_nGender = 1;
    patient.m_nBirthday = 2451545;
    UPatientExamInfoDcm& study = *info.GetExamInfo();
    study.m_strStudyInstanceUID = "1.2";
    study.m_StudyDateTime = UDateTime(UDate(2451545), UTime(1000));
    study.m_nAge = 30;
    study.m_nAgeUnit = 21003;
    study.m_fHeight = 175.0f;
    study.m_nHeightUnit = 3001;
    study.m_fWeight = 70.0f;
    study.m_nWeightUnit = 8000;
    UPatientSeriesInfoDcm& series = *info.GetSeriesInfo();
    series.m_strModality = "US";
    series.m_nExamType = 4;
    series.m_SeriesDateTime = UDateTime(UDate(2451546), UTime(5));
    series.SetCharCode("GB18030");

    // Resetting the whole record must reach all three parts, and the references taken above must
    // still point to them.
    info.Reset();

    EXPECT_TRUE(patient.m_strPatientID.empty());
    EXPECT_TRUE(patient.m_strGivenName.empty());
    EXPECT_EQ(patient.m_nGender, UPatientBasicInfoDcm::GENDER_OTHER);
    EXPECT_EQ(patient.m_nBirthday, 0);
    EXPECT_TRUE(study.m_strStudyInstanceUID.empty());
    EXPECT_EQ(study.m_StudyDateTime, UDateTime());
    EXPECT_EQ(study.m_nAge, 0);
    EXPECT_EQ(study.m_nAgeUnit, 0);
    EXPECT_EQ(study.m_fHeight, 0.0f);
    EXPECT_EQ(study.m_nHeightUnit, 0);
    EXPECT_EQ(study.m_fWeight, 0.0f);
    EXPECT_EQ(study.m_nWeightUnit, 0);
    EXPECT_TRUE(series.m_strModality.empty());
    EXPECT_EQ(series.m_nExamType, 0);
    EXPECT_EQ(series.m_SeriesDateTime, UDateTime());
    EXPECT_STREQ(series.GetCharCode(), "UTF-8");
}

TEST(DicomRecordReset, ExtraValueTreesAreEmptied)
{
    UPatientInfoExDcm ex;
    UPersistTreeNode* node = ex.m_StudyTree.CreateTreeNode(0x00081110, nullptr);
    ex.m_StudyTree.AppendValue(0x00081150, "1.2.840.10008.3.1.2.3.1", node, 0);
    ex.m_SeriesTree.CreateTreeNode(1, nullptr);
    // Counts the nested value as well as its parent. Asserting it first proves the tree was
    // filled, so the zero after the reset means something.
    ASSERT_EQ(ex.m_StudyTree.GetNodeCount(), 2);

    ex.Reset();

    EXPECT_EQ(ex.m_StudyTree.GetNodeCount(), 0);
    EXPECT_EQ(ex.m_SeriesTree.GetNodeCount(), 0);
    EXPECT_EQ(ex.m_StudyTree.SearchNode(0x00081110, nullptr), nullptr);
}

TEST(DicomRecordExamFile, CreationDateAndTimeMakeOneMillisecondCount)
{
    struct Case {
        std::int32_t julian;
        std::int32_t msecond;
        std::int64_t expected;
    };
    // 1 January 2000 (2451545) at 12:00 and a day of 2024 at the last
    // millisecond: both beyond 32 bits.
    const Case cases[] = {
        {0, 0, 0},
        {2451545, 43200000, 211813531200000LL},
        {2460311, 86399999, 212570956799999LL},
    };
    for (const Case& c : cases) {
        UExamFilesInfoDcm record;
        record.m_nCreateDate = c.julian;
        record.m_nCreateTime = c.msecond;
        // The combined count is derived only on this call, so date and time must be set before it.
        // It is day * 86400000 + milliseconds: 2451545 * 86400000 = 211813488000000, plus 43200000
        // gives 211813531200000. The product needs 64-bit arithmetic.
        record.ConvertTimeToInt();
        EXPECT_EQ(record.m_nCreateDateTime, c.expected) << c.julian;
    }
}

TEST(DicomRecordExamFile, ResetClearsEveryField)
{
    UExamFilesInfoDcm record;
    record.m_strFileName = "/a/b.dcm";
    record.m_nFileSize = 1LL << 40;
    record.m_nCreateDate = 2451545;
    record.m_nCreateTime = 7;
    // Makes the combined field non-zero (211813488000007), so the reset has something to clear
    // there too.
    record.ConvertTimeToInt();
    record.m_nInstanceNumber = 3;
    record.m_strSOPInstanceUID = "1.2.3";
    record.m_nFileKind = UExamFilesInfoDcm::FILE_KIND_STRUCTURED_REPORT;
    record.m_strImageType = "ORIGINAL";

    record.Reset();

    EXPECT_TRUE(record.m_strFileName.empty());
    EXPECT_EQ(record.m_nFileSize, 0);
    EXPECT_EQ(record.m_nCreateDate, 0);
    EXPECT_EQ(record.m_nCreateTime, 0);
    EXPECT_EQ(record.m_nCreateDateTime, 0);
    EXPECT_EQ(record.m_nInstanceNumber, 0);
    EXPECT_TRUE(record.m_strSOPInstanceUID.empty());
    EXPECT_EQ(record.m_nFileKind, 0);
    EXPECT_TRUE(record.m_strImageType.empty());
}

} // namespace
