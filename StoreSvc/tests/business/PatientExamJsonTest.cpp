/*
 * Drives the JSON entry points for patients and exams against a real archive in a temporary folder
 * and checks three things: the return value, the answer text and the rows in the database file.
 * CreateNewPatient gives the new patient's index, or 0 when nothing was stored. CreateExam writes
 * its answer into a buffer of the caller and returns that buffer, or null after clearing it. The
 * delete calls remove one exam or a whole patient, chosen by IDs or by indexes. Expected rows use
 * literal indexes, which hold because a test starts with an empty archive that counts from 1.
 */
#include "ScopedCachedNow.h"
#include "ScopedGbkCodePage.h"
#include "StoreSvcTestSupport.h"
#include "UArchiveDateTime.h"
#include "UIntChecker.h"
#include "UPatientArchives.h"
#include "UPatientExamJson.h"
#include "UPatientToolKit.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

using namespace store_test;

namespace
{
// Both the real size of m_Answer and the size passed to CreateExam. The test of the longest answer
// computes its patient ID length from it, so it follows a change here.
constexpr std::size_t kAnswerSize = 1024;

// The cached "now" of the framework, and the checker's counters started
// afresh after it was read.
class ScopedArchiveNow : public ScopedCachedNow
{
public:
    // A base class is constructed before this body runs, which is what puts the reset after the
    // reading of "now".
    ScopedArchiveNow() { UIntChecker::Reset(); }
};

// Gives a date-time as the decimal text of its stored integer, so that it can be compared directly
// with what Query returns.
std::string Number(const UDateTime& value)
{
    return std::to_string(UArchiveDateTime::ToInt(value));
}

// Googletest builds a new fixture for each test, so no test sees the patients, indexes or answer
// of another.
class PatientExamJsonTest : public ::testing::Test
{
protected:
    // The buffer starts full of 'x', so AnswerCleared can succeed only after the code under test
    // has written the zeros itself.
    PatientExamJsonTest() : m_Archive(m_Folder.Path().c_str(), true, nullptr)
    {
        std::memset(m_Answer, 'x', sizeof(m_Answer));
    }

    // Reads the database file by its path instead of asking m_Archive, so the checks see what was
    // really written. Columns come back separated by "|" and a row ends with a newline.
    std::string Query(const std::string& sql) { return Sql(m_Archive.GetDBFilePath(), sql); }

    // The result points into m_Answer, or is null. The next call overwrites it, so values needed
    // later have to be copied out first.
    char* CreateExam(const std::string& json)
    {
        return UPatientExamJson::CreateExam(&m_Archive, json.c_str(), m_Answer, kAnswerSize);
    }

    // The answer parsed back; fails the test for an answer that is no object.
    QJsonObject Answer(const char* text)
    {
        // Text that does not parse gives a null document, for which isObject() is false. The
        // expectation does not stop the test: the caller then gets an empty object, whose values
        // read as "" and 0.
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray(text));
        EXPECT_TRUE(document.isObject()) << text;
        return document.object();
    }

    // The answer buffer holds nothing but zeros.
    bool AnswerCleared() const
    {
        // Looks at the whole array, not only at the first byte, so an empty string followed by old
        // bytes does not pass.
        for (char c : m_Answer)
            if (c != '\0')
                return false;
        return true;
    }

    // A request for one exam of a patient.
    static std::string Exam(const std::string& patient, const std::string& study = "",
                            const std::string& series = "", const std::string& patientMore = "")
    {
        // An empty study or series leaves out its ID but keeps the surrounding object: Exam("P1",
        // "1.2") gives
        // {"PatientInfo":{"PatientId":"P1"},"StudyInfo":{"StudyId":"1.2"},"SeriesInfo":{}}. The
        // arguments are pasted in without escaping, and patientMore has to begin with its own
        // comma.
        return "{\"PatientInfo\":{\"PatientId\":\"" + patient + "\"" + patientMore + "},\"StudyInfo\":{" +
               (study.empty() ? "" : "\"StudyId\":\"" + study + "\"") + "},\"SeriesInfo\":{" +
               (series.empty() ? "" : "\"SeriesId\":\"" + series + "\"") + "}}";
    }

    // The order of these members matters. They are built from top to bottom, so code page and
    // "now" are set before the archive opens and the folder exists when its path is used.
    // Destruction runs the other way, so the archive goes before its folder.
    ScopedGbkCodePage m_CodePage;
    ScopedArchiveNow m_Now;
    ScopedTempDir m_Folder;
    UPatientArchives m_Archive;
    char m_Answer[kAnswerSize];
};

TEST_F(PatientExamJsonTest, NewPatientIsStoredFromItsPatientInfo)
{
    EXPECT_EQ(UPatientExamJson::CreateNewPatient(
                  &m_Archive, R"({"PatientInfo":{"PatientId":"P7","PatientName":"Lee Ann","Gender":"1",)"
                              R"("PatientBirthday":"2000-01-01"}})"),
              1);
    // A birthday is stored as one integer, year * 65536 + month * 256 + day. For 2000-01-01 this
    // is 131072000 + 256 + 1 = 131072257.
    EXPECT_EQ(Query("SELECT TAG_PatientIndex, TAG_PatientID, TAG_Name, TAG_Gender, TAG_Birthday FROM PatientTable;"),
              "1|P7|Lee Ann|1|131072257\n");
    EXPECT_EQ(2000 * 65536 + 1 * 256 + 1, 131072257);
    // With only an ID the patient is still made: the name reads back empty, the gender as 2 and
    // the birthday as 0.
    EXPECT_EQ(UPatientExamJson::CreateNewPatient(&m_Archive, R"({"PatientInfo":{"PatientId":"P8"}})"), 2);
    EXPECT_EQ(Query("SELECT TAG_Name, TAG_Gender, TAG_Birthday FROM PatientTable WHERE TAG_PatientIndex = 2;"),
              "|2|0\n");
}

TEST_F(PatientExamJsonTest, PatientThatExistsIsNotMadeAgainNorChanged)
{
    ASSERT_EQ(UPatientExamJson::CreateNewPatient(&m_Archive, R"({"PatientInfo":{"PatientId":"P7","Gender":"0"}})"),
              1);
    // An ID that is already stored gives 0, the same value as an invalid request, so the return
    // value alone does not tell the two apart.
    EXPECT_EQ(UPatientExamJson::CreateNewPatient(
                  &m_Archive, R"({"PatientInfo":{"PatientId":"P7","PatientName":"Changed","Gender":"1"}})"),
              0);
    // Still one row, with the empty name and the gender 0 of the first request. The second request
    // does not fill in the missing name either.
    EXPECT_EQ(Query("SELECT TAG_PatientIndex, TAG_Name, TAG_Gender FROM PatientTable;"), "1||0\n");
}

// Requests that are no valid patient: each gives 0 and stores nothing.
TEST_F(PatientExamJsonTest, InvalidPatientRequestsStoreNothing)
{
    const char* const requests[] = {
        "",
        "not json",
        "[1, 2]",
        "\"text\"",
        "{}",
        R"({"StudyInfo":{}})",
        R"({"PatientInfo":{}})",
        R"({"PatientInfo":{"PatientId":""}})",
        R"({"PatientInfo":{"PatientId":7}})",
        R"({"PatientInfo":{"PatientId":"P1","Gender":"male"}})",
        R"({"PatientInfo":{"PatientId":"P1","Gender":" - 1"}})",
        R"({"PatientInfo":{"PatientId":"P1","Gender":"99999999999"}})",
        R"({"PatientInfo":{"PatientId":"P1\u0000P2"}})",
        R"({"PatientInfo":{"PatientId":"P1"})",
        // A member named twice, also through an escape.
        R"({"PatientInfo":{"PatientId":"P1"},"PatientInfo":{"PatientId":"P2"}})",
        R"({"PatientInfo":{"PatientId":"P1","Patient\u0049d":"P2"}})",
        R"({"PatientInfo":{"PatientId":"P1","X":[{"a":1,"a":2}]}})",
    };
    for (const char* request : requests)
        EXPECT_EQ(UPatientExamJson::CreateNewPatient(&m_Archive, request), 0) << request;
    EXPECT_EQ(UPatientExamJson::CreateNewPatient(&m_Archive, nullptr), 0);
    EXPECT_EQ(UPatientExamJson::CreateNewPatient(nullptr, R"({"PatientInfo":{"PatientId":"P1"}})"), 0);
    // One count at the end covers the whole list, because nothing in this test removes a patient.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM PatientTable;"), "0\n");
}

// Names may repeat in other objects, and texts may look like names.
TEST_F(PatientExamJsonTest, NamesAreUniqueWithinTheirOwnObjectOnly)
{
    // PatientId appears here as a name at three places, in different objects, and once as a value.
    // Z is a single string whose content looks like an object with a repeated name. A check that
    // searched the raw text instead of following quotes, escapes and nesting would refuse this
    // request.
    EXPECT_EQ(UPatientExamJson::CreateNewPatient(
                  &m_Archive, R"({"PatientInfo":{"PatientId":"P\"1","PatientName":"PatientId","X":{"PatientId":2}},)"
                              R"("Y":[{"PatientId":3},{"PatientId":4}],"Z":"{\"PatientInfo\":1,\"PatientInfo\":2}"})"),
              1);
    EXPECT_EQ(Query("SELECT TAG_PatientID, TAG_Name FROM PatientTable;"), "P\"1|PatientId\n");
}

TEST_F(PatientExamJsonTest, GenderIsADecimalNumberAtTheStartOfItsText)
{
    struct Case
    {
        const char* gender;
        const char* stored;
    };
    // White space and a sign may come first, and reading stops at the first character that is no
    // digit, so "12abc" gives 12. The tab goes into the request as a raw character and is
    // accepted. An empty text is stored as 2, like a missing gender, whereas a text such as "male"
    // makes the whole request invalid.
    const Case cases[] = {{"0", "0"}, {"1", "1"}, {" +1", "1"}, {"\t2x", "2"}, {"-3", "-3"}, {"12abc", "12"},
                          {"", "2"}};
    int index = 0;
    for (const Case& c : cases)
    {
        // A new ID for each case, since a repeated one would give 0. The returned index must equal
        // the running count, so a case that stored nothing is noticed at once.
        const std::string id = "G" + std::to_string(++index);
        ASSERT_EQ(UPatientExamJson::CreateNewPatient(&m_Archive, ("{\"PatientInfo\":{\"PatientId\":\"" + id +
                                                                  "\",\"Gender\":\"" + c.gender + "\"}}")
                                                                     .c_str()),
                  index)
            << c.gender;
        EXPECT_EQ(Query("SELECT TAG_Gender FROM PatientTable WHERE TAG_PatientID = '" + id + "';"),
                  std::string(c.stored) + "\n")
            << c.gender;
    }
}

TEST_F(PatientExamJsonTest, BirthdayNeedsTheDateFormat)
{
    // Only a real date written as yyyy-mm-dd is taken: 1999-12-31 becomes 131006464 + 3072 + 31 =
    // 131009567. The others, such as 30 February or a month without its leading zero, store 0.
    // Unlike a bad gender, a bad birthday does not prevent the patient from being made.
    const std::pair<const char*, int> cases[] = {{"2000-01-01", 131072257}, {"1999-12-31", 1999 * 65536 + 12 * 256 + 31},
                                                  {"2000-02-30", 0},         {"2000-1-1", 0},
                                                  {"01.01.2000", 0},         {"", 0}};
    int index = 0;
    for (const auto& [birthday, stored] : cases)
    {
        const std::string id = "B" + std::to_string(++index);
        ASSERT_EQ(UPatientExamJson::CreateNewPatient(&m_Archive, ("{\"PatientInfo\":{\"PatientId\":\"" + id +
                                                                  "\",\"PatientBirthday\":\"" + birthday + "\"}}")
                                                                     .c_str()),
                  index);
        EXPECT_EQ(Query("SELECT TAG_Birthday FROM PatientTable WHERE TAG_PatientID = '" + id + "';"),
                  std::to_string(stored) + "\n")
            << birthday;
    }
}

TEST_F(PatientExamJsonTest, ExamWithoutUidsGetsGeneratedOnesValidForPydicom)
{
    const std::string request = Exam("P1");
    char* first = CreateExam(request);
    // The returned pointer is the caller's own buffer, so there is nothing to free.
    ASSERT_EQ(first, m_Answer);
    const QJsonObject a = Answer(first);
    EXPECT_EQ(a.value("PatientId").toString(), "P1");
    EXPECT_EQ(a.value("PatientIndex").toInt(), 1);
    EXPECT_EQ(a.value("StudyIndex").toInt(), 1);
    EXPECT_EQ(a.value("SeriesIndex").toInt(), 1);
    // Copied into strings because the second CreateExam below writes over the buffer.
    const std::string study1 = a.value("StudyId").toString().toStdString();
    const std::string series1 = a.value("SeriesId").toString().toStdString();
    // The text is Qt's indented form of the object.
    EXPECT_EQ(std::string(first), QJsonDocument(a).toJson(QJsonDocument::Indented).toStdString());

    char* second = CreateExam(request);
    ASSERT_EQ(second, m_Answer);
    const QJsonObject b = Answer(second);
    // The same request again finds patient 1 but makes a new study and a new series, because newly
    // generated UIDs cannot match those of the first exam.
    EXPECT_EQ(b.value("PatientIndex").toInt(), 1);
    EXPECT_EQ(b.value("StudyIndex").toInt(), 2);
    EXPECT_EQ(b.value("SeriesIndex").toInt(), 2);
    const std::string study2 = b.value("StudyId").toString().toStdString();
    const std::string series2 = b.value("SeriesId").toString().toStdString();
    // A set drops duplicates, so four elements mean that no two of the UIDs are equal, also not a
    // study's and a series'.
    EXPECT_EQ(std::set<std::string>({study1, series1, study2, series2}).size(), 4u);

    EXPECT_EQ(Python("import sys\nfrom pydicom.uid import UID\nprint(all(UID(u).is_valid for u in sys.argv[1:]))",
                     {study1, series1, study2, series2}),
              "True\n");
    // The generated UIDs may sort either way, so min and max put them into the order of the query.
    EXPECT_EQ(Query("SELECT TAG_StudyUID FROM StudyTable ORDER BY 1;"),
              std::min(study1, study2) + "\n" + std::max(study1, study2) + "\n");
    // The comparison gives 1 for a row whose two columns are equal, so two lines of 1 cover both
    // series.
    EXPECT_EQ(Query("SELECT TAG_SeriesUID = TAG_SeriesID FROM SeriesTable;"), "1\n1\n");
}

TEST_F(PatientExamJsonTest, ExamRepeatingTheUidsOfAnExamIsRefused)
{
    ASSERT_NE(CreateExam(Exam("P1", "1.2.3", "1.2.3.4")), nullptr);
    // Refused because study and series UID both repeat. The buffer still held the answer of the
    // first call, so the check below also proves that an old answer does not survive a refusal.
    EXPECT_EQ(CreateExam(Exam("P1", "1.2.3", "1.2.3.4")), nullptr);
    EXPECT_TRUE(AnswerCleared());
    // A new series in the same study is a new exam.
    char* answer = CreateExam(Exam("P1", "1.2.3", "1.2.3.5"));
    ASSERT_NE(answer, nullptr);
    // The study is found again and keeps index 1. The series gets 2, so the refused request used
    // up no index.
    EXPECT_EQ(Answer(answer).value("StudyIndex").toInt(), 1);
    EXPECT_EQ(Answer(answer).value("SeriesIndex").toInt(), 2);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM StudyTable;"), "1\n");
}

TEST_F(PatientExamJsonTest, ExamStoresTheStudyAndSeriesRules)
{
    const std::string request =
        R"({"PatientInfo":{"PatientId":"P1","PatientName":"Ann","Gender":"1","PatientBirthday":"2000-01-01"},)"
        R"("StudyInfo":{"StudyId":"1.2.3","AppRegion":"Liver","Height":170,"Weight":60,)"
        R"("StudyDateTime":"2024-02-29 13:14:15"},)"
        R"("SeriesInfo":{"SeriesId":"1.2.3.4","SeriesDateTime":"2024-03-01 08:09:10","CharsetCode":"GB18030",)"
        R"("SeriesNumber":"12"}})";
    char* answer = CreateExam(request);
    ASSERT_NE(answer, nullptr);
    // The expected age is computed, not written as a literal, because the age belonging to a fixed
    // birthday changes with "now".
    std::int32_t age = 0;
    std::int32_t unit = 0;
    ASSERT_TRUE(UPatientToolKit::CalcAge(131072257, age, unit));
    // Height and weight come as whole numbers and read back as reals, 170.0 and 60.0. Their units
    // are not part of the request: the exam adds them.
    EXPECT_EQ(Query("SELECT TAG_StudyUID, TAG_AppRegion, TAG_Height, TAG_HeightUnit, TAG_Weight, TAG_WeightUnit, "
                    "TAG_StudyDateTime, TAG_Age, TAG_AgeUnit FROM StudyTable;"),
              "1.2.3|Liver|170.0|3002|60.0|8000|" + Number(UDateTime(UDate(2024, 2, 29), UTime(13, 14, 15, 0))) +
                  "|" + std::to_string(age) + "|" + std::to_string(unit) + "\n");
    // The one SeriesId of the request fills both TAG_SeriesUID and TAG_SeriesID.
    EXPECT_EQ(Query("SELECT TAG_SeriesUID, TAG_SeriesID, TAG_SeriesDateTime, TAG_CharCode, TAG_SeriesNumber "
                    "FROM SeriesTable;"),
              "1.2.3.4|1.2.3.4|" + Number(UDateTime(UDate(2024, 3, 1), UTime(8, 9, 10, 0))) + "|GB18030|12\n");
    EXPECT_EQ(Query("SELECT TAG_Name, TAG_Gender, TAG_Birthday FROM PatientTable;"), "Ann|1|131072257\n");
}

// Date and time texts that name no real moment count as absent: the study
// takes "now" and the series the study's.
TEST_F(PatientExamJsonTest, DateTimesThatAreNoRealMomentCountAsAbsent)
{
    // In turn: a day that February lacks even in a leap year, month 13, hour 24, minute 60, and
    // texts without a usable date. A reader that accepts signs could take "-1--1--1" for three
    // fields of -1, so the range has to be checked as well as the form.
    const char* const texts[] = {"2024-02-30 10:00:00", "2024-13-01 10:00:00", "2024-01-01 24:00:00",
                                 "2024-01-01 10:60:00", "garbage", "", "-1--1--1"};
    int index = 0;
    for (const char* text : texts)
    {
        SCOPED_TRACE(text);
        ++index;
        const std::string request = "{\"PatientInfo\":{\"PatientId\":\"D" + std::to_string(index) +
                                    "\"},\"StudyInfo\":{\"StudyDateTime\":\"" + text +
                                    "\"},\"SeriesInfo\":{\"SeriesDateTime\":\"" + text + "\"}}";
        char* answer = CreateExam(request);
        ASSERT_NE(answer, nullptr);
        // Rows of the earlier texts stay in the tables, so the series index from the answer
        // selects the exam just made.
        const std::string series = std::to_string(Answer(answer).value("SeriesIndex").toInt());
        // Both columns must equal "now": the study falls back to it, and the series then takes
        // over the study's value. An exact comparison works because "now" is cached and does not
        // move on between the exam and this check.
        EXPECT_EQ(Query("SELECT s.TAG_StudyDateTime, r.TAG_SeriesDateTime FROM StudyTable s JOIN SeriesTable r ON "
                        "r.TAG_StudyIndex = s.TAG_StudyIndex WHERE r.TAG_SeriesIndex = " +
                        series + ";"),
                  Number(ScopedCachedNow::Now()) + "|" + Number(ScopedCachedNow::Now()) + "\n");
    }
    // Fields a text leaves out count as 0.
    ASSERT_NE(CreateExam(R"({"PatientInfo":{"PatientId":"E"},"StudyInfo":{"StudyDateTime":"2024-05-06"},)"
                         R"("SeriesInfo":{}})"),
              nullptr);
    // This separates the two fallbacks: the series has no time of its own and gets 2024-05-06
    // 00:00:00 from its study. Had it taken "now" directly, the loop above would not have shown
    // it.
    EXPECT_EQ(Query("SELECT s.TAG_StudyDateTime, r.TAG_SeriesDateTime FROM StudyTable s JOIN SeriesTable r ON "
                    "r.TAG_StudyIndex = s.TAG_StudyIndex JOIN PatientTable p ON p.TAG_PatientIndex = "
                    "s.TAG_PatientIndex WHERE p.TAG_PatientID = 'E';"),
              Number(UDateTime(UDate(2024, 5, 6), UTime(0, 0, 0, 0))) + "|" +
                  Number(UDateTime(UDate(2024, 5, 6), UTime(0, 0, 0, 0))) + "\n");
}

TEST_F(PatientExamJsonTest, ExamOfAStoredPatientKeepsTheStoredPatient)
{
    ASSERT_EQ(UPatientExamJson::CreateNewPatient(
                  &m_Archive, R"({"PatientInfo":{"PatientId":"P1","PatientName":"Stored","PatientBirthday":"1990-05-06"}})"),
              1);
    // The request differs from the stored patient: it names a gender and leaves out name and
    // birthday. The exam is attached to patient 1, and the stored name and birthday are not
    // emptied.
    char* answer = CreateExam(Exam("P1", "", "", R"(,"Gender":"0")"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(Answer(answer).value("PatientIndex").toInt(), 1);
    EXPECT_EQ(Query("SELECT COUNT(*), TAG_Name, TAG_Birthday FROM PatientTable;"),
              "1|Stored|" + std::to_string(1990 * 65536 + 5 * 256 + 6) + "\n");
    // Without a birthday in the request the study has no age.
    EXPECT_EQ(Query("SELECT TAG_Age FROM StudyTable;"), "0\n");
}

TEST_F(PatientExamJsonTest, InvalidExamRequestsStoreNothingAndClearTheAnswer)
{
    // The requests lack one of the three objects, have an empty ID, a gender without a number or
    // an escaped zero character in a text, or need more room than the buffer has. With 1000
    // characters for the ID, only 24 bytes would remain for the member names and other values.
    const std::string requests[] = {
        "",
        "{",
        "[]",
        R"({"PatientInfo":{"PatientId":"P1"},"StudyInfo":{}})",
        R"({"PatientInfo":{"PatientId":"P1"},"SeriesInfo":{}})",
        R"({"StudyInfo":{},"SeriesInfo":{}})",
        Exam(""),
        Exam("P1", "", "", R"(,"Gender":"x")"),
        Exam("P1", "", "", R"(,"PatientName":"A\u0000B")"),
        R"({"PatientInfo":{"PatientId":"P1"},"StudyInfo":{"StudyId":"1\u00002"},"SeriesInfo":{}})",
        // An answer this long could not fit the buffer.
        Exam(std::string(1000, 'L')),
    };
    for (const std::string& request : requests)
    {
        // Filled again on each pass, since the zeros left by the previous refusal would otherwise
        // satisfy AnswerCleared.
        std::memset(m_Answer, 'x', sizeof(m_Answer));
        EXPECT_EQ(CreateExam(request), nullptr) << request;
        EXPECT_TRUE(AnswerCleared()) << request;
    }
    EXPECT_EQ(UPatientExamJson::CreateExam(nullptr, Exam("P1").c_str(), m_Answer, kAnswerSize), nullptr);
    EXPECT_EQ(UPatientExamJson::CreateExam(&m_Archive, nullptr, m_Answer, kAnswerSize), nullptr);
    EXPECT_EQ(UPatientExamJson::CreateExam(&m_Archive, Exam("P1").c_str(), nullptr, kAnswerSize), nullptr);
    // Counts cannot be negative, so a sum of 0 means that both tables are empty. An answer that is
    // too long must therefore leave no patient or study behind.
    EXPECT_EQ(Query("SELECT (SELECT COUNT(*) FROM PatientTable) + (SELECT COUNT(*) FROM StudyTable);"), "0\n");
}

// The longest answer that fits, and one byte more.
TEST_F(PatientExamJsonTest, AnswerMustFitWithItsTerminatorForTheWidestIndexes)
{
    // The answer's length for a patient ID of n characters with the widest
    // indexes, found with a large buffer first.
    std::vector<char> large(8192);
    // The study and series UIDs are the same in the three requests of this test, so their answers
    // differ in length only through the patient ID and the indexes. They are not refused as
    // repeated, because they belong to different patients.
    const std::string probe = Exam("Q", "1.2", "1.2.3");
    ASSERT_NE(UPatientExamJson::CreateExam(&m_Archive, probe.c_str(), large.data(), large.size()), nullptr);
    const std::size_t small = std::strlen(large.data());
    // Its indexes are 1: the widest ones take 9 more characters each.
    const std::size_t widest = small + 3 * 9;
    // The probe's ID has one character, so an ID of n characters gives widest + n - 1, which may
    // be at most 1023 to leave a byte for the terminator. If the probe's answer had 200
    // characters, widest would be 227 and fits 797, since 227 + 796 = 1023.
    const std::size_t fits = kAnswerSize - 1 - widest + 1;
    EXPECT_NE(CreateExam(Exam(std::string(fits, 'F'), "1.2", "1.2.3")), nullptr);
    // Refused although the indexes here are short and this answer itself would fit: the room is
    // demanded for the widest indexes, so the limit does not depend on how full the archive is.
    EXPECT_EQ(CreateExam(Exam(std::string(fits + 1, 'G'), "1.2", "1.2.3")), nullptr);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM PatientTable WHERE TAG_PatientID LIKE 'G%';"), "0\n");
}

TEST_F(PatientExamJsonTest, SecondAnswerReplacesTheFirstInTheSameBuffer)
{
    // Both pointers are the same buffer, so after the second call the first one reads P2.
    char* first = CreateExam(Exam("P1"));
    char* second = CreateExam(Exam("P2"));
    ASSERT_EQ(first, second);
    EXPECT_EQ(Answer(first).value("PatientId").toString(), "P2");
}

TEST_F(PatientExamJsonTest, TextsAreUtf8InTheRequestAndInTheAnswer)
{
    // The GBK pass has to come first: the fixture starts with that code page, and the switch below
    // is not undone inside the loop.
    for (bool utf8Process : {false, true})
    {
        SCOPED_TRACE(utf8Process ? "UTF-8 process" : "GBK process");
        if (utf8Process)
            UGlobalCharsetCodec::Instance()->SetLanguage(0);
        // The literal is split because 8 is a hex digit and would otherwise become part of the
        // escape before it. The different last characters give the two passes different patients.
        const std::string id = utf8Process ? "\xE7\x8E\x8B" "8" : "\xE7\x8E\x8B" "G";
        // The three bytes in front are the UTF-8 byte order mark, which a request may begin with.
        char* answer = CreateExam("\xEF\xBB\xBF" + Exam(id, "", "", ",\"PatientName\":\"\xE5\xB0\x8F\xE4\xB8\x9C\""));
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(Answer(answer).value("PatientId").toString().toStdString(), id);
        std::string stored;
        // The archive holds names in the code page of the process, so the expected name is
        // converted from UTF-8 first.
        ASSERT_TRUE(UGlobalCharsetCodec::Instance()->ConvertToCurrent("UTF-8", stored, "\xE5\xB0\x8F\xE4\xB8\x9C"));
        // The lookup takes the ID in the process code page too: \xCD\xF5 is the GBK form of the
        // character that is \xE7\x8E\x8B in UTF-8. The temporary string lives until the call has
        // returned.
        const std::int32_t patient = m_Archive.GetPatientIndexByID(
            utf8Process ? id.c_str() : std::string("\xCD\xF5" "G").c_str());
        ASSERT_GT(patient, 0);
        UPatientBasicInfo info;
        ASSERT_TRUE(m_Archive.GetPatientBasicInfo(patient, info));
        EXPECT_EQ(info.m_strName, stored);
    }
}

TEST_F(PatientExamJsonTest, ExamsOfAPatientAreDeletedById)
{
    ASSERT_NE(CreateExam(Exam("P1", "1.1", "1.1.1")), nullptr);
    ASSERT_NE(CreateExam(Exam("P1", "1.1", "1.1.2")), nullptr);
    ASSERT_NE(CreateExam(Exam("P1", "1.2", "1.2.1")), nullptr);
    ASSERT_NE(CreateExam(Exam("P2", "2.1", "2.1.1")), nullptr);

    // A series needs its study and a study needs its series, with null and "" treated alike. The
    // IDs must also belong together: series 1.1.1 exists, but not in study 1.2. A refused call
    // deletes nothing, so four series remain.
    EXPECT_FALSE(UPatientExamJson::DelExamById(&m_Archive, "P1", "", "1.1.1"));
    EXPECT_FALSE(UPatientExamJson::DelExamById(&m_Archive, "P1", nullptr, "1.1.1"));
    EXPECT_FALSE(UPatientExamJson::DelExamById(&m_Archive, "P1", "1.1", ""));
    EXPECT_FALSE(UPatientExamJson::DelExamById(&m_Archive, "P1", "9.9", "1.1.1"));
    EXPECT_FALSE(UPatientExamJson::DelExamById(&m_Archive, "P1", "1.2", "1.1.1"));
    EXPECT_FALSE(UPatientExamJson::DelExamById(&m_Archive, "P9", "", ""));
    EXPECT_FALSE(UPatientExamJson::DelExamById(&m_Archive, nullptr, "", ""));
    EXPECT_EQ(Query("SELECT COUNT(*) FROM SeriesTable;"), "4\n");

    EXPECT_TRUE(UPatientExamJson::DelExamById(&m_Archive, "P1", "1.1", "1.1.2"));
    EXPECT_EQ(Query("SELECT TAG_SeriesUID FROM SeriesTable ORDER BY 1;"), "1.1.1\n1.2.1\n2.1.1\n");
    // Without study and series the whole patient goes, here the two remaining exams together with
    // the patient's own row.
    EXPECT_TRUE(UPatientExamJson::DelExamById(&m_Archive, "P1", nullptr, nullptr));
    EXPECT_EQ(Query("SELECT TAG_PatientID FROM PatientTable;"), "P2\n");
    EXPECT_EQ(Query("SELECT TAG_SeriesUID FROM SeriesTable;"), "2.1.1\n");
}

TEST_F(PatientExamJsonTest, PatientWithoutExamsGetsAPlaceholderAndGoesWithIt)
{
    ASSERT_EQ(UPatientExamJson::CreateNewPatient(&m_Archive, R"({"PatientInfo":{"PatientId":"P1"}})"), 1);
    EXPECT_TRUE(UPatientExamJson::DelExamById(&m_Archive, "P1", "", ""));
    EXPECT_EQ(Query("SELECT (SELECT COUNT(*) FROM PatientTable) + (SELECT COUNT(*) FROM StudyTable) + "
                    "(SELECT COUNT(*) FROM SeriesTable);"),
              "0\n");
    // The new patient gets index 2 although the table is empty again, so the index of a deleted
    // patient is not given out a second time.
    ASSERT_EQ(UPatientExamJson::CreateNewPatient(&m_Archive, R"({"PatientInfo":{"PatientId":"P2"}})"), 2);
    // For the call by index, 0 for study and series plays the part of the empty IDs and means the
    // whole patient.
    EXPECT_TRUE(UPatientExamJson::DelExamByIndex(&m_Archive, 2, 0, 0));
    EXPECT_EQ(Query("SELECT COUNT(*) FROM PatientTable;"), "0\n");
    // A patient that is not stored gets no placeholder.
    EXPECT_FALSE(UPatientExamJson::DelExamByIndex(&m_Archive, 5, 0, 0));
    EXPECT_EQ(Query("SELECT COUNT(*) FROM PatientTable;"), "0\n");
}

// An exam is deleted by index only when its series belongs to the patient
// (and to the study, when one is given).
TEST_F(PatientExamJsonTest, ExamIsDeletedByIndexOnlyWithItsOwnPatientAndStudy)
{
    // The three exams give patient 1 the studies 1 and 2 with series 1 and 2, and patient 2 study
    // 3 with series 3. The index triples below rely on this order.
    ASSERT_NE(CreateExam(Exam("P1", "1.1", "1.1.1")), nullptr);
    ASSERT_NE(CreateExam(Exam("P1", "1.2", "1.2.1")), nullptr);
    ASSERT_NE(CreateExam(Exam("P2", "2.1", "2.1.1")), nullptr);
    const struct
    {
        // Refused in turn: patients 0 and -1, series 1 under patient 2 without and with its study,
        // series 1 under study 2 although it belongs to study 1, series 3 of the other patient, a
        // study without a series, and a series that does not exist.
        int patient, study, series;
    } refused[] = {{0, 5, 7}, {-1, 1, 1}, {2, 0, 1}, {2, 1, 1}, {1, 2, 1}, {1, 0, 3}, {1, 1, 0}, {1, 0, 9}};
    for (const auto& r : refused)
        EXPECT_FALSE(UPatientExamJson::DelExamByIndex(&m_Archive, r.patient, r.study, r.series))
            << r.patient << "," << r.study << "," << r.series;
    EXPECT_FALSE(UPatientExamJson::DelExamByIndex(nullptr, 1, 1, 1));
    EXPECT_EQ(Query("SELECT COUNT(*) FROM SeriesTable;"), "3\n");

    // Study 0 means that none is given, and the series alone is enough here. The call by IDs
    // refuses a series without its study.
    EXPECT_TRUE(UPatientExamJson::DelExamByIndex(&m_Archive, 1, 0, 2));
    EXPECT_TRUE(UPatientExamJson::DelExamByIndex(&m_Archive, 2, 3, 3));
    EXPECT_EQ(Query("SELECT TAG_SeriesUID FROM SeriesTable;"), "1.1.1\n");
    // Patient 2 went with its last exam, while patient 1 stays because series 1.1.1 is left.
    EXPECT_EQ(Query("SELECT TAG_PatientID FROM PatientTable;"), "P1\n");
}
} // namespace
