// Two filings of one image (one SOP Instance UID) at once, each with an
// archive connection of its own as two programs have: one is held between
// the copy of its file into the exam folder and its record, while another
// copy of the same image, whose frame is refused, is filed beside it. The
// failing one must not take the held one's files: afterwards the record
// says filed and the file, its thumbnail and its side files are all there,
// each as a filing of that image alone writes it.

#include "BoundedWait.h"
#include "BusinessFixtures.h"
#include "CaptureLogOutput.h"
#include "ScopedLargeBufPools.h"
#include "StoreSvcTestSupport.h"
#include "UArchiveToolForDcm.h"
#include "UExamFilesInfo.h"
#include "UPatientArchives.h"
#include "UStagedFiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace store_test;
namespace fx = business_fixtures;

namespace
{
constexpr const char* kSameImageSop = "1.2.826.0.1.3680043.10.543.7.1.1.1";
constexpr const char* kSameImageLogger = "velmora.StoreSvc";

// Keeps its filing inside one step (75: the file is in the exam folder, its
// record not yet stored) until it is let go.
class HeldAtStepNotify : public RecordingNotify
{
public:
    explicit HeldAtStepNotify(int step) : m_nStep(step) {}

    void OnProgress(int percent) override
    {
        RecordingNotify::OnProgress(percent);
        if (percent != m_nStep)
            return;
        std::unique_lock<std::mutex> lock(m_Lock);
        m_bHeld = true;
        m_Changed.notify_all();
        m_Changed.wait(lock, [this] { return m_bLetGo; });
    }

    void AwaitHeld()
    {
        std::unique_lock<std::mutex> lock(m_Lock);
        if (!m_Changed.wait_for(lock, synctest::kMustHappen, [this] { return m_bHeld; }))
        {
            std::fprintf(stderr, "FAILED: never happened: the filing reached its step %d\n", m_nStep);
            std::_Exit(1);
        }
    }

    void LetGo()
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_bLetGo = true;
        m_Changed.notify_all();
    }

private:
    const int m_nStep;
    std::mutex m_Lock;
    std::condition_variable m_Changed;
    bool m_bHeld = false;
    bool m_bLetGo = false;
};

// How a filing runs: in one go as an import does (SaveDcm), or staged and
// put in place before its record as a received file is (StageDcm,
// PutInPlace, CommitStaged).
enum class SameImageWay
{
    kSaved,
    kStaged,
};

struct SameImageCase
{
    const char* name;
    SameImageWay held;
    SameImageWay failing;
};

class SameImageFilingTest : public ::testing::Test
{
protected:
    std::string ExamFolder() const { return m_Folders.Db() + "/Patient1/Exam1"; }

    // A received copy of the fixture, the filing's own.
    std::string Received(const std::string& fixture)
    {
        const std::string path = m_Folders.Sources() + "/received" + std::to_string(++m_nReceived) + ".dcm";
        std::filesystem::copy_file(fx::Path(fixture), path);
        return path;
    }

    bool LogHas(const std::string& text)
    {
        for (const CapturedLine& line : m_Log.LinesOf(kSameImageLogger))
            if (line.text.find(text) != std::string::npos)
                return true;
        return false;
    }

    // The files of an image filed alone, with their bytes.
    std::vector<std::pair<std::string, std::string>> FiledAlone(const std::string& fixture)
    {
        const std::string db = m_Folders.Root() + "/alone";
        std::filesystem::create_directories(db);
        {
            UPatientArchives alone(db.c_str(), true, nullptr);
            EXPECT_TRUE(UArchiveToolForDcm::SaveDcm(nullptr, fx::Path(fixture).c_str(), nullptr, &alone));
        }
        return ExamFiles(db + "/Patient1/Exam1");
    }

    static std::vector<std::pair<std::string, std::string>> ExamFiles(const std::string& exam)
    {
        std::vector<std::pair<std::string, std::string>> files;
        for (const std::string& name : FilesBelow(exam))
            files.emplace_back(name, ReadWholeFile(exam + "/" + name));
        return files;
    }

    ScopedDicomLibrary m_Library;
    ScopedLargeBufPools m_Pools{16 * 1024 * 1024};
    ImportFolders m_Folders;
    ScopedCaptureLog m_Log;
    int m_nReceived = 0;
};

TEST_F(SameImageFilingTest, AFailingFilingLeavesTheFilesOfAFilingOfTheSameImageHeldBeforeItsRecord)
{
    const SameImageCase cases[] = {
        {"an import held, an import fails", SameImageWay::kSaved, SameImageWay::kSaved},
        {"an import held, a received copy fails", SameImageWay::kSaved, SameImageWay::kStaged},
        {"a received copy held, an import fails", SameImageWay::kStaged, SameImageWay::kSaved},
        {"a received copy held, a received copy fails", SameImageWay::kStaged, SameImageWay::kStaged},
    };
    const auto alone = FiledAlone("rgb.dcm");
    ASSERT_EQ(alone.size(), 4u);
    for (const SameImageCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        std::filesystem::remove_all(m_Folders.Db(), ec);
        std::filesystem::create_directories(m_Folders.Db());
        UPatientArchives heldArchive(m_Folders.Db().c_str(), true, nullptr);
        UPatientArchives failingArchive(m_Folders.Db().c_str(), true, nullptr);

        // The held filing, up to the moment between its copy and its record.
        HeldAtStepNotify held(75);
        std::thread saving;
        std::atomic<bool> savedHeld{false};
        UImageFilingLock::Claimant heldClaimant;
        auto heldStaged = std::make_unique<UStagedFiles>();
        UExamFilesInfo heldRecord;
        UPatientArchives* heldUsed = &heldArchive;
        if (c.held == SameImageWay::kSaved)
        {
            saving = std::thread([&] {
                savedHeld = UArchiveToolForDcm::SaveDcm(&held, fx::Path("rgb.dcm").c_str(), &heldRecord, &heldArchive);
            });
            held.AwaitHeld();
        }
        else
        {
            RecordingNotify notify;
            ASSERT_TRUE(UArchiveToolForDcm::StageDcm(&notify, Received("rgb.dcm").c_str(), heldRecord, heldUsed,
                                                     *heldStaged, heldClaimant));
            ASSERT_EQ(UStagedFiles::PutInPlace({heldStaged.get()}), std::vector<bool>{true});
        }

        // The failing copy, beside it: it ends, or waits for the held one.
        std::atomic<bool> failingDone{false};
        std::atomic<bool> failingFiled{false};
        const std::string twin = c.failing == SameImageWay::kSaved ? fx::Path("rgb_refused_twin.dcm")
                                                                     : Received("rgb_refused_twin.dcm");
        std::thread failing([&] {
            if (c.failing == SameImageWay::kSaved)
                failingFiled = UArchiveToolForDcm::SaveDcm(nullptr, twin.c_str(), nullptr, &failingArchive);
            else
            {
                UStagedFiles staged;
                UExamFilesInfo record;
                UPatientArchives* used = &failingArchive;
                RecordingNotify notify;
                UImageFilingLock::Claimant claimant;
                failingFiled = UArchiveToolForDcm::StageDcm(&notify, twin.c_str(), record, used, staged, claimant) &&
                               UStagedFiles::PutInPlace({&staged}) == std::vector<bool>{true} &&
                               UArchiveToolForDcm::CommitStaged(&notify, record, used, staged);
            }
            failingDone = true;
        });
        synctest::WaitUntil(
            [&] { return failingDone.load() || LogHas(std::string("waits for another filing of ") + kSameImageSop); },
            "the failing copy ended or waited for the held one");

        // The held filing records its image.
        bool heldFiled = false;
        if (c.held == SameImageWay::kSaved)
        {
            held.LetGo();
            saving.join();
            heldFiled = savedHeld;
        }
        else
        {
            RecordingNotify notify;
            heldFiled = UArchiveToolForDcm::CommitStaged(&notify, heldRecord, heldUsed, *heldStaged);
            // Its set lets go of the image.
            heldStaged.reset();
        }
        failing.join();

        EXPECT_TRUE(heldFiled);
        EXPECT_EQ(Sql(m_Folders.DbFile(), "SELECT TAG_FileName FROM ExamFilesTable;"),
                  std::string(kSameImageSop) + ".DCM\n");
        EXPECT_EQ(ExamFiles(ExamFolder()), alone);
        // The failing copy found the image filed once it could look.
        EXPECT_TRUE(failingFiled);
        EXPECT_EQ(FilesBelow(m_Folders.Db() + "/" + UImageFilingLock::kFolder), std::vector<std::string>{});
    }
}

// Filings of different images are not held up by each other: while one is
// held between its copy and its record, another image is filed to its end.
TEST_F(SameImageFilingTest, AFilingOfAnotherImageIsNotHeldUp)
{
    UPatientArchives heldArchive(m_Folders.Db().c_str(), true, nullptr);
    UPatientArchives otherArchive(m_Folders.Db().c_str(), true, nullptr);
    HeldAtStepNotify held(75);
    std::atomic<bool> heldFiled{false};
    std::thread saving(
        [&] { heldFiled = UArchiveToolForDcm::SaveDcm(&held, fx::Path("rgb.dcm").c_str(), nullptr, &heldArchive); });
    held.AwaitHeld();
    std::atomic<bool> otherDone{false};
    std::atomic<bool> otherFiled{false};
    std::thread other([&] {
        otherFiled = UArchiveToolForDcm::SaveDcm(nullptr, fx::Path("rgb_second.dcm").c_str(), nullptr, &otherArchive);
        otherDone = true;
    });
    synctest::WaitUntil([&] { return otherDone.load(); }, "the other image filed while the first is held");
    other.join();
    EXPECT_TRUE(otherFiled);
    EXPECT_EQ(Sql(m_Folders.DbFile(), "SELECT TAG_FileName FROM ExamFilesTable;"),
              "1.2.826.0.1.3680043.10.543.7.1.1.2.DCM\n");
    held.LetGo();
    saving.join();
    EXPECT_TRUE(heldFiled);
    EXPECT_FALSE(LogHas("waits for another filing"));
}
} // namespace

namespace
{
// Two imports at once of two files of one name from two folders (two
// images): each filing's temporary copy is its own. The first is held once
// its copy is read and its patient stored, the second copies its file and
// is held too, the first goes on and files its image: each image holds its
// own file's bytes, and no temporary copy is left.
TEST_F(SameImageFilingTest, TwoFilesOfOneNameFiledAtOnceKeepTheirOwnBytes)
{
    const std::string left = m_Folders.Sources() + "/left";
    const std::string right = m_Folders.Sources() + "/right";
    std::filesystem::create_directories(left);
    std::filesystem::create_directories(right);
    std::filesystem::copy_file(fx::Path("rgb.dcm"), left + "/IM0001");
    std::filesystem::copy_file(fx::Path("rgb_second.dcm"), right + "/IM0001");
    UPatientArchives firstArchive(m_Folders.Db().c_str(), true, nullptr);
    UPatientArchives secondArchive(m_Folders.Db().c_str(), true, nullptr);
    HeldAtStepNotify first(35);
    HeldAtStepNotify second(20);
    std::atomic<bool> firstFiled{false};
    std::atomic<bool> secondFiled{false};
    std::thread one([&] {
        firstFiled = UArchiveToolForDcm::SaveDcm(&first, (left + "/IM0001").c_str(), nullptr, &firstArchive);
    });
    first.AwaitHeld();
    std::thread other([&] {
        secondFiled = UArchiveToolForDcm::SaveDcm(&second, (right + "/IM0001").c_str(), nullptr, &secondArchive);
    });
    second.AwaitHeld();
    first.LetGo();
    one.join();
    second.LetGo();
    other.join();
    EXPECT_TRUE(firstFiled);
    EXPECT_TRUE(secondFiled);
    EXPECT_EQ(ReadWholeFile(ExamFolder() + "/1.2.826.0.1.3680043.10.543.7.1.1.1.DCM"), ReadWholeFile(fx::Path("rgb.dcm")));
    EXPECT_EQ(ReadWholeFile(ExamFolder() + "/1.2.826.0.1.3680043.10.543.7.1.1.2.DCM"),
              ReadWholeFile(fx::Path("rgb_second.dcm")));
    EXPECT_EQ(FilesBelow(m_Folders.Temp()), std::vector<std::string>{});
    EXPECT_EQ(ReadWholeFile(left + "/IM0001"), ReadWholeFile(fx::Path("rgb.dcm")));
    EXPECT_EQ(ReadWholeFile(right + "/IM0001"), ReadWholeFile(fx::Path("rgb_second.dcm")));
}
} // namespace
