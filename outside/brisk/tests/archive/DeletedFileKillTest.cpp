// Delete File cut off anywhere: the records of the deleted images and the
// files they name (the image and its folder of side files) go together. A
// killed deletion leaves, after the next open, either every image with its
// record or the deleted ones gone, record and files; never a file without
// its record or a record without its file. So also while another connection
// holds a read for longer than the rewrite after the deletion waits for the
// journal.

#include "ArchiveTestSupport.h"
#include "KilledChild.h"
#include "UDBSession.h"
#include "UPatientArchives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <poll.h>
#include <unistd.h>

namespace {

// One exam of five images, each a file with its folder of three side files;
// the deletion takes the images 1, 2 and 4.
class FileDeletionArchive {
public:
    FileDeletionArchive()
    {
        UPatientArchives archive(Folder().c_str(), true, nullptr);
        UPatientInfo info = MakePatientInfo("PAT-FK-5501", "1.2.999.5501", "1.2.999.5501.1", "Killfamily^Kate");
        EXPECT_TRUE(archive.SavePatientInfo(info, nullptr, nullptr));
        m_nSeries = info.m_SeriesInfo.m_nSeriesIndex;
        char exam[UPatientArchives::s_nExamPathBufferSize];
        EXPECT_TRUE(archive.GetExamFullPath(m_nSeries, exam, sizeof(exam)));
        m_strExam = exam;
        for (int image = 0; image < 5; ++image) {
            UExamFilesInfo file = MakeExamFile(m_nSeries, Uid(image));
            EXPECT_TRUE(archive.SaveExamFile(file));
            std::filesystem::create_directories(m_strExam + "/" + file.m_strFolderName);
            for (const char* side : {"0.jpg", "BasicInfo.txt", "DcmRegionPara.xml"})
                std::ofstream(m_strExam + "/" + file.m_strFolderName + "/" + side) << side;
            std::ofstream(m_strExam + "/" + file.m_strFileName) << "image";
        }
    }

    static std::string Uid(int image) { return "1.2.999.5501.1.77" + std::to_string(image); }
    static std::vector<int> Deleted() { return {1, 2, 4}; }
    std::vector<std::string> DeletedPaths() const
    {
        std::vector<std::string> paths;
        for (int image : Deleted())
            paths.push_back(m_strExam + "/" + Uid(image) + ".DCM");
        return paths;
    }
    std::string Folder() const { return m_Top.Path() + "/archive"; }
    std::string Db() const { return Folder() + "/PatientArchive.db"; }
    int Series() const { return m_nSeries; }
    // The images of the exam's folder by what is there: the UIDs with their
    // file ("f"), their folder of side files whole ("s") or both ("fs").
    std::string OnDisk() const
    {
        std::string listed;
        for (int image = 0; image < 5; ++image) {
            const std::string base = m_strExam + "/" + Uid(image);
            int sides = 0;
            std::error_code ec;
            for (auto it = std::filesystem::directory_iterator(base, ec);
                 !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
                ++sides;
            const std::string kinds = std::string(std::filesystem::exists(base + ".DCM") ? "f" : "") +
                                      (sides == 3 ? "s" : (sides > 0 ? "partial" : ""));
            if (!kinds.empty())
                listed += Uid(image) + ":" + kinds + "\n";
        }
        return listed;
    }
    // The images the records name, as OnDisk lists a whole image.
    std::string Recorded() const
    {
        std::string listed;
        const std::string names = Sql(Db(), "SELECT TAG_FolderName FROM ExamFilesTable ORDER BY TAG_FolderName;");
        std::string::size_type start = 0;
        for (std::string::size_type end; (end = names.find('\n', start)) != std::string::npos; start = end + 1)
            listed += names.substr(start, end - start) + ":fs\n";
        return listed;
    }
    // Every image, or those the deletion leaves.
    static std::string Whole(bool deleted)
    {
        std::string listed;
        const std::vector<int> gone = Deleted();
        for (int image = 0; image < 5; ++image)
            if (!deleted || std::find(gone.begin(), gone.end(), image) == gone.end())
                listed += Uid(image) + ":fs\n";
        return listed;
    }

private:
    TempFolder m_Top;
    int m_nSeries = 0;
    std::string m_strExam;
};

// Deletes the images in a child that is killed. The parent waits for the
// child's archive to be open (one byte) and, with `returned`, for the
// deletion to have returned; with `halt` above 0, for the child to stop
// after that many removed images instead. Then it spins `spin` rounds and
// kills. With `wait_ms` the child's rewrite waits that long for the journal;
// with `rewrite` the child's step goes on into the rewrite after the
// deletion (at once, as when the archive closes).
void KillFileDeletion(const FileDeletionArchive& fixture, int halt, bool returned, long spin, int wait_ms = 0,
                      bool rewrite = false)
{
    int halted[2];
    ASSERT_EQ(pipe(halted), 0);
    std::unique_ptr<UPatientArchives> archive;
    kill_test::RunAndKill(
        [&]() {
            archive = std::make_unique<UPatientArchives>(fixture.Folder().c_str(), false, nullptr);
            return archive->IsOpen() && (wait_ms == 0 || archive->SetBusyTimeoutForTesting(wait_ms));
        },
        [&]() {
            HaltingProgress progress(halted[1], halt);
            const bool deleted =
                archive->DeleteExamFile(fixture.Series(), fixture.DeletedPaths(), true, halt > 0 ? &progress : nullptr);
            if (deleted && rewrite)
                archive->FinishDeletions();
            return deleted;
        },
        returned ? 2 : 1, spin,
        [&]() {
            if (halt <= 0)
                return;
            pollfd ready{halted[0], POLLIN, 0};
            char step = 0;
            ASSERT_EQ(poll(&ready, 1, 20000), 1) << "the child did not reach image " << halt;
            ASSERT_EQ(read(halted[0], &step, 1), 1);
        });
    close(halted[0]);
    close(halted[1]);
}

// The identifiers of the deleted images that a file of the archive holds.
std::vector<std::string> DeletedUidsHeld(const FileDeletionArchive& fixture)
{
    const std::vector<lock_safe_reads::FileBytes> files = lock_safe_reads::FilesBelow(fixture.Folder());
    std::vector<std::string> held;
    for (int image : FileDeletionArchive::Deleted())
        for (const std::string& file : lock_safe_reads::Holding(files, FileDeletionArchive::Uid(image)))
            held.push_back(FileDeletionArchive::Uid(image) + " in " + file);
    return held;
}

// After the next open (and its rewrite): either nothing was deleted or the
// deletion is finished; the records and the disk agree image by image, and
// nothing is left pending. True when the deletion had committed.
bool ExpectWholeOrFinished(const FileDeletionArchive& fixture)
{
    UPatientArchives next(fixture.Folder().c_str(), false, nullptr);
    EXPECT_TRUE(next.IsOpen());
    EXPECT_TRUE(next.FinishDeletions());
    const std::string recorded = fixture.Recorded();
    EXPECT_EQ(fixture.OnDisk(), recorded) << "a file without its record, or a record without its file";
    const bool deleted = recorded == FileDeletionArchive::Whole(true);
    if (!deleted) {
        EXPECT_EQ(recorded, FileDeletionArchive::Whole(false));
    }
    EXPECT_EQ(Sql(fixture.Db(), "SELECT COUNT(*) FROM PendingRemovalTable;"), "0\n");
    EXPECT_EQ(Sql(fixture.Db(), "PRAGMA integrity_check;"), "ok\n");
    return deleted;
}

} // namespace

// Killed after each removed image: the records are gone, the images not yet
// removed are recorded as still to go, and the next open removes them.
TEST(DeletedFileKill, KilledAfterEachImageTheNextOpenFinishesTheDeletion)
{
    for (int halt = 1; halt <= 3; ++halt) {
        SCOPED_TRACE("halted after image " + std::to_string(halt));
        FileDeletionArchive fixture;
        KillFileDeletion(fixture, halt, false, 0);
        EXPECT_EQ(fixture.Recorded(), FileDeletionArchive::Whole(true));
        // The images still to go and the rewrite of the database file.
        EXPECT_EQ(Sql(fixture.Db(), "SELECT COUNT(*) FROM PendingRemovalTable WHERE TAG_FileName <> '';"),
                  std::to_string(3 - halt) + "\n");
        EXPECT_EQ(Sql(fixture.Db(), "SELECT COUNT(*) FROM PendingRemovalTable WHERE TAG_FileName = '';"), "1\n");
        EXPECT_TRUE(ExpectWholeOrFinished(fixture));
        EXPECT_EQ(DeletedUidsHeld(fixture), std::vector<std::string>{});
    }
}

// Another connection holds the write lock, so the deletion cannot have
// committed when it is killed: everything stays.
TEST(DeletedFileKill, KilledBeforeItsCommitItLeavesEveryImage)
{
    FileDeletionArchive fixture;
    UDBSession holder;
    ASSERT_TRUE(holder.OpenDatabase(fixture.Db().c_str()));
    ASSERT_TRUE(holder.StartImmediateTransaction());
    KillFileDeletion(fixture, 0, false, 2000000);
    ASSERT_TRUE(holder.RollBack());
    holder.CloseDatabase();
    EXPECT_FALSE(ExpectWholeOrFinished(fixture));
}

// Kills at points that move from before the commit to after the rewrite,
// alone and beside a connection that holds a read for longer than the
// rewrite waits for the journal (and from the deletion's return on, while
// the rewrite waits): after the next open, whole or finished, and once
// finished no file of the archive holds a deleted image's identifier.
TEST(DeletedFileKill, KilledAnywhereTheNextOpenFindsItWholeOrFinished)
{
    struct KillCase {
        const char* szName;
        bool bReader;
        bool bReturned;
        bool bRewrite;
    };
    const KillCase cases[] = {
        {"alone, from the start", false, false, false},
        {"alone, from the start into the rewrite", false, false, true},
        {"beside a reader, from the start", true, false, false},
        {"beside a reader, from the deletion's return", true, true, false},
    };
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> spins(0, 3000000);
    for (const KillCase& c : cases) {
        for (int round = 0; round < 8; ++round) {
            SCOPED_TRACE(std::string(c.szName) + ", round " + std::to_string(round));
            FileDeletionArchive fixture;
            UDBSession reader;
            if (c.bReader) {
                ASSERT_TRUE(reader.OpenDatabase(fixture.Db().c_str()));
                ASSERT_TRUE(reader.StartTransaction());
                ASSERT_TRUE(reader.ExecDML("SELECT COUNT(*) FROM ExamFilesTable;"));
            }
            KillFileDeletion(fixture, 0, c.bReturned, spins(random), c.bReader ? 50 : 0, c.bRewrite);
            if (c.bReturned) {
                // Whatever the rewrite got to, the images went with their records.
                EXPECT_EQ(fixture.OnDisk(), FileDeletionArchive::Whole(true));
                EXPECT_EQ(fixture.Recorded(), FileDeletionArchive::Whole(true));
            }
            if (c.bReader) {
                reader.CommitTransaction();
                reader.CloseDatabase();
            }
            const bool deleted = ExpectWholeOrFinished(fixture);
            EXPECT_TRUE(deleted || !c.bReturned);
            if (deleted) {
                EXPECT_EQ(DeletedUidsHeld(fixture), std::vector<std::string>{});
            }
        }
    }
}
