// A filing whose reads the machine refuses (EIO from the disk) is refused
// for now only: the load step's line names the call and the system's words
// ("fail to load <path>: pread: Input/output error"), the frame read of the
// thumbnail says its first frame could not be read now, the filing notes
// the machine's refusal (a received file then waits and is filed on the
// back-off), and nothing of the image stays; the same file filed once reads
// work is filed. Each read of the filing fails in turn, as the C library
// makes it fail (FailingCalls.h), in this thread only.

#include "CaptureLogOutput.h"
#include "DicomFixture.h"
#include "FailingCalls.h"
#include "ScopedLargeBufPools.h"
#include "StoreSvcTestSupport.h"
#include "UArchiveToolForDcm.h"
#include "UArchiveToolLog.h"
#include "UExamFilesInfo.h"
#include "UPatientArchives.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
const struct ReRun
{
    ReRun() { failing_calls::ReRunUnderTheWrappers(); }
} g_ReRun;

constexpr const char* kLogger = "velmora.StoreSvc";
constexpr const char* kPread = "posix/io/rw/pread";

class FilingReadFailureTest : public ::testing::Test
{
protected:
    FilingReadFailureTest() : m_Archive(m_Folders.Db().c_str(), true, nullptr) {}

    void SetUp() override { ASSERT_TRUE(failing_calls::Loaded()) << "libfiu's POSIX wrappers are not loaded"; }

    std::string Lines()
    {
        std::string all;
        for (const CapturedLine& line : m_Log.LinesOf(kLogger))
            all += line.text + "\n";
        return all;
    }

    std::string Query(const std::string& sql) { return store_test::Sql(m_Folders.DbFile(), sql); }

    ScopedDicomLibrary m_Library;
    ScopedLargeBufPools m_Pools{16 * 1024 * 1024};
    ImportFolders m_Folders;
    UPatientArchives m_Archive;
    ScopedCaptureLog m_Log;
};

TEST_F(FilingReadFailureTest, EachReadOfTheFilingFailingInTurnIsTheMachinesAndTheFileIsFiledOnceReadsWork)
{
    struct Object
    {
        const char* name;
        std::vector<std::string> options;
    };
    const std::vector<Object> objects = {
        {"native", {}},
        {"jpeg", {"--compress", "jpeg-baseline"}},
    };
    std::vector<dicom_fixture::Spec> specs;
    for (std::size_t i = 0; i < objects.size(); ++i)
    {
        std::vector<std::string> options = {"--rows", "128", "--columns", "128", "--pattern", "random", "--sop-uid",
                                            "1.2.3.601." + std::to_string(i + 1)};
        options.insert(options.end(), objects[i].options.begin(), objects[i].options.end());
        specs.push_back({m_Folders.Sources() + "/" + objects[i].name + ".dcm", options});
    }
    ASSERT_TRUE(dicom_fixture::MakeAll(specs));
    for (std::size_t i = 0; i < objects.size(); ++i)
    {
        SCOPED_TRACE(objects[i].name);
        const std::string source = specs[i].path;
        const std::string temp = m_Folders.Temp() + "/" + objects[i].name + ".dcm";
        int loadFailures = 0;
        for (int pass = 0;; ++pass)
        {
            SCOPED_TRACE("reads passed: " + std::to_string(pass));
            ASSERT_LT(pass, 200) << "the filing reads without end";
            const std::size_t linesBefore = m_Log.LinesOf(kLogger).size();
            UArchiveToolLog::Recorder recorder;
            UExamFilesInfo record;
            bool filed = false;
            int failed = 0;
            {
                failing_calls::FailingCall reads(kPread, EIO, pass);
                filed = UArchiveToolForDcm::SaveDcm(nullptr, source.c_str(), &record, &m_Archive);
                failed = reads.Failed();
            }
            if (failed == 0)
            {
                EXPECT_TRUE(filed) << Lines();
                EXPECT_EQ(Query("SELECT COUNT(*) FROM ExamFilesTable WHERE TAG_FolderName = '1.2.3.601." +
                                std::to_string(i + 1) + "';"),
                          "1\n");
                break;
            }
            ASSERT_FALSE(filed) << "filed though " << failed << " reads failed";
            // Never the file's fault: the machine's, and tried again later.
            EXPECT_TRUE(recorder.ShortOfResources()) << recorder.Text();
            const std::vector<CapturedLine> lines = m_Log.LinesOf(kLogger);
            for (std::size_t k = linesBefore; k < lines.size(); ++k)
            {
                if (lines[k].text.find("fail to load") == std::string::npos)
                    continue;
                ++loadFailures;
                // The temporary copy is the file's name, with "~" and six
                // letters or digits where that name is taken.
                EXPECT_THAT(lines[k].text,
                            ::testing::MatchesRegex("StoreSvc-UArchiveToolForDcm::SaveDcm, fail to load " + temp +
                                                    "(~[A-Za-z0-9]{6})?: pread: Input/output error"));
            }
            EXPECT_EQ(Query("SELECT COUNT(*) FROM ExamFilesTable WHERE TAG_FolderName = '1.2.3.601." +
                            std::to_string(i + 1) + "';"),
                      "0\n")
                << Lines();
        }
        // The walk's, the meta information's and the toolkit's reads at
        // least.
        EXPECT_GE(loadFailures, 3) << Lines();
    }
}
} // namespace
