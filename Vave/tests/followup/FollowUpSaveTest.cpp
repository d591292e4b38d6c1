/*
 * Checks that a comparison survives being written and read again. A save produces two files, a
 * ".cfu" tree with the settings and a ".bin" with the exams' raw data, and a comparison reopens
 * from the two together. The usual path is to load exams, change something, save, reset the
 * manager and load the ".cfu" with index -1. The folder for the raw data has to exist before the
 * save. Other tests take files away, damage them or kill the save midway, and look at what can
 * still be read.
 */
#include "FollowUpTestSupport.h"

#include "ArchiveTestSupport.h"
#include "FileTestSupport.h"
#include "UPatientArchives.h"
#include "FuzzReplay.h"
#include "KilledSaves.h"
#include "ScopedAssertRecorder.h"
#include "VaveFollowUpReadFuzz.h"
#include "UVaveFUChartController.h"
#include "UVaveFUManager.h"
#include "UVaveFUTICChartController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <regex>

#include <unistd.h>

using vave_followup_test::WriteHandPair;

namespace
{
class FollowUpSaveTest : public vave_followup_test::ComparisonTest
{
protected:
    // The two exams, loaded, with the raw-data folder made as the window
    // makes it before it saves.
    void LoadTwo()
    {
        // The exam given first has the later date, so the order by date ("b.joint", "a.joint")
        // differs from the order given. A test can then tell which of the two was written.
        ASSERT_TRUE(WriteHandPair(Exam("a.joint"), 2000, {{1, {{4, 1.5F}}}, {2, {{4, 2.5F}}}}));
        ASSERT_TRUE(WriteHandPair(Exam("b.joint"), 1000, {{2, {{4, 3.5F}}}}));
        Manager()->LoadFiles({5, 6}, {Exam("a.joint"), Exam("b.joint")});
        ASSERT_FALSE(Manager()->GetFollowUpFilePath().empty());
        // The save does not make this folder itself and fails without it, so it has to come after
        // loading, which fixes the path, and before the first save.
        std::filesystem::create_directories(std::filesystem::path(Manager()->GetRawDataFilePath()).parent_path());
    }

};

bool HasChild(const UDataTree* tree, const std::string& name)
{
    const std::vector<std::string> names = tree->GetChildNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}
} // namespace

// The rule in the cases: when "PATIENTDATA" is a whole folder name, the file goes one level below
// it, into the patient's folder, however deep the exam lies. When it is just the end of a longer
// name, the file goes directly below that folder. The match is by upper case, and the separator
// follows the path, with a backslash where the path has none.
TEST(FollowUpFilePath, PatientFolderRules)
{
    struct Case
    {
        const char* exam;
        const char* folder; // the path up to the identifier; null: unchanged
    };
    const Case cases[] = {
        {"D:\\Data\\PATIENTDATA\\P1\\E2\\IMG1.dcm", "D:\\Data\\PATIENTDATA\\P1\\"},
        {"/data/PATIENTDATA/P1/E2/IMG1.dcm", "/data/PATIENTDATA/P1/"},
        {"/data/PATIENTDATA/P1/E2/R/deep.dcm", "/data/PATIENTDATA/P1/"},
        {"/data/PATIENTDATA/P1/IMG1.dcm", "/data/PATIENTDATA/P1/"},
        {"D:\\MYPATIENTDATA\\x\\y.dcm", "D:\\MYPATIENTDATA\\"},
        {"/MYPATIENTDATA/x/y.dcm", "/MYPATIENTDATA/"},
        {"/data/patientdata/P1/E2/a.dcm", nullptr},
        {"PATIENTDATA", "PATIENTDATA\\"},
    };
    const std::regex identifier("[0-9.]+\\.cfu");
    for (const Case& c : cases)
    {
        // A marker that no path can equal, so the case without a patient folder shows that the
        // output was left untouched.
        std::string out = "unchanged";
        MakeFollowUpFilePath(c.exam, out, ".cfu");
        if (c.folder == nullptr)
        {
            EXPECT_EQ(out, "unchanged") << c.exam;
            continue;
        }
        const std::string folder = c.folder;
        // Asserted rather than expected, because the next line cuts the text at this length and
        // would throw on a shorter one.
        ASSERT_EQ(out.substr(0, folder.size()), folder) << c.exam;
        // The whole rest must match, so another folder between the patient's folder and the
        // identifier would fail.
        EXPECT_TRUE(std::regex_match(out.substr(folder.size()), identifier)) << out;
    }
    std::string first, second;
    MakeFollowUpFilePath("/data/PATIENTDATA/P1/E2/IMG1.dcm", first, ".cfu");
    MakeFollowUpFilePath("/data/PATIENTDATA/P1/E2/IMG1.dcm", second, ".cfu");
    // Two comparisons begun from the same exam need different files, otherwise the second would
    // overwrite the first.
    EXPECT_NE(first, second);
}

// A new comparison lies in the patient's folder; its raw data lie in a
// folder named after its identifier, named after it.
TEST_F(FollowUpSaveTest, NamesOfANewComparison)
{
    LoadTwo();
    const std::string cfu = Manager()->GetFollowUpFilePath();
    const std::string folder = m_Dir.Path() + "/PATIENTDATA/P1/";
    ASSERT_EQ(cfu.substr(0, folder.size()), folder);
    // Takes off the folder in front and the four characters of ".cfu" behind, which leaves the
    // identifier used twice in the raw-data path.
    const std::string stem = cfu.substr(folder.size(), cfu.size() - folder.size() - 4);
    EXPECT_EQ(cfu.substr(cfu.size() - 4), ".cfu");
    EXPECT_EQ(Manager()->GetRawDataFilePath(), folder + stem + "/" + stem + ".bin");
}

// An unmodified comparison writes nothing; one without a chart writes the
// whole parameter order and no settings.
TEST_F(FollowUpSaveTest, SavingWithoutChartsAndUnmodified)
{
    LoadTwo();
    ASSERT_TRUE(Manager()->Save());
    EXPECT_FALSE(Manager()->IsModified());
    const std::string cfu = Manager()->GetFollowUpFilePath();
    const UDataTree* tree = UDataTree::LoadFromFile(cfu.c_str());
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->GetName(), "FolUpInfo");
    const UDataTree* params = tree->GetSubTree("ParamListInfo");
    ASSERT_NE(params, nullptr);
    int32_t count = 0;
    EXPECT_TRUE(params->GetElement("ParamListCount", count));
    // All 15 types are written, including 19, which has no row in the parameter list. Reading the
    // order back would lose a type that was left out here.
    EXPECT_EQ(count, 15);
    for (int32_t i = 0; i < 15; ++i)
        EXPECT_FALSE(HasChild(params, "Property" + std::to_string(i))) << i;
    EXPECT_FALSE(HasChild(tree, "ActiveType"));
    std::string first;
    EXPECT_TRUE(tree->GetSubTree("Files")->GetElement("FilePath0", first));
    // "b.joint" has the earlier date and comes first, though it was loaded second.
    EXPECT_EQ(first, Exam("b.joint"));

    // Both files are removed so that a write would show. The second save must still return true:
    // having nothing to write counts as success.
    std::filesystem::remove(cfu);
    std::filesystem::remove(Manager()->GetRawDataFilePath());
    EXPECT_TRUE(Manager()->Save());
    EXPECT_FALSE(FileExists(cfu));
    EXPECT_FALSE(FileExists(Manager()->GetRawDataFilePath()));
}

// A saved comparison reopens with its exams, order, charts and switches,
// from its own copy of the exams' data.
TEST_F(FollowUpSaveTest, ReopenedComparison)
{
    LoadTwo();
    // The two moves turn the start 1, 2, 3, 4 into 2, 1, 4, 3. The order then differs from the
    // fresh one, so a reopened comparison that lost it would fail.
    Manager()->MoveParamUp(4);
    Manager()->MoveParamDown(1);
    UVaveFUChartController* param = Manager()->CreateController(4);
    param->SetRoiChecked(2, false);
    auto* tic = dynamic_cast<UVaveFUTICChartController*>(Manager()->CreateController(19));
    ASSERT_NE(tic, nullptr);
    // Region 2 replaces region 1, since the curve chart shows one at a time. This, the two
    // switches and the parameter chart's region 2 are all set against their starting values.
    tic->SetRoiChecked(2, true);
    tic->SetTICChecked(true);
    tic->SetFITChecked(false);
    Manager()->SetActiveController(param);
    // Leaves out the one exam that has region 1. The state of region 1 must come back all the
    // same.
    Manager()->SetFileChecked(Exam("a.joint"), false);
    const std::vector<int32_t> order = Manager()->GetParamOrder();
    const std::vector<std::string> paths = Manager()->GetFilePaths();
    ASSERT_TRUE(Manager()->Save());
    const std::string cfu = Manager()->GetFollowUpFilePath();
    // The exams' own pairs are not read again.
    std::filesystem::remove(Exam("a.vave"));
    std::filesystem::remove(Exam("b.vave"));

    UVaveFUManager::ResetForTesting();
    Manager()->LoadFiles({-1}, {cfu});
    EXPECT_TRUE(Manager()->IsSaved());
    // A reopened comparison counts as saved and as modified at once. The two flags answer
    // different questions, so one must not be derived from the other.
    EXPECT_TRUE(Manager()->IsModified());
    EXPECT_EQ(Manager()->GetFollowUpFilePath(), cfu);
    EXPECT_EQ(Manager()->GetParamOrder(), order);
    EXPECT_EQ(Manager()->GetFilePaths(), paths);
    UVaveFUFileInfo info;
    ASSERT_TRUE(Manager()->GetFileInfo(Exam("a.joint"), info));
    EXPECT_FALSE(info.bChecked);
    EXPECT_EQ(info.nSeriesIndex, 5);
    EXPECT_EQ(info.nSavedDateTime, 2000);
    EXPECT_EQ(info.RoiIndices, (std::vector<int32_t>{1, 2}));
    const UVaveFUFile* b = Manager()->FindFile(Exam("b.joint"));
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->GetRoiData().size(), 1U);
    // A sample inside the curve, not its first one, to show that the samples were read and not
    // just the region's number.
    EXPECT_EQ(b->GetRoiData()[0].pTIC[2], 1000.0F);
    UVaveFUChartController* param2 = Manager()->FindController(4);
    ASSERT_NE(param2, nullptr);
    EXPECT_EQ(param2->GetRoiCheckStates(), (std::map<int32_t, bool>{{1, true}, {2, false}}));
    auto* tic2 = dynamic_cast<UVaveFUTICChartController*>(Manager()->FindController(19));
    ASSERT_NE(tic2, nullptr);
    EXPECT_TRUE(tic2->IsTICChecked());
    EXPECT_FALSE(tic2->IsFITChecked());
    EXPECT_EQ(tic2->GetRoiCheckStates(), (std::map<int32_t, bool>{{1, false}, {2, true}}));
    // The controller of type 19 was made last, so the active one must come from the stored type
    // and not from the order of creation.
    EXPECT_EQ(Manager()->GetActiveController(), param2);
}

// Without its raw data a comparison is not reopened; a failed save keeps
// the comparison modified.
TEST_F(FollowUpSaveTest, MissingRawDataAndFailedSave)
{
    LoadTwo();
    ASSERT_TRUE(Manager()->Save());
    const std::string cfu = Manager()->GetFollowUpFilePath();
    // Removes the raw data but leaves the ".cfu", so the tree alone must not be enough to open the
    // comparison.
    std::filesystem::remove_all(std::filesystem::path(Manager()->GetRawDataFilePath()).parent_path());
    UVaveFUManager::ResetForTesting();
    Manager()->LoadFiles({-1}, {cfu});
    EXPECT_FALSE(Manager()->IsSaved());
    EXPECT_TRUE(Manager()->GetFilePaths().empty());
    EXPECT_TRUE(Manager()->GetFiles().empty());

    // The raw-data folder is missing: nothing written, still modified.
    UVaveFUManager::ResetForTesting();
    ASSERT_TRUE(WriteHandPair(Exam("c.joint"), 3000, {}));
    Manager()->LoadFiles({1}, {Exam("c.joint")});
    // This is a new comparison with its own identifier, and nobody made its folder. The tree must
    // not be written either, as a ".cfu" without raw data could not be reopened.
    EXPECT_FALSE(Manager()->Save());
    EXPECT_TRUE(Manager()->IsModified());
    EXPECT_FALSE(FileExists(Manager()->GetFollowUpFilePath()));
    // No "PATIENTDATA": no follow-up file, and saving fails.
    UVaveFUManager::ResetForTesting();
    // The exam lies directly in the temporary folder, so its path offers no patient folder from
    // which to make a name.
    ASSERT_TRUE(WriteHandPair(m_Dir.Path() + "/d.joint", 3000, {}));
    Manager()->LoadFiles({1}, {m_Dir.Path() + "/d.joint"});
    EXPECT_TRUE(Manager()->GetFollowUpFilePath().empty());
    EXPECT_FALSE(Manager()->Save());
    EXPECT_TRUE(Manager()->IsModified());
}

// The fuzz target's input: a saved comparison and an exam's pair read
// whole; cut or damaged they read in part or not at all, and the kept
// inputs replay.
TEST_F(FollowUpSaveTest, ReadingOfFuzzInputs)
{
    LoadTwo();
    Manager()->CreateController(19);
    ASSERT_TRUE(Manager()->Save());
    const std::string cfu = vave_followup_fuzz::Input(ReadWholeFile(Manager()->GetFollowUpFilePath()),
                                                      ReadWholeFile(Manager()->GetRawDataFilePath()));
    const std::string examTree = ReadWholeFile(Exam("a.vave"));
    const std::string exam = vave_followup_fuzz::Input(examTree, ReadWholeFile(Exam("a/VaveAnalyzeResult.bin")));
    const std::string folder = m_Dir.Path() + "/fuzz";
    // Gives back the number of regions read, which is how the checks below tell a whole read from
    // a failed one.
    auto run = [&folder](const std::string& bytes) {
        return vave_followup_fuzz::RunOne(folder, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    };
    // The exam's pair as a record (two regions), and not as a comparison
    // (its tree is another); the comparison's two exams (three regions).
    EXPECT_EQ(run(exam), 2U);
    EXPECT_EQ(run(cfu), 3U);
    // Cuts in the middle of the input must yield nothing at all, not the regions that happen to
    // come before the cut.
    for (size_t cut : {size_t(0), size_t(3), size_t(40), cfu.size() / 2})
        EXPECT_EQ(run(cfu.substr(0, cut)), 0U) << "cut at " << cut;
    std::mt19937 random(17);
    for (int round = 0; round < 40; ++round)
    {
        std::string damaged = round % 2 == 0 ? cfu : exam;
        // The first four bytes are left alone. Even rounds damage the front third of the
        // comparison, odd ones a stretch as long as the exam's tree.
        std::uniform_int_distribution<size_t> at(4, 4 + (round % 2 == 0 ? cfu.size() / 3 : examTree.size()) - 1);
        for (int k = 0; k < 3; ++k)
            damaged[at(random)] = char(random());
        // The count is not checked, because damage may hit a byte that does not matter. The point
        // is that the read comes to an end without a crash.
        run(damaged);
    }
    const std::vector<std::string> seeds = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("VaveFollowUpReadFuzz")});
    ASSERT_GE(seeds.size(), 2U);
    size_t read = 0;
    for (const std::string& seed : seeds)
    {
        SCOPED_TRACE(seed);
        read += run(fuzz_replay::Bytes(seed));
    }
    // Guards the kept inputs: if the format changed and none of them could be read, the replay
    // would still run through but test nothing.
    EXPECT_GE(read, 3U);
}

namespace
{
// The position of parameter 1 in the order.
size_t PositionOfOne(const std::vector<int32_t>& order)
{
    // Gives the size of the order when 1 is missing, which is beyond every position the test
    // accepts.
    return size_t(std::find(order.begin(), order.end(), 1) - order.begin());
}
} // namespace

// A save of the comparison killed at any moment leaves the previous pair or
// the new one, each readable whole.
TEST_F(FollowUpSaveTest, SaveKilledAtRandomLeavesOneWholePair)
{
    LoadTwo();
    ASSERT_TRUE(Manager()->Save());
    const std::string cfu = Manager()->GetFollowUpFilePath();
    std::mt19937 random(97);
    // The delay is spread at random so that the kill falls at different points of a save, or
    // between two of them. The fixed seed keeps the rounds repeatable.
    std::uniform_int_distribution<long> delay(0, 4000);
    size_t previous = PositionOfOne(Manager()->GetParamOrder());
    for (int round = 0; round < 100; ++round)
    {
        const size_t base = PositionOfOne(Manager()->GetParamOrder());
        int32_t last = -1;
        ASSERT_NO_FATAL_FAILURE(vave_test::KillSavesAfter(
            delay(random),
            [](int32_t) {
                // Each save moves parameter 1 one place down, so its position afterwards tells
                // which save the files on disk hold. The move also marks the comparison as
                // modified; without that the save would write nothing.
                UVaveFUManager::GetInstance()->MoveParamDown(1);
                return UVaveFUManager::GetInstance()->Save();
            },
            last));
        // Save number k, counted from 0, leaves the parameter at base + k + 1, held at 14, the
        // last of 15 places. With base 3 and last 1 the finished save gives 5 and the one cut off
        // gives 6. Once 14 is reached the two are equal, and the rounds then test the reading
        // alone.
        auto positionAfter = [base](int32_t save) { return std::min<size_t>(base + size_t(save) + 1, 14); };
        // A last of -1 means that no save finished, so the position found in the round before
        // still stands.
        if (last >= 0)
            previous = positionAfter(last);
        const size_t next = positionAfter(last + 1);

        UVaveFUManager::ResetForTesting();
        Manager()->LoadFiles({-1}, {cfu});
        ASSERT_TRUE(Manager()->IsSaved()) << round;
        ASSERT_EQ(Manager()->GetFiles().size(), 2U) << round;
        const UVaveFUFile* a = Manager()->FindFile(Exam("a.joint"));
        ASSERT_NE(a, nullptr);
        ASSERT_EQ(a->GetRoiData().size(), 2U) << round;
        // The second region's curve starts with 2, so the raw data are there too and belong to
        // this exam.
        EXPECT_EQ(a->GetRoiData()[1].pTIC[0], 2.0F) << round;
        const size_t position = PositionOfOne(Manager()->GetParamOrder());
        EXPECT_TRUE(position == previous || position == next) << position << " in round " << round;
        previous = position;
        // The checks above include some that do not stop the test. Later rounds build on this
        // one's files, so their failures would say nothing new.
        if (HasFailure())
            break;
    }
}

// An exam path as the patient archive hands it out, the archive in the
// configuration's PATIENTDATA folder: a new comparison lies in the
// patient's folder, above the exams, where the launcher looks for it.
TEST_F(FollowUpSaveTest, ExamPathOfTheArchive)
{
    // The archive's own folder must carry this name, since the path of a new comparison is found
    // by searching the exam's path for it.
    const std::string db = m_Dir.Path() + "/PATIENTDATA";
    std::filesystem::create_directories(db);
    UPatientArchives archive(db.c_str(), true, nullptr);
    ASSERT_TRUE(archive.IsOpen());
    UPatientInfo info = MakePatientInfo("P9", "1.2.9", "1.2.9.1");
    ASSERT_TRUE(archive.SavePatientInfo(info, nullptr, nullptr));
    char folder[UPatientArchives::s_nExamPathBufferSize];
    ASSERT_TRUE(archive.GetExamFullPath(info.m_SeriesInfo.m_nSeriesIndex, folder, sizeof(folder)));
    // Copied into a string here, because the same buffer is filled again with the patient's folder
    // further down.
    const std::string exam = std::string(folder) + "/X1-RESULT_1.CER";
    ASSERT_TRUE(WriteHandPair(exam, 1000, {{1, {{4, 1.0F}}}}));
    Manager()->LoadFiles({info.m_SeriesInfo.m_nSeriesIndex}, {exam});
    const std::string cfu = Manager()->GetFollowUpFilePath();
    ASSERT_FALSE(cfu.empty()) << exam;
    ASSERT_TRUE(archive.GetPatientFullPath(info.m_SeriesInfo.m_nPatientIndex, folder, sizeof(folder)));
    // The archive's own answer for the patient is compared with the folder worked out from the
    // exam's path. A change of the folder layout on either side shows up here.
    EXPECT_EQ(std::filesystem::path(cfu).parent_path().string(), folder) << exam << " gives " << cfu;
    std::filesystem::create_directories(std::filesystem::path(Manager()->GetRawDataFilePath()).parent_path());
    EXPECT_TRUE(Manager()->Save());
    UVaveFUManager::ResetForTesting();
    Manager()->LoadFiles({-1}, {cfu});
    EXPECT_TRUE(Manager()->IsSaved());
    EXPECT_EQ(Manager()->GetFilePaths(), std::vector<std::string>{exam});
}

// A damaged comparison: an exam without its record is left out with its
// path, and a type whose settings come twice keeps the first.
TEST_F(FollowUpSaveTest, DamagedComparison)
{
    const std::string cfu = m_Dir.Path() + "/F/G.cfu";
    const std::string raw = m_Dir.Path() + "/F/G/G.bin";
    std::filesystem::create_directories(m_Dir.Path() + "/F/G");
    {
        // Written by hand through the same begin and commit steps as a save, so both files exist
        // and just the content of the tree is damaged. The block ends the writer's life before the
        // comparison is loaded.
        UVaveResultPair pair(cfu, raw);
        ASSERT_TRUE(pair.BeginSave());
        UDataTree tree("FolUpInfo", cfu.c_str());
        tree.AddElement("Version:", "1.0");
        UDataTree* files = tree.AddSubTree("Files");
        files->AddElement("FileCount", 2);
        // Counted and named, but no "FileInfo0" follows. The second exam must still be read from
        // "FileInfo1", so the numbers of the records may have gaps.
        files->AddElement("FilePath0", "/x/lost.joint");
        files->AddElement("FilePath1", "/x/kept.joint");
        UDataTree* info = files->AddSubTree("FileInfo1");
        info->AddElement("SeriesIndex", 8);
        info->AddElement("Checked", true);
        info->AddElement("FilePath", "/x/kept.joint");
        info->AddElement("SavedDateTime", int64_t(77));
        info->AddElement("FrameRate", 10);
        // With no regions announced, the exam needs nothing from the raw data, which were left
        // empty.
        info->AddElement("LocalRoiNum", 0);
        UDataTree* params = tree.AddSubTree("ParamListInfo");
        params->AddElement("ParamListCount", 3);
        for (int32_t i = 0; i < 2; ++i)
        {
            params->AddElement(("Param" + std::to_string(i)).c_str(), 4);
            UDataTree* property = params->AddSubTree(("Property" + std::to_string(i)).c_str());
            property->AddElement("ROICheckStatusMapSize", 1);
            UDataTree* state = property->AddSubTree("ROICheckStatusMap0");
            state->AddElement("Index", 6);
            // The first settings say false and the second true, so the state of region 6 after
            // loading shows which of them was kept.
            state->AddElement("Checked", i == 1);
        }
        // Named in the order but without settings, so it must come back in the order and get no
        // controller.
        params->AddElement("Param2", 19);
        tree.AddElement("ActiveType", 4);
        ASSERT_TRUE(pair.CommitSave(tree));
    }
    ScopedAssertRecorder asserts;
    Manager()->LoadFiles({-1}, {cfu});
    // Damage in a file is handled quietly; the asserts are kept for wrong calls from the program.
    EXPECT_EQ(asserts.Count(), 0U);
    EXPECT_TRUE(Manager()->IsSaved());
    EXPECT_EQ(Manager()->GetFilePaths(), std::vector<std::string>{"/x/kept.joint"});
    UVaveFUFileInfo kept;
    ASSERT_TRUE(Manager()->GetFileInfo("/x/kept.joint", kept));
    EXPECT_EQ(kept.nSeriesIndex, 8);
    EXPECT_EQ(kept.nSavedDateTime, 77);
    // The double type stays in the order as it was written; just the second set of settings is
    // dropped.
    EXPECT_EQ(Manager()->GetParamOrder(), (std::vector<int32_t>{4, 4, 19}));
    ASSERT_NE(Manager()->FindController(4), nullptr);
    EXPECT_EQ(Manager()->FindController(4)->GetRoiCheckStates(), (std::map<int32_t, bool>{{6, false}}));
    EXPECT_EQ(Manager()->FindController(19), nullptr);
    EXPECT_EQ(Manager()->GetActiveController(), Manager()->FindController(4));
}
