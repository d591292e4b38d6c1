#include <gtest/gtest.h>

#include "ChildrenTogether.h"
#include "FileTestSupport.h"
#include "KilledChild.h"
#include "UBasicInfoLock.h"
#include "UFileInfoPair.h"
#include "UPatientArchiveInfo.h"
#include "UPatientAttributeDef.h"
#include "UResultClaim.h"
#include "UVelmoraPathTool.h"

#include <QSettings>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(ExamFileNames, CompanionFilesHaveTheirFixedNames)
{
    UPatientArchiveInfo* names = UPatientArchiveInfo::GetInstance();
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names, UPatientArchiveInfo::GetInstance());
    EXPECT_EQ(names->GetExamFileNameForDcmBasicInfo(), "BasicInfo.txt");
    EXPECT_EQ(names->GetExamFileNameForDcmRegionPara(), "DcmRegionPara.xml");
    EXPECT_EQ(names->GetExamFileNameForThumbnail(), "0.jpg");
}

TEST(ExamFileNames, ThumbnailOfAFileOfUnknownKindIsABitmap)
{
    struct Case {
        UPatientAttributeDef::Labels labels;
        const char* expected;
    };
    const Case cases[] = {
        {0, "0.jpg"},
        {UPatientAttributeDef::Vave, "0.jpg"},
        {UPatientAttributeDef::Unknown, "0.bmp"},
        {UPatientAttributeDef::Unknown | UPatientAttributeDef::PA, "0.bmp"},
    };
    for (const Case& c : cases) {
        UFileInfoPair file;
        file.m_nLabels = c.labels;
        EXPECT_EQ(UPatientArchiveInfo::GetInstance()->GetExamFileThumbnailName(file), c.expected) << c.labels;
    }
}

TEST(VelmoraPathTool, FolderPartOfAPathEndsBeforeTheLastBackslash)
{
    struct Case {
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"C:\\exam\\img.dcm", "C:\\exam"},
        {"img.dcm", "img.dcm"},
        {"\\img.dcm", ""},
        {"C:\\exam\\", "C:\\exam"},
        // Slashes do not separate folders here.
        {"/data/exam/img.dcm", "/data/exam/img.dcm"},
        {"C:\\a/b\\c", "C:\\a/b"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UVelmoraPathTool::getAddtionalPath(c.path), c.expected) << c.path;
}

TEST(VelmoraPathTool, TemporaryFrameFileLiesNextToTheFile)
{
    struct Case {
        const char* path;
        int index;
        const char* expected;
    };
    const Case cases[] = {
        {"C:\\exam\\img.dcm", -1, "C:\\exam\\end.tmp"},
        {"C:\\exam\\img.dcm", -100, "C:\\exam\\end.tmp"},
        {"C:\\exam\\img.dcm", 7, "C:\\exam\\7.tmp"},
        {"C:\\exam\\img.dcm", 0, "C:\\exam\\0.tmp"},
        {"C:\\exam\\img.dcm", 12, "C:\\exam\\12.tmp"},
        {"img.dcm", 3, "img.dcm\\3.tmp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UVelmoraPathTool::getImageTempFile(c.path, c.index), c.expected) << c.path << " " << c.index;
}

TEST(VelmoraPathTool, FolderSizeCountsVisibleFilesOfEverySubFolder)
{
    ScopedTempDir dir;
    WriteWholeFile(dir / "ten.bin", std::string(10, 'x'));
    std::filesystem::create_directories(dir / "sub/deeper");
    WriteWholeFile(dir / "sub/five.bin", std::string(5, 'y'));
    WriteWholeFile(dir / "sub/deeper/three.bin", std::string(3, 'z'));
    // Hidden entries are not listed, nor is what lies below them.
    WriteWholeFile(dir / ".hidden", std::string(1000, 'h'));
    std::filesystem::create_directories(dir / ".cache");
    WriteWholeFile(dir / ".cache/big.bin", std::string(2000, 'c'));

    EXPECT_EQ(UVelmoraPathTool::getDirSize(dir.Path().c_str()), 18u);
    EXPECT_EQ(UVelmoraPathTool::getDirSize((dir / "sub").c_str()), 8u);
}

TEST(VelmoraPathTool, FolderSizeOfNothingIsZero)
{
    ScopedTempDir dir;
    EXPECT_EQ(UVelmoraPathTool::getDirSize(dir.Path().c_str()), 0u);
    EXPECT_EQ(UVelmoraPathTool::getDirSize((dir / "missing").c_str()), 0u);
    EXPECT_EQ(UVelmoraPathTool::getDirSize(nullptr), 0u);
}

TEST(VelmoraPathTool, FolderSizeTakesUtf8NamesAndNeverFollowsALinkBackUp)
{
    ScopedTempDir dir;
    // "Bericht" with an umlaut and a Chinese folder name, as UTF-8.
    const std::string folder = dir / "B\xC3\xBC" "cher";
    std::filesystem::create_directories(folder + "/\xE5\xBC\xA0");
    WriteWholeFile(folder + "/\xE5\xBC\xA0/a.bin", std::string(7, 'a'));
    // A link to the folder itself would make the walk endless.
    ASSERT_EQ(::symlink(folder.c_str(), (folder + "/loop").c_str()), 0);

    EXPECT_EQ(UVelmoraPathTool::getDirSize(folder.c_str()), 7u);
}

} // namespace

namespace {

// Where the result marker lies: in the file name only, whatever the folders
// above are named.
TEST(ResultNames, TheMarkerIsLookedForInTheFileNameOnly)
{
    struct Case {
        const char* path;
        std::string::size_type at;
    };
    const Case cases[] = {
        {"/e/IMG01-RESULT_3.SRCER", 8},
        {"/e/Trial-RESULT_2024/IMG01.DCM", std::string::npos},
        {"/e/Trial-RESULT_2024/IMG01-RESULT_3.CER", 26},
        {"/e/IMG-RESULT_1-RESULT_2.bmp", 6},
        {"D:\\Trial-RESULT_2024\\IMG01.DCM", std::string::npos},
        {"D:\\Trial-RESULT_2024\\IMG01-RESULT_2.jpg", 26},
        {"IMG01-RESULT_1", 5},
        {"/e/IMG01-result_1.CER", std::string::npos},
        {"/e/Trial-RESULT_2024/", std::string::npos},
        {"", std::string::npos},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UPatientArchiveInfo::FindResultMarker(c.path), c.at) << c.path;
}

// The super-resolution program's folder of a loop's unpacked files, which
// the launcher removes with the loop: the file name, then the 64-bit FNV-1a
// of the whole path in 16 hex digits (offset basis 0xcbf29ce484222325, prime
// 0x100000001b3; "a" hashes to af63dc4c8601ec8c).
TEST(ResultNames, TheUnpackedFolderOfALoopIsNamedByItsPath)
{
    EXPECT_EQ(UPatientArchiveInfo::GetSRVaveTempFolderStem("a"), "a_af63dc4c8601ec8c");
    const std::string first = UPatientArchiveInfo::GetSRVaveTempFolderStem("/e/a/IMG01.DCM");
    const std::string second = UPatientArchiveInfo::GetSRVaveTempFolderStem("/e/b/IMG01.DCM");
    EXPECT_EQ(first.rfind("IMG01.DCM_", 0), 0u);
    EXPECT_EQ(first.size(), std::string("IMG01.DCM_").size() + 16);
    EXPECT_NE(first, second);
}

// Many saves claiming a number at once, as threads of one process or
// programs do: each gets a number of its own, and its folder, owner-only;
// numbers something holds already are passed over.
TEST(ResultNames, EachClaimTakesANumberOfItsOwn)
{
    const ScopedUmask mask(022);
    ScopedTempDir dir;
    const std::string stem = dir / "IMG01";
    std::filesystem::create_directories(stem + "-RESULT_3");
    WriteWholeFile(stem + "-RESULT_4.SRCER", "kept");
    constexpr int kClaims = 24;
    std::vector<int> numbers(kClaims, 0);
    // Each save holds its claim until all have claimed.
    std::vector<UResultClaim> claims(kClaims);
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kClaims; ++t)
        threads.emplace_back([&, t] {
            ready.fetch_add(1);
            while (ready.load() < kClaims)
                std::this_thread::yield();
            numbers[size_t(t)] =
                UPatientArchiveInfo::GetInstance()->ClaimResultFolder(stem, ".SRCER", 2, nullptr, claims[size_t(t)]);
        });
    for (std::thread& thread : threads)
        thread.join();
    std::set<int> distinct(numbers.begin(), numbers.end());
    EXPECT_EQ(distinct.size(), size_t(kClaims));
    EXPECT_EQ(distinct.count(0), 0u);
    EXPECT_EQ(distinct.count(1), 0u);
    EXPECT_EQ(distinct.count(3), 0u);
    EXPECT_EQ(distinct.count(4), 0u);
    EXPECT_EQ(*distinct.rbegin(), kClaims + 3);
    for (int n : distinct)
        EXPECT_EQ(ModeOf(stem + "-RESULT_" + std::to_string(n)), "0700") << n;
    EXPECT_EQ(ReadWholeFile(stem + "-RESULT_4.SRCER"), "kept");
    for (int t = 0; t < kClaims; ++t) {
        EXPECT_EQ(claims[size_t(t)].Number(), numbers[size_t(t)]);
        EXPECT_TRUE(claims[size_t(t)].Complete());
    }

    // A folder that cannot be made claims nothing.
    UResultClaim none;
    EXPECT_EQ(UPatientArchiveInfo::GetInstance()->ClaimResultFolder(dir / "missing/IMG01", ".SRCER", 1, nullptr, none),
              0);
    EXPECT_FALSE(none.IsHeld());
}

// A save cut off right after its claim, in another process, with part of
// its copy and of its result file written: while it runs its number is
// never taken (the next one is); once it is gone its number is taken again
// by the next claim, and what it had written goes first. A finished result
// keeps its number. For both programs' result files.
TEST(ResultNames, AClaimCutOffIsTakenAgainAndALiveOneNever)
{
    for (const char* extension : {".SRCER", ".CER"}) {
        SCOPED_TRACE(extension);
        ScopedTempDir dir;
        const std::string stem = dir / "IMG01";
        const std::string first = stem + "-RESULT_1";
        UPatientArchiveInfo* names = UPatientArchiveInfo::GetInstance();
        UResultClaim cut;
        kill_test::RunAndKill(
            nullptr,
            [&] {
                if (names->ClaimResultFolder(stem, extension, 1, nullptr, cut) != 1)
                    return false;
                WriteWholeFile(first + "/BasicInfo.txt", "[SaveInfo]\nSaveIn");
                WriteWholeFile(first + extension, "<?xml version=");
                return true;
            },
            2, 0,
            [&] {
                // The claiming process runs and holds its claim.
                EXPECT_EQ(UResultClaim::Look(first), UResultClaim::State::Live);
                EXPECT_EQ(names->GetFreeResultIndex(stem, extension, 1, nullptr), 2);
                UResultClaim beside;
                EXPECT_EQ(names->ClaimResultFolder(stem, extension, 1, nullptr, beside), 2);
                EXPECT_TRUE(beside.Complete());
                EXPECT_EQ(ReadWholeFile(first + extension), "<?xml version=");
            });
        EXPECT_FALSE(cut.IsHeld());
        EXPECT_EQ(UResultClaim::Look(first), UResultClaim::State::Abandoned);
        EXPECT_EQ(UResultClaim::Look(stem + "-RESULT_2"), UResultClaim::State::None);
        EXPECT_EQ(names->GetFreeResultIndex(stem, extension, 1, nullptr), 1);

        UResultClaim again;
        ASSERT_EQ(names->ClaimResultFolder(stem, extension, 1, nullptr, again), 1);
        EXPECT_EQ(again.Number(), 1);
        EXPECT_TRUE(std::filesystem::is_directory(first));
        EXPECT_TRUE(std::filesystem::is_empty(first));
        EXPECT_EQ(ModeOf(first), "0700");
        EXPECT_FALSE(std::filesystem::exists(first + extension));
        EXPECT_EQ(UResultClaim::Look(first), UResultClaim::State::Live);
        EXPECT_TRUE(again.Complete());
        EXPECT_FALSE(std::filesystem::exists(first + UResultClaim::s_szClaimExtension));
        EXPECT_EQ(UResultClaim::Look(first), UResultClaim::State::None);

        // Both results are whole now: neither number is given out again.
        UResultClaim next;
        EXPECT_EQ(names->ClaimResultFolder(stem, extension, 1, nullptr, next), 3);
        EXPECT_TRUE(next.Complete());
        EXPECT_TRUE(std::filesystem::is_directory(first));
    }
}

// A claim file left empty (its save stopped right after making it, before
// it wrote anything else) holds nothing of a result: the number is taken
// and the claim is the new save's. Something else under a claim file's name
// (a folder) keeps its number taken.
TEST(ResultNames, AnEmptyClaimFileIsTakenAndAForeignEntryKeepsItsNumber)
{
    ScopedTempDir dir;
    const std::string stem = dir / "IMG01";
    WriteWholeFile(stem + "-RESULT_1" + UResultClaim::s_szClaimExtension, "");
    std::filesystem::create_directories(stem + "-RESULT_2" + UResultClaim::s_szClaimExtension);
    UResultClaim claim;
    ASSERT_EQ(UPatientArchiveInfo::GetInstance()->ClaimResultFolder(stem, ".SRCER", 1, nullptr, claim), 1);
    EXPECT_FALSE(ReadWholeFile(stem + "-RESULT_1" + UResultClaim::s_szClaimExtension).empty());
    EXPECT_TRUE(claim.Complete());
    UResultClaim next;
    EXPECT_EQ(UPatientArchiveInfo::GetInstance()->ClaimResultFolder(stem, ".SRCER", 1, nullptr, next), 3);
    EXPECT_EQ(UResultClaim::Look(stem + "-RESULT_2"), UResultClaim::State::Foreign);
    EXPECT_FALSE(std::filesystem::exists(stem + "-RESULT_2"));
}

// Saves in several processes claiming at once, each writing into its folder
// until its result is whole, beside a claim that a killed save left: each
// gets a number of its own, none is taken from a save still running, the
// numbers run on without a gap (the abandoned one taken again), and each
// folder holds its own save's file alone.
TEST(ResultNames, ClaimsOfSeveralProcessesAtOnceNeverShareOrStealANumber)
{
    ScopedTempDir dir;
    const std::string stem = dir / "IMG01";
    UPatientArchiveInfo* names = UPatientArchiveInfo::GetInstance();
    // A finished result at 1, and at 2 a claim whose save was killed with
    // part of its copy written.
    UResultClaim finished;
    ASSERT_EQ(names->ClaimResultFolder(stem, ".CER", 1, nullptr, finished), 1);
    ASSERT_TRUE(finished.Complete());
    UResultClaim cut;
    kill_test::RunAndKill(
        nullptr,
        [&] {
            if (names->ClaimResultFolder(stem, ".CER", 1, nullptr, cut) != 2)
                return false;
            WriteWholeFile(stem + "-RESULT_2/left.txt", "part");
            return true;
        },
        2, 0);
    ASSERT_EQ(UResultClaim::Look(stem + "-RESULT_2"), UResultClaim::State::Abandoned);

    constexpr int kSaves = 8;
    std::vector<children_together::Outcome> outcomes;
    ASSERT_NO_FATAL_FAILURE(children_together::Run(
        kSaves,
        [&](int i) {
            UResultClaim claim;
            const int n = names->ClaimResultFolder(stem, ".CER", 1, nullptr, claim);
            if (n <= 0)
                return std::string("none");
            const std::string folder = stem + "-RESULT_" + std::to_string(n);
            // Written in pieces while the claim is held, as a save copies.
            for (int piece = 0; piece < 4; ++piece)
                WriteWholeFile(folder + "/own" + std::to_string(piece) + ".txt", std::to_string(i));
            if (!claim.Complete())
                return std::string("not completed");
            return std::to_string(n);
        },
        outcomes));
    std::set<int> numbers;
    for (int i = 0; i < kSaves; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(WIFEXITED(outcomes[size_t(i)].status) && WEXITSTATUS(outcomes[size_t(i)].status) == 0);
        const int n = std::atoi(outcomes[size_t(i)].text.c_str());
        ASSERT_GT(n, 0) << outcomes[size_t(i)].text;
        EXPECT_TRUE(numbers.insert(n).second) << n << " served two saves";
        const std::string folder = stem + "-RESULT_" + std::to_string(n);
        std::set<std::string> inFolder;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            inFolder.insert(entry.path().filename().string());
        EXPECT_EQ(inFolder, (std::set<std::string>{"own0.txt", "own1.txt", "own2.txt", "own3.txt"})) << n;
        for (int piece = 0; piece < 4; ++piece)
            EXPECT_EQ(ReadWholeFile(folder + "/own" + std::to_string(piece) + ".txt"), std::to_string(i)) << n;
        EXPECT_FALSE(std::filesystem::exists(folder + UResultClaim::s_szClaimExtension)) << n;
    }
    EXPECT_EQ(numbers.size(), size_t(kSaves));
    EXPECT_EQ(*numbers.begin(), 2);
    EXPECT_EQ(*numbers.rbegin(), kSaves + 1);
}

// Counters raised at once by many saves, each counting its result under the
// lock as the programs do: no change is lost. The lock makes a missing
// folder, owner-only.
TEST(ResultNames, CountersChangedUnderTheLockLoseNothing)
{
    ScopedTempDir dir;
    const std::string folder = dir / "IMG01";
    {
        const UBasicInfoLock lock(folder);
        EXPECT_TRUE(lock.IsHeld());
    }
    EXPECT_EQ(ModeOf(folder), "0700");
    const QString info = QString::fromStdString(folder + "/BasicInfo.txt");
    constexpr int kThreads = 8;
    constexpr int kRaises = 25;
    std::vector<std::thread> threads;
    std::atomic<int> refused{0};
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kRaises; ++i)
                if (!UBasicInfoLock::CountSavedResult(folder, 0))
                    ++refused;
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(refused.load(), 0);
    EXPECT_EQ(QSettings(info, QSettings::IniFormat).value("SaveInfo/saveResultCount").toInt(), kThreads * kRaises);
    EXPECT_EQ(QSettings(info, QSettings::IniFormat).value("SaveInfo/SaveIndex").toInt(), kThreads * kRaises + 1);

    // Nothing to lock where no folder can be made.
    WriteWholeFile(dir / "file", "x");
    const UBasicInfoLock below(dir / "file/below");
    EXPECT_FALSE(below.IsHeld());
    EXPECT_FALSE(UBasicInfoLock::CountSavedResult(dir / "file/below", 1));
}

// The next number follows the counted result, or the counter where that
// lies further on; the count of results rises by one either way.
TEST(ResultNames, ACountedResultMovesTheNextNumberPastIt)
{
    struct Case
    {
        const char* name;
        const char* before; // the file's text, null for no file
        int number;
        int nextAfter;
        int countAfter;
    };
    const Case cases[] = {
        {"no file yet", nullptr, 1, 2, 1},
        {"a number past the counter", "[SaveInfo]\nSaveIndex=3\nsaveResultCount=2\n", 7, 8, 3},
        {"a number below the counter", "[SaveInfo]\nSaveIndex=9\nsaveResultCount=4\n", 7, 10, 5},
        {"other keys kept", "[VAVE]\nVAVE_Position=Left\n[SaveInfo]\nSaveIndex=2\n", 2, 3, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedTempDir dir;
        const std::string folder = dir / "IMG01";
        if (c.before != nullptr)
        {
            std::filesystem::create_directory(folder);
            WriteWholeFile(folder + "/BasicInfo.txt", c.before);
        }
        ASSERT_TRUE(UBasicInfoLock::CountSavedResult(folder, c.number));
        const QSettings info(QString::fromStdString(folder + "/BasicInfo.txt"), QSettings::IniFormat);
        EXPECT_EQ(info.value("SaveInfo/SaveIndex").toInt(), c.nextAfter);
        EXPECT_EQ(info.value("SaveInfo/saveResultCount").toInt(), c.countAfter);
        if (c.before != nullptr && std::string(c.before).find("VAVE_Position") != std::string::npos)
        {
            EXPECT_EQ(info.value("VAVE/VAVE_Position").toString(), "Left");
        }
    }
}

} // namespace
