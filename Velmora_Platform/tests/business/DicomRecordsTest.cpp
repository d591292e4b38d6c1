/*
 * Generates small DICOM files, reads them back through UDicomFile and compares the patient, study,
 * series and image records field by field with literal expected values. A test writes its files
 * into the fixture's temporary folder, calls LoadFile, then GetPatientInfo, which hands out
 * pointers to records that the same UDicomFile hands out again later. Those pointers are therefore
 * views, not snapshots: another load through the same object changes what they show. Texts arrive
 * in the process code page, so tests about character sets choose that page before loading. The
 * last test takes its expected texts from pydicom instead of from literals alone.
 */
#include <gtest/gtest.h>

#include "DicomFixture.h"
#include "FileTestSupport.h"
#include "ScopedGbkCodePage.h"
#include "UDateTime.h"
#include "UDicomFile.h"
#include "UGlobalCharsetCodec.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

// GoogleTest builds a new fixture for each test, so files of one test are not visible to another.
// Members are constructed in declaration order and destroyed in reverse: the library is up before
// the code page is switched and before the folder exists, and it goes last.
class DicomRecords : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return m_Dir / name; }

    // The records of a file, asserted complete.
    struct Records {
        // Null until GetPatientInfo fills them in, so a caller can tell a refusal from a result.
        // They are plain pointers that nothing here deletes.
        UPatientInfoDcm* patient = nullptr;
        UPatientInfoExDcm* patientEx = nullptr;
        UExamFilesInfoDcm* image = nullptr;
    };
    // Uses EXPECT because a GoogleTest ASSERT cannot stand in a function that returns a value. A
    // failure is therefore reported but the function still returns, which is why callers check a
    // pointer with ASSERT_NE before they dereference it.
    Records Load(UDicomFile& file, const std::string& path)
    {
        Records r;
        EXPECT_TRUE(file.LoadFile(path.c_str())) << path;
        EXPECT_TRUE(file.GetPatientInfo(&r.patient, &r.patientEx, &r.image)) << path;
        return r;
    }

    ScopedDicomLibrary m_Library;
    // The records are converted into the process code page.
    ScopedGbkCodePage m_CodePage;
    ScopedTempDir m_Dir;
};

TEST_F(DicomRecords, EveryAttributeReachesItsField)
{
    const std::string path = Path("full.dcm");
    // Study, series and creation get different dates or times (10:15:30.250 on 31 January,
    // 10:16:00 on 1 February, 10:16:01.5 on 31 January), so a value read from the wrong attribute
    // shows up. Image type and operators hold two values separated by a backslash, of which the
    // records keep the first.
    ASSERT_TRUE(dicom_fixture::Make(
        path, {"--frames", "2", "--patient-id", "PID-7", "--other-patient-ids", "OTHER-1", "--patient-name",
               "Doe^Jane^Q^Dr^III", "--sex", "F", "--birth-date", "19800102", "--age", "044Y", "--size", "1.75",
               "--weight", "62.5", "--comments", "Fasting", "--study-uid", "1.2.3.4", "--study-date", "20240131",
               "--study-time", "101530.250", "--study-description", "Liver", "--accession", "ACC42", "--series-uid",
               "1.2.3.4.5", "--series-number", "3", "--series-description", "Loop", "--series-date", "20240201",
               "--series-time", "101600", "--modality", "US", "--body-part", "ABDOMEN", "--protocol", " abd ",
               "--sop-uid", "1.2.3.4.5.6", "--instance-number", "7", "--creation-date", "20240131",
               "--creation-time", "101601.5", "--image-type", "ORIGINAL\\PRIMARY", "--set",
               "00080090=PN:Roe^Richard^M^Dr", "--set", "00081070=PN:Poe^Ann\\Moe^Bob"}));
    UDicomFile file;
    const Records r = Load(file, path);
    ASSERT_NE(r.patient, nullptr);

    const UPatientBasicInfoDcm& patient = *r.patient->GetBasicInfo();
    EXPECT_EQ(patient.m_strPatientID, "PID-7");
    EXPECT_EQ(patient.m_strOtherPatientIDs, "OTHER-1");
    EXPECT_EQ(patient.m_strFamilyName, "Doe");
    EXPECT_EQ(patient.m_strGivenName, "Jane");
    EXPECT_EQ(patient.m_strMiddleName, "Q");
    // F is stored as 1. The next test covers the other codes: 0 for "m", and 2 for "O" or no
    // value.
    EXPECT_EQ(patient.m_nGender, 1);
    // Dates without a time are held as the day number of UDate::GetJulian, with 0 for no date.
    EXPECT_EQ(patient.m_nBirthday, UDate(1980, 1, 2).GetJulian());

    const UPatientExamInfoDcm& study = *r.patient->GetExamInfo();
    EXPECT_EQ(study.m_strStudyInstanceUID, "1.2.3.4");
    EXPECT_EQ(study.m_strStudyDescription, "Liver");
    EXPECT_EQ(study.m_strAccessionNumber, "ACC42");
    // Person names as the archive shows names; of several operators the first.
    EXPECT_EQ(study.m_strReferringPhysician, "Roe Richard M");
    EXPECT_EQ(study.m_StudyDateTime, UDateTime(UDate(2024, 1, 31), UTime(10, 15, 30, 250)));
    // "044Y" splits into the number 44 and a unit code for its suffix. A text that does not parse,
    // such as "12Q" in the next test, leaves both at 0.
    EXPECT_EQ(study.m_nAge, 44);
    EXPECT_EQ(study.m_nAgeUnit, 21003);
    // Patient's Size in metres goes through the unit converter into
    // centimetres.
    EXPECT_FLOAT_EQ(study.m_fHeight, 175.0f);
    EXPECT_EQ(study.m_nHeightUnit, 3001);
    EXPECT_FLOAT_EQ(study.m_fWeight, 62.5f);
    EXPECT_EQ(study.m_nWeightUnit, 8000);

    const UPatientSeriesInfoDcm& series = *r.patient->GetSeriesInfo();
    EXPECT_EQ(series.m_strSeriesInstanceUID, "1.2.3.4.5");
    // The series ID repeats the instance UID; the series number "3" has a field of its own.
    EXPECT_EQ(series.m_strSeriesID, "1.2.3.4.5");
    EXPECT_EQ(series.m_strSeriesNumber, "3");
    EXPECT_EQ(series.m_strSeriesDescription, "Loop");
    EXPECT_EQ(series.m_strModality, "US");
    EXPECT_STREQ(series.GetCharCode(), "UTF-8");
    // The patient comments are held by the series record, not by the patient's basic record.
    EXPECT_EQ(series.m_strComments, "Fasting");
    EXPECT_EQ(series.m_SeriesDateTime, UDateTime(UDate(2024, 2, 1), UTime(10, 16, 0, 0)));
    EXPECT_EQ(series.m_strBodyPart, "ABDOMEN");
    EXPECT_EQ(series.m_strOperatorsName, "Poe Ann");
    EXPECT_EQ(series.m_nExamType, 4);

    const UExamFilesInfoDcm& image = *r.image;
    EXPECT_EQ(image.m_strFileName, path);
    // Compared with the size on disk, so the expectation holds however many bytes the generator
    // writes.
    EXPECT_EQ(image.m_nFileSize, static_cast<std::int64_t>(std::filesystem::file_size(path)));
    EXPECT_EQ(image.m_nCreateDate, UDate(2024, 1, 31).GetJulian());
    EXPECT_EQ(image.m_nCreateTime, UTime(10, 16, 1, 500).GetMSecond());
    // Milliseconds counted from day 0: day number times 86400000 plus 36961500 for 10:16:01.5. The
    // cast must come before the multiplication, as 25 days in milliseconds already exceed a 32-bit
    // int.
    EXPECT_EQ(image.m_nCreateDateTime,
              static_cast<std::int64_t>(UDate(2024, 1, 31).GetJulian()) * 86400000 + (10 * 3600 + 16 * 60 + 1) * 1000 +
                  500);
    EXPECT_EQ(image.m_nInstanceNumber, 7);
    EXPECT_EQ(image.m_strSOPInstanceUID, "1.2.3.4.5.6");
    // Two frames give kind 17; the files of the next test, made without a frame count, give 16.
    EXPECT_EQ(image.m_nFileKind, 17);
    EXPECT_EQ(image.m_strImageType, "ORIGINAL");
}

TEST_F(DicomRecords, OptionalValuesOnlyWhenPresentAndValid)
{
    // The name is both the trace label and the stem of the file that the loop opens as name +
    // ".dcm".
    struct Case {
        const char* name;
        std::vector<std::string> options;
        // Filled by position from the rows below. Swapping two of these ints still compiles, so
        // keep this order and the rows in step.
        int gender, birthday, age, ageUnit, heightUnit, weightUnit, createDate, kind;
        std::int64_t createDateTime;
        UDateTime seriesDateTime;
    };
    const int day = UDate(2024, 1, 31).GetJulian();
    // An option that a row leaves out takes the generator's default, which its expected values
    // then show: the last row changes the creation date only and still expects gender 1, age 44
    // and birth date 2 January 1980. In "other", a missing creation time means midnight, so the
    // combined value is just day * 86400000. In "bad_creation_date" the seven digits do not
    // convert, and the creation time that is present does not count without a date.
    const std::vector<Case> cases = {
        {"male", {"--sex", "m", "--age", "none", "--size", "none", "--weight", "none"},
         0, UDate(1980, 1, 2).GetJulian(), 0, 0, 0, 0, day, 16,
         static_cast<std::int64_t>(day) * 86400000 + 36961500, UDateTime(UDate(2024, 1, 31), UTime(10, 16, 0, 0))},
        {"other", {"--sex", "O", "--birth-date", "none", "--creation-time", "none", "--series-time", "none"},
         2, 0, 44, 21003, 3001, 8000, day, 16, static_cast<std::int64_t>(day) * 86400000,
         UDateTime(UDate(2024, 1, 31), UTime())},
        // A birth date that does not convert is stored as the empty date;
        // no creation or series date means no creation or series values.
        {"bad_dates", {"--sex", "none", "--birth-date", "19801332", "--creation-date", "none", "--series-date", "none",
                       "--age", "12Q"},
         2, 0, 0, 0, 3001, 8000, 0, 16, 0, UDateTime()},
        {"bad_creation_date", {"--creation-date", "2024013"}, 1, UDate(1980, 1, 2).GetJulian(), 44, 21003, 3001, 8000,
         0, 16, 0, UDateTime(UDate(2024, 1, 31), UTime(10, 16, 0, 0))},
    };
    ASSERT_TRUE(dicom_fixture::MakeNamed(m_Dir.Path(), cases));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case, so a value left from the case before cannot satisfy a check.
        // Reuse of one object has its own test below.
        UDicomFile file;
        const Records r = Load(file, Path(std::string(c.name) + ".dcm"));
        // ASSERT leaves the whole test, not just this round, so later cases do not run after a
        // failure here.
        ASSERT_NE(r.patient, nullptr);
        EXPECT_EQ(r.patient->GetBasicInfo()->m_nGender, c.gender);
        EXPECT_EQ(r.patient->GetBasicInfo()->m_nBirthday, c.birthday);
        EXPECT_EQ(r.patient->GetExamInfo()->m_nAge, c.age);
        EXPECT_EQ(r.patient->GetExamInfo()->m_nAgeUnit, c.ageUnit);
        EXPECT_EQ(r.patient->GetExamInfo()->m_nHeightUnit, c.heightUnit);
        EXPECT_EQ(r.patient->GetExamInfo()->m_nWeightUnit, c.weightUnit);
        EXPECT_EQ(r.patient->GetSeriesInfo()->m_SeriesDateTime, c.seriesDateTime);
        EXPECT_EQ(r.image->m_nCreateDate, c.createDate);
        EXPECT_EQ(r.image->m_nCreateDateTime, c.createDateTime);
        EXPECT_EQ(r.image->m_nFileKind, c.kind);
    }
}

// A value the second file lacks must not be the first file's patient's.
TEST_F(DicomRecords, ASecondFileKeepsNothingOfTheFirst)
{
    ASSERT_TRUE(dicom_fixture::MakeAll(
        {{Path("first.dcm"), {"--sex", "F", "--age", "044Y", "--referenced-study", "1.2.840.10008.3.1.2.3.1,1.9.8",
                              "--set", "00080090=PN:Roe^Richard", "--set", "00081070=PN:Poe^Ann"}},
         {Path("second.dcm"), {"--sex", "none", "--age", "none", "--size", "none", "--birth-date", "none"}}}));
    // One object loads both files on purpose: a new one would have nothing to carry over.
    UDicomFile file;
    // This holds pointers, not copies, so the first file's values have to be checked before the
    // second load.
    Records first = Load(file, Path("first.dcm"));
    ASSERT_NE(first.patient, nullptr);
    EXPECT_EQ(first.patient->GetBasicInfo()->m_nGender, 1);
    EXPECT_EQ(first.patient->GetExamInfo()->m_strReferringPhysician, "Roe Richard");
    EXPECT_EQ(first.patient->GetSeriesInfo()->m_strOperatorsName, "Poe Ann");
    EXPECT_EQ(first.patientEx->m_StudyTree.GetNodeCount(), 3);

    Records second = Load(file, Path("second.dcm"));
    ASSERT_NE(second.patient, nullptr);
    // The same record comes back for the second file, so its old contents must be reset before
    // decoding. Otherwise the gender would still be 1 and the physician "Roe Richard", since the
    // second file gives neither.
    EXPECT_EQ(second.patient, first.patient);
    // A missing sex becomes "other" and not 0, because 0 is the code for male.
    EXPECT_EQ(second.patient->GetBasicInfo()->m_nGender, UPatientBasicInfoDcm::GENDER_OTHER);
    EXPECT_EQ(second.patient->GetBasicInfo()->m_nBirthday, 0);
    EXPECT_EQ(second.patient->GetExamInfo()->m_nAge, 0);
    EXPECT_EQ(second.patient->GetExamInfo()->m_nHeightUnit, 0);
    EXPECT_EQ(second.patient->GetExamInfo()->m_strReferringPhysician, "");
    EXPECT_EQ(second.patient->GetSeriesInfo()->m_strOperatorsName, "");
    EXPECT_EQ(second.patientEx->m_StudyTree.GetNodeCount(), 0);
}

TEST_F(DicomRecords, IncompleteIdentityRefusesTheRecords)
{
    // Each file lacks one of the four identifiers. The SOP Instance UID entry has to stay last,
    // because specs.back() below replaces the options of that entry.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"patient_id", "--patient-id"}, {"study_uid", "--study-uid"},
        {"series_uid", "--series-uid"}, {"sop_uid", "--sop-uid"}};
    std::vector<dicom_fixture::Spec> specs;
    for (const auto& c : cases)
        specs.push_back({Path(c.first + ".dcm"), {c.second, "none"}});
    // The meta header needs a SOP Instance UID to copy: the file holds an
    // empty one instead.
    specs.back().options = {"--set", "00080018=UI:"};
    ASSERT_TRUE(dicom_fixture::MakeAll(specs));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        UDicomFile file;
        // Loading must succeed even so: it is GetPatientInfo that refuses. The Load helper would
        // report that refusal as a failure, so the calls are made directly.
        ASSERT_TRUE(file.LoadFile(Path(c.first + ".dcm").c_str()));
        // Starting from null makes the checks below show that a refusal hands out none of the
        // records, not even those whose own identifiers are complete.
        UPatientInfoDcm* patient = nullptr;
        UPatientInfoExDcm* patientEx = nullptr;
        UExamFilesInfoDcm* image = nullptr;
        EXPECT_FALSE(file.GetPatientInfo(&patient, &patientEx, &image));
        EXPECT_EQ(patient, nullptr);
        EXPECT_EQ(patientEx, nullptr);
        EXPECT_EQ(image, nullptr);
    }
    // With no file loaded the call returns false as well.
    UDicomFile none;
    UPatientInfoDcm* patient = nullptr;
    EXPECT_FALSE(none.GetPatientInfo(&patient, nullptr, nullptr));
}

// The records are decoded once per opened file: what a caller changed in
// them stays until another file is opened.
TEST_F(DicomRecords, DecodedOnceEvenWithOtherOutPointers)
{
    ASSERT_TRUE(dicom_fixture::Make(Path("a.dcm"), {"--patient-id", "ONCE"}));
    UDicomFile file;
    Records r = Load(file, Path("a.dcm"));
    ASSERT_NE(r.patient, nullptr);
    // Written straight into the records that the file object hands out, as markers: a second
    // decoding would bring back "ONCE" and the file's own instance number.
    r.patient->GetBasicInfo()->m_strPatientID = "CHANGED";
    r.image->m_nInstanceNumber = 99;

    UExamFilesInfoDcm* image = nullptr;
    UPatientInfoExDcm* patientEx = nullptr;
    // A null out-pointer means that this record is not wanted. Asking for a different set of
    // records must not start a new decoding.
    ASSERT_TRUE(file.GetPatientInfo(nullptr, &patientEx, &image));
    EXPECT_EQ(image, r.image);
    EXPECT_EQ(patientEx, r.patientEx);
    EXPECT_EQ(image->m_nInstanceNumber, 99);
    UPatientInfoDcm* patient = nullptr;
    ASSERT_TRUE(file.GetPatientInfo(&patient, nullptr, nullptr));
    EXPECT_EQ(patient->GetBasicInfo()->m_strPatientID, "CHANGED");

    // A new load decodes again.
    ASSERT_TRUE(file.LoadFile(Path("a.dcm").c_str()));
    // The path is the same as before, so it is the load itself, not a change of name, that drops
    // the edited records.
    ASSERT_TRUE(file.GetPatientInfo(&patient, nullptr, nullptr));
    EXPECT_EQ(patient->GetBasicInfo()->m_strPatientID, "ONCE");
}

TEST_F(DicomRecords, ReferencedStudyOfOneItemOnlyGoesIntoTheStudyTree)
{
    // The option takes a class UID and an instance UID joined by a comma, and giving it twice
    // makes a sequence of two items.
    ASSERT_TRUE(dicom_fixture::MakeAll(
        {{Path("one.dcm"), {"--referenced-study", "1.2.840.10008.3.1.2.3.1,1.2.3.99"}},
         {Path("two.dcm"),
          {"--referenced-study", "1.2.840.10008.3.1.2.3.1,1.2.3.98", "--referenced-study",
           "1.2.840.10008.3.1.2.3.1,1.2.3.99"}},
         {Path("none.dcm"), {}}}));
    UDicomFile file;
    Records one = Load(file, Path("one.dcm"));
    ASSERT_NE(one.patientEx, nullptr);
    // A reference into the record of the file object, so it must be read before the loop below
    // loads other files.
    USimplePersistTree& tree = one.patientEx->m_StudyTree;
    // Tags are written as one number, group then element: 0x00081110 is (0008,1110), the
    // Referenced Study Sequence. The two values read under it are the referenced SOP class and
    // instance UIDs.
    UPersistTreeNode* node = tree.SearchNode(0x00081110, nullptr);
    ASSERT_NE(node, nullptr);
    EXPECT_STREQ(tree.GetStringValue(0x00081150, node, 0), "1.2.840.10008.3.1.2.3.1");
    EXPECT_STREQ(tree.GetStringValue(0x00081155, node, 0), "1.2.3.99");
    EXPECT_EQ(tree.GetNodeCount(), 3);
    EXPECT_EQ(one.patientEx->m_SeriesTree.GetNodeCount(), 0);

    // The order matters: two.dcm is loaded while the tree still holds the three nodes of one.dcm,
    // so its count of 0 shows both that the old nodes are gone and that neither of two items is
    // taken.
    for (const char* name : {"two.dcm", "none.dcm"}) {
        Records r = Load(file, Path(name));
        ASSERT_NE(r.patientEx, nullptr);
        EXPECT_EQ(r.patientEx->m_StudyTree.GetNodeCount(), 0) << name;
    }
}

TEST_F(DicomRecords, StructuredReportKeepsItsKindAndIsNamedAfterIt)
{
    // The folders must exist before the generator writes into them. The dot in "a.b" is
    // deliberate, see the cases.
    std::filesystem::create_directories(Path("exams/a.b"));
    std::filesystem::create_directories(Path("plain"));
    struct Case {
        std::string path;
        std::string expected;
    };
    // The temporary folder's name holds no dot.
    ASSERT_EQ(m_Dir.Path().find('.'), std::string::npos);
    // The expected name is the full path cut at its last dot, with ".SR" put on. That dot may
    // belong to a folder: "exams/a.b/IMG0001" is cut after "exams/a" and becomes "exams/a.SR".
    // Where the path has no dot nothing of it is kept, and the name is just "SR". A dot in the
    // temporary folder's path would change that third result, hence the assertion above.
    const std::vector<Case> cases = {
        {Path("exams/a.b/IMG0001"), Path("exams/a.SR")},
        {Path("exams/report.dcm"), Path("exams/report.SR")},
        {Path("plain/IMG0002"), "SR"},
    };
    std::vector<dicom_fixture::Spec> specs;
    // Two frames are asked for so that the report kind has to win over the multi-frame kind.
    for (const Case& c : cases)
        specs.push_back({c.path, {"--modality", "SR", "--frames", "2"}});
    // The counterpart: an ultrasound image in the same folder keeps its path and its single-frame
    // kind.
    specs.push_back({Path("exams/us.dcm"), {"--modality", "US"}});
    ASSERT_TRUE(dicom_fixture::MakeAll(specs));
    for (const Case& c : cases) {
        UDicomFile file;
        Records r = Load(file, c.path);
        ASSERT_NE(r.image, nullptr);
        EXPECT_EQ(r.image->m_strFileName, c.expected);
        EXPECT_EQ(r.image->m_nFileKind, UExamFilesInfoDcm::FILE_KIND_STRUCTURED_REPORT);
    }
    UDicomFile file;
    Records us = Load(file, Path("exams/us.dcm"));
    ASSERT_NE(us.image, nullptr);
    EXPECT_EQ(us.image->m_strFileName, Path("exams/us.dcm"));
    EXPECT_EQ(us.image->m_nFileKind, UExamFilesInfoDcm::FILE_KIND_SINGLE_FRAME);
}

// Texts in the file's character set arrive in the process code page.
TEST_F(DicomRecords, TextsAreConvertedFromTheFilesCharacterSet)
{
    // The character code expected from a record names the set of the file, while the texts are in
    // the process code page. In "utf8_gbk" the code is "UTF-8" although the family name is the GBK
    // bytes CD F5.
    struct Case {
        const char* name;
        const char* charset;  // "none": no Specific Character Set
        bool utf8CodePage;
        const char* expectedCharCode;
        // Family name and description as the record holds them.
        std::string family;
        std::string description;
    };
    // "Wang" (U+738B) and "image" (U+5F71 U+50CF) in UTF-8 and GBK; "Mueller"
    // with u umlaut and "Etude" with e acute in UTF-8.
    const std::string wangUtf8 = "\xE7\x8E\x8B", wangGbk = "\xCD\xF5";
    const std::string imageUtf8 = "\xE5\xBD\xB1\xE5\x83\x8F", imageGbk = "\xD3\xB0\xCF\xF1";
    // A hex escape takes in as many hex digits as follow it. Here "l" and "t" are not hex digits,
    // so the literals need no split.
    const std::string muellerUtf8 = "M\xC3\xBCller", etudeUtf8 = "\xC3\x89tude";
    const std::vector<Case> cases = {
        {"gb18030_gbk", "GB18030", false, "GB18030", wangGbk, imageGbk},
        {"gb18030_utf8", "GB18030", true, "GB18030", wangUtf8, imageUtf8},
        {"latin1_utf8", "ISO_IR 100", true, "ISO-8859-1", muellerUtf8, etudeUtf8},
        {"utf8_utf8", "ISO_IR 192", true, "UTF-8", wangUtf8, etudeUtf8},
        {"utf8_gbk", "ISO_IR 192", false, "UTF-8", wangGbk, imageGbk},
        {"none_gbk", "none", false, "UTF-8", wangGbk, imageGbk},
    };
    std::vector<dicom_fixture::Spec> specs;
    for (const Case& c : cases) {
        // The generator is given UTF-8 whatever set it writes, and these choices must match the
        // expected texts in the table: "utf8_utf8" pairs the Chinese name with the French
        // description. Only the Latin-1 file uses the German name, as that set has no Chinese
        // characters.
        const bool latin = std::string(c.charset) == "ISO_IR 100" ||
                           (std::string(c.name) == "utf8_utf8");
        const std::string family = std::string(c.name) == "latin1_utf8" ? muellerUtf8 : wangUtf8;
        const std::string description = latin ? etudeUtf8 : imageUtf8;
        const bool none = std::string(c.charset) == "none";
        // The operator's name is turned round, so the converted text is also tested as a given
        // name, not just as a family name.
        specs.push_back({Path(std::string(c.name) + ".dcm"),
                         {"--charset", none ? "ISO_IR 192" : c.charset, "--patient-name", family + "^Xiao",
                          "--study-description", description, "--patient-id", family + "-1", "--set",
                          "00080090=PN:" + family + "^Xiao", "--set", "00081070=PN:Xiao^" + family}});
    }
    ASSERT_TRUE(dicom_fixture::MakeAll(specs));
    // The generator writes texts in a named character set only: the file
    // without one is the UTF-8 file with (0008,0005) cut out (explicit VR
    // little endian, no group lengths in the dataset).
    {
        std::string bytes = dicom_fixture::ReadBytes(Path("none_gbk.dcm"));
        // Tag (0008,0005) in little endian followed by its value representation "CS". The length 6
        // is passed because the zero bytes would otherwise end the string, and the literal is
        // split because "C" would be read as another hex digit.
        const size_t at = bytes.find(std::string("\x08\x00\x05\x00" "CS", 6));
        ASSERT_NE(at, std::string::npos);
        // The value length is two bytes, low byte first, after the six bytes matched. The casts
        // keep a byte above 0x7F from turning negative. "ISO_IR 192" has 10 characters, so 8 + 10
        // = 18 bytes are cut.
        const size_t length = static_cast<unsigned char>(bytes[at + 6]) | (static_cast<unsigned char>(bytes[at + 7]) << 8);
        bytes.erase(at, 8 + length);
        WriteWholeFile(Path("none_gbk.dcm"), bytes);
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Renewed in each round so that the UTF-8 setting of one case does not reach the next:
        // "utf8_gbk" follows "utf8_utf8" and expects GBK bytes.
        ScopedGbkCodePage codePage;
        // The page has to be chosen before the file is loaded, since the records are converted
        // while they are decoded.
        if (c.utf8CodePage)
            UGlobalCharsetCodec::Instance()->SetLanguage(0);
        UDicomFile file;
        Records r = Load(file, Path(std::string(c.name) + ".dcm"));
        ASSERT_NE(r.patient, nullptr);
        EXPECT_STREQ(r.patient->GetSeriesInfo()->GetCharCode(), c.expectedCharCode);
        EXPECT_EQ(r.patient->GetBasicInfo()->m_strFamilyName, c.family);
        EXPECT_EQ(r.patient->GetBasicInfo()->m_strGivenName, "Xiao");
        EXPECT_EQ(r.patient->GetBasicInfo()->m_strPatientID, c.family + "-1");
        EXPECT_EQ(r.patient->GetExamInfo()->m_strStudyDescription, c.description);
        EXPECT_EQ(r.patient->GetExamInfo()->m_strReferringPhysician, c.family + " Xiao");
        EXPECT_EQ(r.patient->GetSeriesInfo()->m_strOperatorsName, "Xiao " + c.family);
        // The file's basic information must report the same character code as the series record.
        EXPECT_EQ(file.GetDcmFileBasicInfo().m_strCharset, c.expectedCharCode);
    }
}

} // namespace

namespace {

// The texts of a file as pydicom reads them, one per line: patient id,
// the three name parts of the first name group that is not empty,
// study description, referring physician and first operator as the archive
// shows names, series description, patient comments (a line end written as
// "\n").
const char* kPydicomTexts = R"(
import sys, pydicom
ds = pydicom.dcmread(sys.argv[1])
def first(v):
    return v[0] if isinstance(v, pydicom.multival.MultiValue) else v
def parts(v):
    groups = str(first(v)).split("=")
    group = next((g for g in groups if g.strip()), "")
    return [p.strip() for p in (group.split("^") + ["", "", ""])[:3]]
def shown(v):
    return " ".join(p for p in parts(v) if p)
for text in [first(ds.PatientID)] + parts(ds.PatientName) + [first(ds.StudyDescription),
             shown(ds.ReferringPhysicianName), shown(ds.OperatorsName), first(ds.SeriesDescription),
             ds.get("PatientComments", "")]:
    print(str(text).replace("\n", "\\n"))
)";

// Runs the script on one file and returns its output line by line, in the order it prints. If the
// run fails this only records the failure, and the caller's check of the line count stops the
// test.
std::vector<std::string> PydicomTexts(const std::string& path)
{
    std::string out;
    EXPECT_TRUE(dicom_fixture::RunPython(kPydicomTexts, {path}, out));
    std::vector<std::string> lines;
    std::istringstream in(out);
    // Empty lines are kept: an absent middle name is an empty line, and dropping it would shift
    // the texts after it.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

// Character sets with code extensions: escape sequences switch the sets, and
// the records hold what pydicom reads.
TEST_F(DicomRecords, TextsWithCodeExtensionsReadAsPydicomReadsThem)
{
    // The options go to the generator and to no check; the expected texts come from pydicom, apart
    // from the family name.
    struct Case {
        const char* name;
        std::vector<std::string> options;
        // The family name the record must hold (UTF-8), so that a reader
        // that agrees with pydicom by failing alike cannot pass.
        std::string family;
    };
    // The leading backslash makes the first value empty, which in DICOM means the default
    // character set, with the Korean set reached by escape sequences.
    const std::string korean = "\\ISO 2022 IR 149";
    const std::string japanese = "ISO 2022 IR 13\\ISO 2022 IR 87";
    // A name has up to three groups separated by "=", and the first one that is not empty counts.
    // "=洪^吉洞=홍^길동" therefore gives the family name 洪 and the given name 吉洞, while "==やまだ^たろう"
    // falls through to the third group. A backslash separates operators, but in the comments it is
    // part of the text.
    const std::vector<Case> cases = {
        {"korean",
         {"--charset", korean, "--patient-name", "=洪^吉洞=홍^길동", "--patient-id", "홍-7", "--study-description",
          "간 초음파", "--series-description", "조영 증강", "--comments", "간\\초음파 검사", "--set",
          "00080090=PN:김^철수", "--set", "00081070=PN:이^영희\\박^민수"},
         "洪"},
        {"korean_alphabetic",
         {"--charset", korean, "--patient-name", "Hong^Gildong=洪^吉洞=홍^길동", "--patient-id", "PID-7",
          "--study-description", "Liver 간", "--series-description", "Loop", "--comments", "none", "--set",
          "00080090=PN:Kim^Chulsoo", "--set", "00081070=PN:=朴^敏洙"},
         "Hong"},
        {"japanese",
         {"--charset", japanese, "--patient-name", "ﾔﾏﾀﾞ^ﾀﾛｳ=山田^太郎=やまだ^たろう", "--patient-id", "ﾔﾏﾀﾞ-7",
          "--study-description", "ｶﾝｿﾞｳ 肝臓", "--series-description", "造影", "--comments", "肝臓\\検査", "--set",
          "00080090=PN:=鈴木^一郎", "--set", "00081070=PN:ｻﾄｳ^ﾊﾅｺ"},
         "ﾔﾏﾀﾞ"},
        // The kana "ma" is stored as the bytes "$^": no name delimiter.
        {"japanese_kana",
         {"--charset", japanese, "--patient-name", "==やまだ^たろう", "--patient-id", "山田-7", "--study-description",
          "まま", "--series-description", "ﾏﾏ", "--comments", "none", "--set", "00080090=PN:=山田^真美",
          "--set", "00081070=PN:=やまだ^まみ"},
         "やまだ"},
    };
    ASSERT_TRUE(dicom_fixture::MakeNamed(m_Dir.Path(), cases));

    ScopedGbkCodePage codePage;
    // The script's output and the family names above are UTF-8, so the records must be converted
    // to UTF-8 to be compared byte for byte.
    UGlobalCharsetCodec::Instance()->SetLanguage(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Path(std::string(c.name) + ".dcm");
        const std::vector<std::string> expected = PydicomTexts(path);
        // One patient ID, three name parts, study description, physician, operator, series
        // description and comments make nine lines.
        ASSERT_EQ(expected.size(), 9u);
        UDicomFile file;
        Records r = Load(file, path);
        ASSERT_NE(r.patient, nullptr);
        const UPatientBasicInfoDcm& patient = *r.patient->GetBasicInfo();
        EXPECT_EQ(patient.m_strFamilyName, c.family);
        const std::string comments = r.patient->GetSeriesInfo()->m_strComments;
        // Must list the fields in the order in which the script prints them, because the two lists
        // are compared position by position.
        const std::vector<std::string> read = {
            patient.m_strPatientID, patient.m_strFamilyName, patient.m_strGivenName, patient.m_strMiddleName,
            r.patient->GetExamInfo()->m_strStudyDescription, r.patient->GetExamInfo()->m_strReferringPhysician,
            r.patient->GetSeriesInfo()->m_strOperatorsName, r.patient->GetSeriesInfo()->m_strSeriesDescription,
            comments};
        EXPECT_EQ(read, expected);
        // An escape byte left in a text would mean that a switch of character set was copied
        // instead of decoded.
        for (const std::string& text : read)
            EXPECT_EQ(text.find('\x1b'), std::string::npos) << text;
    }
}
