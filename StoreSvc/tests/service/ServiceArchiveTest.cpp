// The host's own exams through the C functions: a patient and an exam made
// from JSON, the answer in the library's one result buffer, files corrected
// to that exam, asked about, imported into it, and the exam deleted again.

#include "StoreSvcHostFixture.h"

#include <regex>

using namespace storesvc_host;

namespace
{
class ServiceArchiveTest : public StoreSvcHostTest
{
protected:
    // A member of the answer JSON: a string's text or a number's digits.
    static std::string Member(const std::string& json, const std::string& name)
    {
        std::smatch match;
        const std::regex pattern("\"" + name + "\": *\"?([^\",\\n]*)\"?");
        return std::regex_search(json, match, pattern) ? match[1].str() : std::string("(absent)");
    }

    // "ret createexam" answers "<slot> <text>"; the slot numbers the pointer.
    static std::pair<std::string, std::string> Answer(const HostLine& line)
    {
        const auto blank = line.rest.find(' ');
        return {line.rest.substr(0, blank), Unescape(line.rest.substr(blank + 1))};
    }
};
} // namespace

TEST_F(ServiceArchiveTest, AHostsExamFromCreationToImportAndDeletion)
{
    ASSERT_TRUE(MakeDicoms({Image("c1.dcm", "OLD", "1.7.1", "1.7.1.1", "1.7.1.1.1"),
                            Image("c2.dcm", "P100", "1.7.2", "1.7.2.1", "1.7.2.1.1"),
                            Image("c3.dcm", "OLD", "1.7.1", "1.7.1.1", "1.7.1.1.3")}));
    ASSERT_TRUE(StartHost());
    ASSERT_TRUE(StartService());
    host->Call("notify");

    const std::string patient = R"({"PatientInfo":{"PatientId":"P100","PatientName":"Wang^Li","Gender":"1"}})";
    const std::string patientIndex = host->Call("createpatient " + patient).rest;
    EXPECT_GT(std::stoi(patientIndex), 0);
    // The id is taken now.
    EXPECT_EQ(host->Call("createpatient " + patient).rest, "0");

    const std::string exam = R"({"PatientInfo":{"PatientId":"P100"},"StudyInfo":{"Height":170},"SeriesInfo":{}})";
    const auto [slot1, first] = Answer(host->Call("createexam " + exam));
    ASSERT_NE(slot1, "-1");
    EXPECT_EQ(Member(first, "PatientId"), "P100");
    EXPECT_EQ(Member(first, "PatientIndex"), patientIndex);
    const std::string study = Member(first, "StudyId");
    const std::string series = Member(first, "SeriesId");
    EXPECT_EQ(Sql("SELECT TAG_StudyUID FROM StudyTable WHERE TAG_StudyIndex = " + Member(first, "StudyIndex") + ";"),
              study + "\n");

    // A second exam: the same buffer now holds its answer.
    const auto [slot2, second] = Answer(host->Call("createexam " + exam));
    EXPECT_EQ(slot2, slot1);
    EXPECT_NE(Member(second, "SeriesId"), series);
    EXPECT_EQ(Unescape(host->Call("peek " + slot1).rest), second);
    // The first exam again: refused, and the buffer is cleared.
    const std::string again = R"({"PatientInfo":{"PatientId":"P100"},"StudyInfo":{"StudyId":")" + study +
                              R"("},"SeriesInfo":{"SeriesId":")" + series + R"("}})";
    EXPECT_EQ(host->Call("createexam " + again).rest, "-1 (null)");
    EXPECT_EQ(host->Call("peek " + slot1).rest, "");

    // The files get the first exam's identity on the caller's thread; the
    // one already carrying the patient id is left as it was.
    const std::string list = files + "/c1.dcm;" + files + "/c2.dcm;" + files + "/c3.dcm";
    const std::string unchanged = dicom_service_test::ReadFile(files + "/c2.dcm");
    EXPECT_EQ(host->Call("correct " + list + "\tP100\t" + study + "\t" + series).rest, "0");
    const auto perFile = host->Select("cb", "perfile");
    ASSERT_EQ(perFile.size(), 3u);
    EXPECT_EQ(CallbackArgs("perfile"), (std::vector<std::string>{"1", "0", "1"}));
    for (const auto& line : perFile)
        EXPECT_EQ(line.tid, HostThread());
    EXPECT_EQ(dicom_service_test::ReadFile(files + "/c2.dcm"), unchanged);

    // Asked about on a thread made for the query.
    host->Call("query " + files + "/c1.dcm;" + files + "/c3.dcm");
    ASSERT_TRUE(host->WaitForCount("cb", "result", 1));
    const HostLine result = host->Select("cb", "result")[0];
    EXPECT_EQ(result.thread, "UQueryDcmFilesI");
    EXPECT_NE(result.tid, HostThread());
    const std::string json = Unescape(result.rest);
    for (const char* file : {"c1.dcm", "c3.dcm"})
        EXPECT_NE(json.find("\"file_name\": \"" + files + "/" + file + "\""), std::string::npos) << json;
    EXPECT_EQ(Member(json, "patient_id"), "P100");
    EXPECT_EQ(Member(json, "study_id"), study);
    EXPECT_EQ(Member(json, "series_id"), series);

    // Imported, they land in the exam made for them.
    host->Call("importfiles " + files + "/c1.dcm;" + files + "/c3.dcm");
    ASSERT_TRUE(host->WaitForCount("cb", "done", 1));
    const auto added = CallbackArgs("added");
    ASSERT_EQ(added.size(), 2u);
    for (const auto& args : added)
    {
        std::istringstream in(args);
        int file = 0, patientOf = 0, studyOf = 0, seriesOf = 0;
        in >> file >> patientOf >> studyOf >> seriesOf;
        EXPECT_EQ(std::to_string(patientOf), patientIndex);
        EXPECT_EQ(std::to_string(studyOf), Member(first, "StudyIndex"));
        EXPECT_EQ(std::to_string(seriesOf), Member(first, "SeriesIndex"));
    }

    // Deleting by index needs a patient; by id, everything of the patient.
    EXPECT_EQ(host->Call("delbyindex 0 5 7").rest, "0");
    EXPECT_EQ(host->Call("delbyid P100\t\t" + series).rest, "0");
    EXPECT_EQ(host->Call("delbyid P100\t(null)\t(null)").rest, "1");
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM PatientTable WHERE TAG_PatientID = 'P100';"), "0\n");
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM ExamFilesTable;"), "0\n");
    EXPECT_EQ(host->Call("stop").rest, "1");
}

TEST_F(ServiceArchiveTest, QueriesAnswerOnTheirOwnThreadsAndNullCallbacksDiscard)
{
    ASSERT_TRUE(MakeDicoms({Image("q.dcm", "PQ", "1.6.1", "1.6.1.1", "1.6.1.1.1")}));
    dicom_service_test::WriteFile(files + "/not.dcm", "not DICOM");
    ASSERT_TRUE(StartHost());
    ASSERT_TRUE(StartService());
    host->Call("query-null " + files + "/q.dcm");
    host->Call("query " + files + "/q.dcm;" + files + "/not.dcm");
    host->Call("query ");
    ASSERT_TRUE(host->WaitForCount("cb", "result", 2));
    const auto results = host->Select("cb", "result");
    EXPECT_NE(results[0].tid, results[1].tid);
    for (const auto& result : results)
    {
        EXPECT_EQ(result.thread, "UQueryDcmFilesI");
        EXPECT_NE(result.tid, HostThread());
    }
    std::vector<std::string> answers = {Unescape(results[0].rest), Unescape(results[1].rest)};
    // The answers come in either order: the empty list first.
    if (answers[0].find("file_name") != std::string::npos)
        std::swap(answers[0], answers[1]);
    // The empty request has an empty list; the other lists only the readable file.
    EXPECT_EQ(answers[0].find("file_name"), std::string::npos) << answers[0];
    EXPECT_EQ(Member(answers[1], "file_name"), files + "/q.dcm") << answers[1];
    EXPECT_EQ(answers[1].find("not.dcm"), std::string::npos);
}
