/*
 * Checks what a follow-up record reads from an exam's saved result pair, a tree file and a raw
 * data file. The test exams are either saved through the shared support code or built by hand:
 * WritePair takes the two paths from the record class and lets a callback fill the tree, mostly
 * through AddFiles and AddRois. Load then reads the pair, and the getters show what was kept, also
 * after a load that reports failure. Two tests go on to write a loaded record into a tree with a
 * raw file, one of them reading it back into a second record.
 */
#include "FollowUpTestSupport.h"

#include "DicomFixture.h"
#include "FileTestSupport.h"
#include "UDataTree.h"
#include "UFile.h"
#include "UVaveFUFile.h"
#include "UVaveResultPair.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace
{
class FollowUpRecordTest : public vave_study_test::StudyClockTest
{
protected:
    // Joined with a forward slash on any platform; the path tests need no folder and use literal
    // paths instead.
    std::string Path(const std::string& name) const { return m_Dir.Path() + "/" + name; }

    // A result pair of the exam path written by hand through the pair rule,
    // the tree given by `fill`.
    template <typename Fill>
    void WritePair(const std::string& examPath, Fill fill)
    {
        std::string tree, raw;
        // The record under test names the paths itself, so the pair is written exactly where Load
        // will look for it.
        UVaveFUFile(0, examPath).GetResultFilePaths(tree, raw);
        // The raw file's folder is the deeper of the two: for E.joint the tree is E.vave beside
        // the exam and the raw file lies in E/. Making that folder therefore covers both files,
        // and it has to exist before saving begins.
        std::filesystem::create_directories(std::filesystem::path(raw).parent_path());
        UVaveResultPair pair(tree, raw);
        // The order is fixed: begin, fill, commit. The callback needs the pair's raw file while it
        // builds the tree, and the commit takes the finished tree. An ASSERT that fails here
        // leaves only this helper; the calling test runs on.
        ASSERT_TRUE(pair.BeginSave());
        UDataTree root("VaveAnalyzeResult", tree.c_str());
        fill(root, pair.GetRawFile());
        ASSERT_TRUE(pair.CommitSave(root));
    }

    ScopedTempDir m_Dir;
};

// USImage with the given frame rate and dates.
void AddFiles(UDataTree& root, int32_t frameRate, const std::vector<int64_t>& dates)
{
    UDataTree* files = root.AddSubTree("USImage")->AddSubTree("DcmFilesInfo");
    files->AddElement("FrameRate", frameRate);
    // The count follows from the dates, so it always matches the numbered entries below: three
    // dates give a count of 3 and the keys DcmFile0 to DcmFile2.
    files->AddElement("DcmFilesCount", int32_t(dates.size()));
    for (size_t i = 0; i < dates.size(); ++i)
    {
        files->AddElement(("DcmFile" + std::to_string(i)).c_str(), "/x/" + std::to_string(i) + ".dcm");
        files->AddElement(("SavedDateTime" + std::to_string(i)).c_str(), dates[i]);
    }
}
} // namespace

TEST(FollowUpRecordPaths, ResultPairOfEachEnding)
{
    struct Case
    {
        const char* path;
        const char* tree;
        const char* raw;
    };
    // Endings match in either case. Image and .cer paths get a folder named after the file,
    // holding both results; .joint and .vave paths keep the tree beside that folder and only the
    // raw file inside. The separators stay as given, and a path without a stem or with another
    // ending yields two empty paths.
    const Case cases[] = {
        {"/p/IMG0001.DCM", "/p/IMG0001/VaveAnalyzeResult.vave", "/p/IMG0001/VaveAnalyzeResult.bin"},
        {"/p/X-RESULT_2.cer", "/p/X-RESULT_2/VaveAnalyzeResult.vave", "/p/X-RESULT_2/VaveAnalyzeResult.bin"},
        {"/p/E.joint", "/p/E.vave", "/p/E/VaveAnalyzeResult.bin"},
        {"/p/E.VAVE", "/p/E.vave", "/p/E/VaveAnalyzeResult.bin"},
        {"D:\\p\\IMG0001.dcm", "D:\\p\\IMG0001\\VaveAnalyzeResult.vave", "D:\\p\\IMG0001\\VaveAnalyzeResult.bin"},
        {"D:\\p\\E.joint", "D:\\p\\E.vave", "D:\\p\\E\\VaveAnalyzeResult.bin"},
        {".dcm", "", ""},
        {"/p/a.txt", "", ""},
    };
    for (const Case& c : cases)
    {
        // Fresh strings for each case, so an empty result cannot be hidden by the paths of the
        // case before.
        std::string tree, raw;
        UVaveFUFile(1, c.path).GetResultFilePaths(tree, raw);
        EXPECT_EQ(tree, c.tree) << c.path;
        EXPECT_EQ(raw, c.raw) << c.path;
    }
    EXPECT_FALSE(UVaveFUFile(1, ".dcm").Load());
}

// A record reads the pair the contrast program saved: dates, frame rate
// and every region's curves and parameters.
TEST_F(FollowUpRecordTest, ReadsSavedAnalysis)
{
    std::vector<std::vector<float>> curves;
    // Saved under its DICOM file, compared under its result record.
    ASSERT_TRUE(vave_followup_test::SaveAnalysedExam(Path("IMG0001.DCM"), 3, &curves));
    const std::string exam = Path("IMG0001-RESULT_1.CER");
    UVaveFUFile record(4, exam);
    EXPECT_TRUE(record.Load());
    EXPECT_EQ(record.GetSeriesIndex(), 4);
    EXPECT_EQ(record.GetFrameRate(), 10);
    EXPECT_NE(record.GetSavedDateTime(), 0);
    EXPECT_EQ(record.GetInfo().nRoiCount, 3);
    EXPECT_EQ(record.GetInfo().RoiIndices, (std::vector<int32_t>{1, 2, 3}));
    ASSERT_EQ(record.GetRoiData().size(), 3U);
    for (size_t i = 0; i < 3; ++i)
    {
        const UVaveFURoiData& roi = record.GetRoiData()[i];
        EXPECT_EQ(roi.nRoiIndex, int32_t(i + 1));
        // The sizes must agree before the bytes are compared, or memcmp would read past the
        // shorter curve.
        ASSERT_EQ(roi.nArraySize, int32_t(curves[i].size()));
        EXPECT_EQ(std::memcmp(roi.pTIC, curves[i].data(), curves[i].size() * 4), 0);
        EXPECT_NE(roi.pFittedTIC, nullptr);
        EXPECT_FALSE(roi.ParamValues.empty());
    }
    // Written into a saved comparison and read back: the same record.
    const std::string rawPath = Path("fu.bin");
    UFile raw;
    ASSERT_TRUE(raw.Open(rawPath.c_str(), 0x302));
    UDataTree tree("FileInfo0", nullptr);
    ASSERT_TRUE(record.WriteToTree(&tree, &raw));
    // Closed here because the same object opens the file again below for reading back.
    raw.Close();
    const std::string bytes = tree.ToBytes();
    const std::unique_ptr<UDataTree> reread = UDataTree::LoadFromBytes(bytes.data(), bytes.size());
    ASSERT_NE(reread, nullptr);
    ASSERT_TRUE(raw.Open(rawPath.c_str(), 0));
    // Made with an empty path, so the exam path expected below can only have come from the tree.
    UVaveFUFile back(0, "");
    EXPECT_TRUE(back.ReadFromTree(reread.get(), &raw));
    raw.Close();
    EXPECT_EQ(back.GetFilePath(), exam);
    EXPECT_EQ(back.GetSavedDateTime(), record.GetSavedDateTime());
    EXPECT_EQ(back.GetFrameRate(), 10);
    EXPECT_TRUE(back.IsChecked());
    EXPECT_EQ(back.GetInfo().nRoiCount, 3);
    EXPECT_EQ(back.GetInfo().RoiIndices, record.GetInfo().RoiIndices);
    ASSERT_EQ(back.GetRoiData().size(), 3U);
    for (size_t i = 0; i < 3; ++i)
    {
        const UVaveFURoiData& a = record.GetRoiData()[i];
        const UVaveFURoiData& b = back.GetRoiData()[i];
        EXPECT_EQ(b.nRoiIndex, a.nRoiIndex);
        ASSERT_EQ(b.nArraySize, a.nArraySize);
        EXPECT_EQ(std::memcmp(b.pTIC, a.pTIC, size_t(a.nArraySize) * 4), 0);
        EXPECT_EQ(std::memcmp(b.pFittedTIC, a.pFittedTIC, size_t(a.nArraySize) * 4), 0);
        EXPECT_EQ(b.ParamValues, a.ParamValues);
    }
}

// The pair's top level as the record's edge cases have it.
TEST_F(FollowUpRecordTest, DatesFrameRatesAndRegions)
{
    // Three files: the exam's date is the last one's.
    WritePair(Path("three.joint"), [](UDataTree& root, UFile*) { AddFiles(root, 12, {100, 300, 200}); });
    // The dates are 100, 300, 200: the expected 200 is neither the first nor the latest, which
    // tells the last entry apart from a maximum.
    UVaveFUFile three(0, Path("three.joint"));
    EXPECT_TRUE(three.Load());
    EXPECT_EQ(three.GetSavedDateTime(), 200);
    EXPECT_EQ(three.GetFrameRate(), 12);

    // No DcmFilesInfo: nothing read, no fallback.
    WritePair(Path("none.joint"), [](UDataTree& root, UFile*) { root.AddSubTree("USImage"); });
    UVaveFUFile none(0, Path("none.joint"));
    EXPECT_FALSE(none.Load());
    EXPECT_EQ(none.GetSavedDateTime(), 0);
    EXPECT_EQ(none.GetFrameRate(), 0);

    // A frame rate of 0 for a result record: the DICOM fallback fails.
    WritePair(Path("R-RESULT_1.cer"), [](UDataTree& root, UFile*) { AddFiles(root, 0, {500}); });
    UVaveFUFile fallback(0, Path("R-RESULT_1.cer"));
    // The failed fallback does not fail the load: the date from the tree is kept and the frame
    // rate stays 0.
    EXPECT_TRUE(fallback.Load());
    EXPECT_EQ(fallback.GetFrameRate(), 0);
    EXPECT_EQ(fallback.GetSavedDateTime(), 500);

    // No pair at all: the record stays as made.
    UVaveFUFile missing(0, Path("missing.dcm"));
    EXPECT_FALSE(missing.Load());
    EXPECT_TRUE(missing.IsChecked());
    EXPECT_TRUE(missing.GetRoiData().empty());
}

namespace
{
// One region as it is to be stored. The defaults make a whole region, so a case names only what it
// changes: RoiSpec{1, 0} is region 1 with no curve values and still one parameter.
struct RoiSpec
{
    int32_t index = 1;
    int32_t arraySize = 4;
    std::vector<std::pair<int32_t, float>> params = {{1, 0.5F}};
    int32_t written = -1; // the values stored; -1: the array size
};

// The count is passed apart from the list, so that a tree can claim more regions than it holds.
void AddRois(UDataTree& root, UFile* raw, const std::vector<RoiSpec>& rois, int32_t count)
{
    // A valid file list with a frame rate other than 0 keeps the DICOM fallback out of these
    // cases, leaving the regions to decide the result.
    AddFiles(root, 10, {1});
    UDataTree* locals = root.AddSubTree("LocalROIStudy");
    locals->AddElement("LocalROICount", count);
    for (size_t i = 0; i < rois.size(); ++i)
    {
        const RoiSpec& r = rois[i];
        UDataTree* roi = locals->AddSubTree(("LocalROI" + std::to_string(i)).c_str());
        roi->AddElement("LocalRoiIndex", r.index);
        roi->AddElement("ArraySize", r.arraySize);
        // The stored length may differ from the declared one: {1, 1 << 28, {}, 4} declares
        // 268435456 values but stores 4. A negative size is raised to 0 before the cast, since -5
        // as size_t would ask for a huge vector.
        const std::vector<float> curve(size_t(std::max(r.written == -1 ? r.arraySize : r.written, 0)), 2.5F);
        roi->AddLargeRawDataElement("ArrayForTIC", curve.data(), int64_t(curve.size()) * 4, raw);
        roi->AddLargeRawDataElement("ArrayForTICFitted", curve.data(), int64_t(curve.size()) * 4, raw);
        UDataTree* params = roi->AddSubTree("ParamValuesInfo");
        params->AddElement("ParamValuesMapSize", int32_t(r.params.size()));
        for (size_t j = 0; j < r.params.size(); ++j)
        {
            // Entries are keyed by position, not by type, which lets one type appear twice in a
            // map.
            UDataTree* e = params->AddSubTree(("ParamValuesMap" + std::to_string(j)).c_str());
            e->AddElement("Type", r.params[j].first);
            e->AddElement("Value", r.params[j].second);
        }
    }
}
} // namespace

// Damaged and unusual region records.
TEST_F(FollowUpRecordTest, RegionRecordsOfDamagedTrees)
{
    struct Case
    {
        const char* name;
        std::vector<RoiSpec> rois;
        int32_t count; // -1: the number of regions
        bool loads;
        // The regions expected to be kept, with their curve sizes below; they are checked for
        // failing loads too.
        std::vector<int32_t> indices;
        std::vector<int32_t> sizes;
    };
    std::vector<RoiSpec> thirteen;
    for (int32_t i = 1; i <= 13; ++i)
        thirteen.push_back(RoiSpec{i == 13 ? 1 : i, 2, {}});
    // A failing load still keeps what it could read. The second region 3 is dropped but region 4
    // after it is read, giving {3, 4}; a curve longer than the raw data leaves its region in place
    // with size 0; a count of 1 << 30 ends with the single stored region.
    const Case cases[] = {
        {"whole", {RoiSpec{1}, RoiSpec{2}}, -1, true, {1, 2}, {4, 4}},
        {"array size 0", {RoiSpec{1, 0}}, -1, true, {1}, {0}},
        {"negative array size", {RoiSpec{1, -5}}, -1, true, {1}, {0}},
        {"array size past the raw data", {RoiSpec{1, 1 << 28, {}, 4}}, -1, false, {1}, {0}},
        {"repeated index", {RoiSpec{3}, RoiSpec{3}, RoiSpec{4}}, -1, false, {3, 4}, {4, 4}},
        {"count past the regions", {RoiSpec{1}}, 1 << 30, false, {1}, {4}},
        {"count past the stored", {RoiSpec{1}}, 3, false, {1}, {4}},
        {"thirteen regions", thirteen, -1, false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
    };
    int round = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case gets an exam of its own, d0.joint, d1.joint and so on, so no pair is written
        // over an earlier one.
        const std::string exam = Path("d" + std::to_string(round++) + ".joint");
        WritePair(exam, [&c](UDataTree& root, UFile* raw) {
            AddRois(root, raw, c.rois, c.count == -1 ? int32_t(c.rois.size()) : c.count);
        });
        UVaveFUFile record(0, exam);
        EXPECT_EQ(record.Load(), c.loads);
        EXPECT_EQ(record.GetInfo().RoiIndices, c.indices);
        // The count tells the regions kept, not the number the tree claimed: 1 for the case that
        // claims 3.
        EXPECT_EQ(record.GetInfo().nRoiCount, int32_t(c.indices.size()));
        std::vector<int32_t> sizes;
        for (const UVaveFURoiData& roi : record.GetRoiData())
        {
            sizes.push_back(roi.nArraySize);
            // A curve pointer is null exactly when the size is 0, so the size alone tells whether
            // there are values to read.
            EXPECT_EQ(roi.pTIC == nullptr, roi.nArraySize == 0);
        }
        EXPECT_EQ(sizes, c.sizes);
    }
}

// Two entries of one type keep the later value; an empty map writes a size
// of 0 and no entries.
TEST_F(FollowUpRecordTest, ParameterMaps)
{
    WritePair(Path("p.joint"), [](UDataTree& root, UFile* raw) {
        // Type 5 comes first with 1.0 and third with 3.0, with type 7 between them, so the repeat
        // is not next to its first entry.
        AddRois(root, raw, {RoiSpec{1, 2, {{5, 1.0F}, {7, 2.0F}, {5, 3.0F}}}, RoiSpec{2, 2, {}}}, 2);
    });
    UVaveFUFile record(0, Path("p.joint"));
    ASSERT_TRUE(record.Load());
    ASSERT_EQ(record.GetRoiData().size(), 2U);
    EXPECT_EQ(record.GetRoiData()[0].ParamValues, (std::map<int32_t, float>{{5, 3.0F}, {7, 2.0F}}));
    EXPECT_TRUE(record.GetRoiData()[1].ParamValues.empty());
    UFile raw;
    ASSERT_TRUE(raw.Open(Path("maps.bin").c_str(), 0x302));
    UDataTree tree("FileInfo0", nullptr);
    ASSERT_TRUE(record.WriteToTree(&tree, &raw));
    raw.Close();
    // Regions are numbered from 0 in the written tree, by position: LocalROIParam1 belongs to the
    // second region, whose own index is 2.
    const UDataTree* empty = tree.GetSubTree("LocalROIParam1");
    ASSERT_NE(empty, nullptr);
    // Starts at -1 so that the 0 expected below must have been read from the tree.
    int32_t size = -1;
    EXPECT_TRUE(empty->GetElement("ParamValuesMapSize", size));
    EXPECT_EQ(size, 0);
    EXPECT_EQ(empty->GetSubTree("ParamValuesMap0"), nullptr);
}
