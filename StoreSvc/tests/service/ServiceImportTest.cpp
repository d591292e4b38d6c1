// Import through the C functions: by task and in one call, the overall
// percentages the host sees, the threads of the callbacks, and the indexes
// of the local-database callback against the archive as sqlite3 reads it.

#include "StoreSvcHostFixture.h"

#include <set>
#include <sstream>

using namespace storesvc_host;

namespace
{
std::vector<std::string> Texts(const std::vector<int>& values)
{
    std::vector<std::string> texts;
    for (int value : values)
        texts.push_back(std::to_string(value));
    return texts;
}

// The overall percentages of tasks of two and of three new files.
const std::vector<int> kTwoFiles = {5, 10, 18, 25, 28, 30, 38, 45, 45, 50, 55, 60, 68, 75, 78, 80, 88, 95, 95, 100};
const std::vector<int> kThreeFiles = {3,  7,  12, 17, 18, 20, 25, 30, 30, 33, 37, 40, 45, 50, 52,
                                      53, 58, 63, 63, 67, 70, 73, 78, 83, 85, 87, 92, 97, 97, 100};

class ServiceImportTest : public StoreSvcHostTest
{
protected:
    void SetUp() override
    {
        StoreSvcHostTest::SetUp();
        std::vector<std::vector<std::string>> images;
        for (int i = 1; i <= 5; ++i)
            images.push_back(Image("f" + std::to_string(i) + ".dcm", i <= 3 ? "P1" : "P2", i <= 3 ? "1.9.1" : "1.9.2",
                                   i <= 3 ? "1.9.1.1" : "1.9.2.1", "1.9.0." + std::to_string(i)));
        ASSERT_TRUE(MakeDicoms(images));
        ASSERT_TRUE(StartHost());
        ASSERT_TRUE(StartService());
        host->Call("notify");
    }

    std::string File(int i) { return files + "/f" + std::to_string(i) + ".dcm"; }

    // Every callback of the import came on the one import worker thread.
    void ExpectOnTheWorker()
    {
        std::set<long> tids;
        for (const char* name : {"progress", "done", "added"})
            for (const auto& line : host->Select("cb", name))
            {
                tids.insert(line.tid);
                EXPECT_EQ(line.thread, "UPatientArchive") << line.text;
            }
        EXPECT_EQ(tids.size(), 1u);
        EXPECT_EQ(tids.count(HostThread()), 0u);
        EXPECT_EQ(tids.count(host->Select("cb", "start").front().tid), 0u);
    }
};
} // namespace

TEST_F(ServiceImportTest, ByTaskReportsTheTasksPercentagesAndFiledIndexes)
{
    EXPECT_EQ(host->Call("newtask").rest, "0");
    EXPECT_EQ(host->Call("add " + File(1)).rest, "1");
    EXPECT_EQ(host->Call("add " + File(4)).rest, "1");
    EXPECT_EQ(host->Call("import").rest, "0");
    // The task is closed: a path added now is not imported.
    EXPECT_EQ(host->Call("add " + File(5)).rest, "0");
    ASSERT_TRUE(host->WaitForCount("cb", "done", 1));
    EXPECT_EQ(CallbackArgs("progress"), Texts(kTwoFiles));
    EXPECT_EQ(CallbackArgs("done"), std::vector<std::string>{"0"});
    const auto added = CallbackArgs("added");
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(AsSqlRow(added[0]), FiledIndexes("1.9.0.1"));
    EXPECT_EQ(AsSqlRow(added[1]), FiledIndexes("1.9.0.4"));
    EXPECT_EQ(FiledIndexes("1.9.0.5"), "");
    ExpectOnTheWorker();
    // A new task takes paths again.
    EXPECT_EQ(host->Call("newtask").rest, "0");
    EXPECT_EQ(host->Call("add " + File(5)).rest, "1");
}

TEST_F(ServiceImportTest, InOneCallReportsTheTasksPercentagesAndFiledIndexes)
{
    // An empty list is a task of no files: no callback follows.
    host->Call("importfiles ");
    host->Call("importfiles " + File(1) + ";" + File(2) + ";" + File(5));
    ASSERT_TRUE(host->WaitForCount("cb", "done", 1));
    EXPECT_EQ(CallbackArgs("progress"), Texts(kThreeFiles));
    EXPECT_EQ(CallbackArgs("done"), std::vector<std::string>{"0"});
    const auto added = CallbackArgs("added");
    ASSERT_EQ(added.size(), 3u);
    EXPECT_EQ(AsSqlRow(added[0]), FiledIndexes("1.9.0.1"));
    EXPECT_EQ(AsSqlRow(added[1]), FiledIndexes("1.9.0.2"));
    EXPECT_EQ(AsSqlRow(added[2]), FiledIndexes("1.9.0.5"));
    // Files 1 and 2 share their patient, study and series; file 5 has others.
    const auto index = [](const std::string& args, int field) {
        std::istringstream in(args);
        int value = 0;
        for (int i = 0; i <= field; ++i)
            in >> value;
        return value;
    };
    for (int field = 1; field <= 3; ++field)
    {
        EXPECT_EQ(index(added[0], field), index(added[1], field));
        EXPECT_NE(index(added[0], field), index(added[2], field));
    }
    ExpectOnTheWorker();
    EXPECT_EQ(host->Call("stop").rest, "1");
}

TEST_F(ServiceImportTest, AFileThatFailsStillEndsTheTaskAndIsNotReportedFiled)
{
    dicom_service_test::WriteFile(files + "/not.dcm", "not a DICOM file");
    host->Call("importfiles " + files + "/not.dcm;" + File(3));
    ASSERT_TRUE(host->WaitForCount("cb", "done", 1));
    // The failed file reached only its first step and adds nothing to the
    // task: the second file's own steps count from 0 and end at half.
    EXPECT_EQ(CallbackArgs("progress"), Texts({5, 5, 10, 18, 25, 28, 30, 38, 45, 45, 50}));
    EXPECT_EQ(CallbackArgs("done"), std::vector<std::string>{"0"});
    EXPECT_EQ(CallbackArgs("added").size(), 1u);
    EXPECT_EQ(AsSqlRow(CallbackArgs("added")[0]), FiledIndexes("1.9.0.3"));
}
