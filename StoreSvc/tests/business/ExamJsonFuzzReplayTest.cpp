#include "ExamJsonFuzz.h"
#include "FuzzReplay.h"
#include "StoreSvcTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace
{
// The seeds of the JSON request fuzz target, through the target's own code:
// those that describe an exam make one, and every patient and exam made is
// gone again afterwards.
TEST(ExamJsonFuzzReplay, SeedsRunAndLeaveAnEmptyArchive)
{
    ScopedTempDir folder;
    UPatientArchives archive(folder.Path().c_str(), true, nullptr);
    ASSERT_TRUE(archive.IsOpen());
    const std::set<std::string> makeExams = {"full_exam.json", "generated_uids.json", "bom_and_escapes.json"};
    // The module keeps no test data folder, through which the usual corpus
    // path leads: the corpus is found beside the tests instead.
    const std::string corpus =
        (std::filesystem::path(TEST_DATA_DIR).parent_path().parent_path() / "fuzz/corpus/ExamJsonFuzz").string();
    const std::vector<std::string> inputs = fuzz_replay::InputsIn({corpus});
    ASSERT_GE(inputs.size(), 7u);
    for (const std::string& input : inputs)
    {
        const std::string bytes = fuzz_replay::Bytes(input);
        const std::string name = std::filesystem::path(input).filename().string();
        EXPECT_EQ(exam_json_fuzz::RunOne(archive, fuzz_replay::Data(bytes), bytes.size()), makeExams.count(name) == 1)
            << name;
    }
    EXPECT_EQ(store_test::Sql(archive.GetDBFilePath(),
                              "SELECT (SELECT COUNT(*) FROM PatientTable) + (SELECT COUNT(*) FROM StudyTable) + "
                              "(SELECT COUNT(*) FROM SeriesTable);"),
              "0\n");
}
} // namespace
