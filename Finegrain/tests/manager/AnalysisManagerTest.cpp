// The analysis manager: opening an exam directly or through a result's
// name, restoring the saved frame and smoothing level, the regions and the
// folder the back-end files are unpacked into, saving into numbered result
// folders, the frame sent to the back end and the ruler-type settings.

#include "ILargeBuffer.h"
#include "ULine.h"
#include "URect.h"
#include "ManagerTestSupport.h"
#include "ParamValueRng.h"
#include "UDicomFile.h"
#include "UImgImpFinegrainQAPostProc.h"
#include "USRCAnalysisManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace {

// Creates the missing parent folders first, since an output stream does not, and replaces any
// earlier content. The file is closed on return, so the code under test can read it at once.
void WriteText(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << text;
}

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, which fails a
// comparison with the expected content.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Builds a ParamInfo.txt text. An empty argument leaves its key out altogether, which is a
// different case from a key with a bad value; with both empty only the section header remains.
std::string ParamInfo(const std::string& frame, const std::string& level)
{
    std::string text = "[Param]\n";
    if (!frame.empty())
        text += "CurFrameIndex=" + frame + "\n";
    if (!level.empty())
        text += "SmoothLevel=" + level + "\n";
    return text;
}

using AnalysisManager = ManagerTest;

TEST_F(AnalysisManager, OpensTheExamAResultPathNames)
{
    const std::string exams = dir / "exams";
    VMFixture vm;
    // Four frames make 0 to 3 valid, so the saved frames 2 and 3 used below can both be shown.
    vm.frames = 4;
    MakeExam(exams + "/IMG01.DCM", vm);
    MakeExam(exams + "/img02.dcm", vm);
    WriteText(exams + "/IMG01-RESULT_3/ParamInfo.txt", ParamInfo("2", "1"));
    WriteText(exams + "/img02-RESULT_7/ParamInfo.txt", ParamInfo("3", "4"));
    struct Case {
        const char* name;
        std::string path;
        bool ok;
        std::string dicom;
        int index, frame, level;
    };
    // The exam name is the part before "-RESULT_", with .DCM or .dcm as found on disk. The index
    // is read only when a '.' follows it: "_12" without one still opens IMG01.DCM, but as index 0
    // and with no saved state, so the frame stays -1 and the level 2. For x-RESULT_3.SRCER the
    // index 3 is kept even though the open fails.
    const Case cases[] = {
        {"result file", exams + "/IMG01-RESULT_3.SRCER", true, exams + "/IMG01.DCM", 3, 2, 1},
        {"no '.' after the index", exams + "/IMG01-RESULT_12", true, exams + "/IMG01.DCM", 0, -1, 2},
        {"lower-case exam", exams + "/img02-RESULT_7.SRCER", true, exams + "/img02.dcm", 7, 3, 4},
        {"the exam itself", exams + "/IMG01.DCM", true, exams + "/IMG01.DCM", 0, -1, 2},
        {"x-RESULT_3.SRCER without its exam", exams + "/x-RESULT_3.SRCER", false, "", 3, -1, 0},
        {"a missing exam", exams + "/NONE.DCM", false, "", 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        USRCAnalysisManager manager;
        EXPECT_EQ(manager.Open(c.path), c.ok);
        // The path is kept as given, also after a failed open; saving relies on that.
        EXPECT_EQ(manager.GetOpenedPath(), c.path);
        EXPECT_EQ(manager.GetExam().GetDicomPath(), c.dicom);
        EXPECT_EQ(manager.GetResultIndex(), c.index);
        EXPECT_EQ(manager.GetCurFrameIndex(), c.frame);
        EXPECT_EQ(manager.GetExam().GetCineBuffer().GetParamPack().CurSmoothLeve, c.level);
        int w = 0, h = 0;
        // An opened exam has no image until a frame is chosen, so the rows with frame -1 expect
        // null here although the open succeeded.
        EXPECT_EQ(manager.GetFrameImage(w, h) != nullptr, c.ok && c.frame >= 0);
        if (!c.ok) {
            // A failed open leaves neither regions nor VM info behind.
            EXPECT_TRUE(manager.GetExam().GetRegions().empty());
            EXPECT_EQ(manager.GetExam().GetCineBuffer().GetVMInfo(), nullptr);
        }
        // Opening gave the back end a parameter source; it is taken away before this manager ends
        // with the iteration.
        backEnd->SetParamSource(nullptr, nullptr);
    }
}

// A folder above the exams named like a result ("Trial-RESULT_2024") makes
// nothing a result: a loop there opens as itself, a result opens the loop
// its own name names, and saves name their results after the loop.
TEST_F(AnalysisManager, AFolderNamedLikeAResultMakesNoResult)
{
    const std::string exams = dir / "Trial-RESULT_2024/exams";
    VMFixture vm;
    vm.frames = 3;
    MakeExam(exams + "/IMG01.DCM", vm);
    WriteText(exams + "/IMG01-RESULT_5/ParamInfo.txt", ParamInfo("2", "1"));
    struct Case {
        std::string path;
        int index, frame;
        std::string saved;
    };
    // If the marker were searched for in the whole path, the folder's "-RESULT_2024" would be
    // found first. The loop therefore has to report index 0 and, with no counter file present,
    // save as number 1. The result has to report 5 and save under 5 again.
    const Case cases[] = {
        {exams + "/IMG01.DCM", 0, -1, exams + "/IMG01-RESULT_1.SRCER"},
        {exams + "/IMG01-RESULT_5.SRCER", 5, 2, exams + "/IMG01-RESULT_5.SRCER"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        RecordingSaveTool tool;
        USRCAnalysisManager manager;
        EXPECT_TRUE(manager.Open(c.path));
        EXPECT_EQ(manager.GetExam().GetDicomPath(), exams + "/IMG01.DCM");
        EXPECT_EQ(manager.GetResultIndex(), c.index);
        EXPECT_EQ(manager.GetCurFrameIndex(), c.frame);
        std::string name;
        ASSERT_TRUE(manager.Save("", name));
        ASSERT_EQ(tool.saved.size(), 1u);
        EXPECT_EQ(tool.saved[0].path, c.saved);
        // The returned name is the saved file's name without folder and extension, which is also
        // the name of the result folder.
        EXPECT_EQ(name, std::filesystem::path(c.saved).stem().string());
        EXPECT_TRUE(std::filesystem::is_directory(exams + "/" + name));
        backEnd->SetParamSource(nullptr, nullptr);
    }
}

TEST_F(AnalysisManager, ParamInfoIsRestoredOrRefused)
{
    const std::string exams = dir / "exams";
    VMFixture vm;
    vm.frames = 4;
    MakeExam(exams + "/IMG01.DCM", vm);
    struct Case {
        const char* name;
        std::string text; // empty: no file; "<dir>": a folder in its place
        bool ok;
        int frame, level;
    };
    // An absent key and an unreadable number differ: without keys the frame stays -1 and the level
    // 2, while "x" and "y" are both read as 0. Levels run from 0 to 4, so 5 and -2 are dropped and
    // 2 stays, yet the frame 3 of the same file is still taken. A folder in place of the file
    // makes the open fail.
    const Case cases[] = {
        {"absent", "", true, -1, 2},
        {"frame and level", ParamInfo("1", "0"), true, 1, 0},
        {"level beyond the pack's five", ParamInfo("3", "5"), true, 3, 2},
        {"negative level", ParamInfo("3", "-2"), true, 3, 2},
        {"no keys", ParamInfo("", ""), true, -1, 2},
        {"not a number", ParamInfo("x", "y"), true, 0, 0},
        {"unreadable", "<dir>", false, -1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string info = exams + "/IMG01-RESULT_1/ParamInfo.txt";
        // The previous row may have left a file or a folder at the same path, so the whole result
        // folder is cleared.
        std::filesystem::remove_all(exams + "/IMG01-RESULT_1");
        if (c.text == "<dir>")
            std::filesystem::create_directories(info);
        else if (!c.text.empty())
            WriteText(info, c.text);
        USRCAnalysisManager manager;
        EXPECT_EQ(manager.Open(exams + "/IMG01-RESULT_1.SRCER"), c.ok);
        // The loop is loaded whatever the parameter file says.
        EXPECT_NE(manager.GetExam().GetCineBuffer().GetVMInfo(), nullptr);
        EXPECT_EQ(manager.GetCurFrameIndex(), c.frame);
        EXPECT_EQ(manager.GetExam().GetCineBuffer().GetParamPack().CurSmoothLeve, c.level);
        backEnd->SetParamSource(nullptr, nullptr);
    }
}

TEST_F(AnalysisManager, RegionsBecomeRelativeAndReachTheBackEnd)
{
    MakeExam(dir / "exams/IMG01.DCM", VMFixture());
    USRCAnalysisManager manager;
    ASSERT_TRUE(manager.Open(dir / "exams/IMG01.DCM"));
    const std::vector<URegionDcmFormat>& regions = manager.GetExam().GetRegions();
    ASSERT_EQ(regions.size(), 2u);
    // Minimum x, minimum y, maximum x, maximum y of each region. The first region starts at 0,0
    // and the second lies 400 to its right.
    const std::uint32_t expected[2][4] = {{0, 0, 300, 250}, {400, 0, 700, 250}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(regions[std::size_t(i)].RegionLocationMinX0, expected[i][0]) << i;
        EXPECT_EQ(regions[std::size_t(i)].RegionLocationMinY0, expected[i][1]) << i;
        EXPECT_EQ(regions[std::size_t(i)].RegionLocationMaxX1, expected[i][2]) << i;
        EXPECT_EQ(regions[std::size_t(i)].RegionLocationMaxY1, expected[i][3]) << i;
    }
    // One image for each of the two regions.
    EXPECT_EQ(backEnd->GetImageCount(), 2u);
    // The id is looked up by the region's relative rectangle, the same four numbers as in the
    // second expected row.
    const UGUID second = manager.GetRegionId(URect(400, 0, 700, 250));
    ASSERT_NE(backEnd->FindImageParam(second), nullptr);
    EXPECT_EQ(backEnd->FindImageParam(second)->left, 400);
    // The size and frame count are compared with a separate reading of the same DICOM file, so no
    // numbers have to be repeated here.
    UDicomFile file;
    ASSERT_TRUE(file.LoadFile((dir / "exams/IMG01.DCM").c_str()));
    EXPECT_EQ(manager.GetExam().GetWidth(), file.GetDcmFileBasicInfo().m_nWidth);
    EXPECT_EQ(manager.GetExam().GetHeight(), file.GetDcmFileBasicInfo().m_nHeight);
    EXPECT_EQ(manager.GetExam().GetFrameCount(), file.GetDcmFileBasicInfo().m_nFrameNum);
}

TEST_F(AnalysisManager, ExamsOfTheSameNameUnpackIntoTheirOwnFolders)
{
    VMFixture first, second;
    first.frames = second.frames = 2;
    second.bFrames = second.BPixels();
    // Flips the low 24 bits and keeps the top byte, so 0xFF102030 becomes 0xFFEFDFCF. Every pixel
    // differs from the first exam's, and a frame taken from the wrong folder cannot match.
    for (std::uint32_t& p : second.bFrames)
        p ^= 0x00FFFFFFu; // other pixels
    std::filesystem::create_directories(dir / "exams/a");
    std::filesystem::create_directories(dir / "exams/b");
    MakeExam(dir / "exams/a/IMG01.DCM", first);
    MakeExam(dir / "exams/b/IMG01.DCM", second);
    std::vector<std::uint32_t> shown[2];
    std::string folders[2];
    int index = 0;
    for (const char* sub : {"a", "b"}) {
        USRCAnalysisManager manager;
        ASSERT_TRUE(manager.Open(dir / (std::string("exams/") + sub + "/IMG01.DCM")));
        // A freshly opened exam stands at frame -1 and has no image, so a frame must be chosen
        // first.
        manager.SetCurFrame(0);
        int w = 0, h = 0;
        const std::uint32_t* frame = manager.GetFrameImage(w, h);
        ASSERT_NE(frame, nullptr);
        // The pixels are copied out because the manager ends with this iteration and the
        // comparison comes after the loop.
        shown[index].assign(frame, frame + w * h);
        folders[index] = manager.GetExam().GetExtractionFolder();
        ++index;
        backEnd->SetParamSource(nullptr, nullptr);
    }
    // The file names are equal, so only the part made from the full path can tell the folders
    // apart.
    EXPECT_NE(folders[0], folders[1]);
    for (const std::string& f : folders) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(f.rfind(ExamTempFolder() + "/IMG01.DCM_", 0), 0u) << f;
        EXPECT_EQ(f.substr(f.size() - 8), "_src_tmp") << f;
    }
    const std::vector<std::uint32_t> firstPixels = first.BPixels();
    // The fixture's pixels hold the frames one after another, so the first width times height
    // values are frame 0.
    EXPECT_EQ(shown[0], std::vector<std::uint32_t>(firstPixels.begin(), firstPixels.begin() + first.width * first.height));
    EXPECT_EQ(shown[1], std::vector<std::uint32_t>(second.bFrames.begin(),
                                                   second.bFrames.begin() + second.width * second.height));
    // 64-bit FNV-1a of the full path, in 16 hex digits.
    EXPECT_EQ(USRCExamData::ExtractionFolderName("/e/IMG01.DCM"), "IMG01.DCM_" + [] {
        // The hash is worked out here independently of the code under test. The order matters:
        // each byte is mixed in by exclusive or before the multiplication, which wraps at 64 bits.
        // The unsigned char keeps bytes above 127 from being sign-extended.
        std::uint64_t h = 0xcbf29ce484222325ull;
        for (unsigned char c : std::string("/e/IMG01.DCM"))
            h = (h ^ c) * 0x100000001b3ull;
        // Sixteen digits and the terminating zero. The format pads with leading zeros, so the name
        // has the same length for any hash value.
        char text[17];
        std::snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(h));
        return std::string(text);
    }());
}

// The unpacked scanner files are patient data: their folder is the owner's
// alone and so is each file, under the usual umask, and a folder an older
// run left open to others is closed when the exam is opened again.
TEST_F(AnalysisManager, UnpackedScannerFilesAreTheOwnersAlone)
{
    // With this mask a plainly created folder would get 0755 and a file 0644, so the 0700 and 0600
    // expected below can only come from the unpacking code itself.
    const ScopedUmask mask(022);
    VMFixture vm;
    vm.frames = 2;
    MakeExam(dir / "exams/IMG01.DCM", vm);
    const char* const files[] = {"FinegrainVelmoraBE.txt", "FinegrainVelmoraBE.bin", "FinegrainVelmoraVM.txt",
                                 "FinegrainVelmoraVM.bin"};
    // The first pass checks a new folder, the second one that exists already with wider modes.
    for (bool leftOpen : {false, true}) {
        SCOPED_TRACE(leftOpen ? "left open by an older run" : "unpacked now");
        std::string folder;
        {
            USRCAnalysisManager manager;
            ASSERT_TRUE(manager.Open(dir / "exams/IMG01.DCM"));
            folder = manager.GetExam().GetExtractionFolder();
            // The inner block ends the first manager before the modes are changed; the unpacked
            // folder stays on disk after it.
            backEnd->SetParamSource(nullptr, nullptr);
        }
        if (leftOpen) {
            // Sets the modes that the usual umask would have produced, for the folder and then for
            // its files.
            ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
            for (const char* file : files)
                ASSERT_EQ(::chmod((folder + "/" + file).c_str(), 0644), 0);
            USRCAnalysisManager manager;
            ASSERT_TRUE(manager.Open(dir / "exams/IMG01.DCM"));
            // The same exam path gives the same folder, so this open meets the loosened files and
            // not a new set.
            EXPECT_EQ(manager.GetExam().GetExtractionFolder(), folder);
            backEnd->SetParamSource(nullptr, nullptr);
        }
        EXPECT_EQ(ModeOf(folder), "0700");
        for (const char* file : files)
            EXPECT_EQ(ModeOf(folder + "/" + file), "0600") << file;
        // Removes the unpacked files so that nothing is carried over into the next pass.
        EmptyExamTempFolder();
    }
}

TEST_F(AnalysisManager, SaveNamesAndMakesTheResultFolder)
{
    const std::string exams = dir / "exams";
    struct Case {
        const char* name;
        std::string opened;
        std::string basicInfo; // SaveIndex line, empty: no file
        bool ok;
        std::string result;    // the saved path
        std::string folder;    // made by the save
    };
    // A new result is numbered from SaveIndex, where 0 or a missing file counts as 1. A path that
    // is already a result keeps its own number, so SaveIndex=9 is ignored for IMG01-RESULT_3, and
    // it keeps the spelling of its extension, as ".srcer" shows. Names ending in .dicom, or with
    // nothing before .dcm, cannot be saved.
    const Case cases[] = {
        {"exam, index 4", exams + "/IMG01.DCM", "SaveIndex=4", true, exams + "/IMG01-RESULT_4.SRCER",
         exams + "/IMG01-RESULT_4"},
        {"exam, index 0", exams + "/IMG01.DCM", "SaveIndex=0", true, exams + "/IMG01-RESULT_1.SRCER",
         exams + "/IMG01-RESULT_1"},
        {"exam without BasicInfo.txt", exams + "/IMG01.DCM", "", true, exams + "/IMG01-RESULT_1.SRCER",
         exams + "/IMG01-RESULT_1"},
        {"lower-case .dcm", exams + "/IMG01.dcm", "SaveIndex=2", true, exams + "/IMG01-RESULT_2.SRCER",
         exams + "/IMG01-RESULT_2"},
        {"result", exams + "/IMG01-RESULT_3.SRCER", "SaveIndex=9", true, exams + "/IMG01-RESULT_3.SRCER",
         exams + "/IMG01-RESULT_3"},
        {"result in lower case", exams + "/IMG01-RESULT_5.srcer", "", true, exams + "/IMG01-RESULT_5.srcer",
         exams + "/IMG01-RESULT_5"},
        {".dicom", exams + "/IMG01.dicom", "SaveIndex=2", false, "", ""},
        {"too short", ".dcm", "", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from an empty folder; a result folder left by an earlier row would hold
        // its number.
        std::filesystem::remove_all(exams);
        std::filesystem::create_directories(exams);
        // The counter file lies in a folder named after the exam without its extension.
        if (!c.basicInfo.empty())
            WriteText(exams + "/IMG01/BasicInfo.txt", "[SaveInfo]\n" + c.basicInfo + "\nsaveResultCount=3\n");
        RecordingSaveTool tool;
        USRCAnalysisManager manager;
        EXPECT_FALSE(manager.Open(c.opened)); // no such exam: only the path is kept
        std::string name = "old";
        // The name "typed" appears in none of the expected results: the name comes from the opened
        // path alone.
        EXPECT_EQ(manager.Save("typed", name), c.ok);
        if (!c.ok) {
            // A refused save clears the old name and never reaches the tool.
            EXPECT_EQ(name, "");
            EXPECT_TRUE(tool.saved.empty());
            continue;
        }
        ASSERT_EQ(tool.saved.size(), 1u);
        EXPECT_EQ(tool.saved[0].path, c.result);
        EXPECT_EQ(tool.saved[0].fileType, 1);
        EXPECT_EQ(name, std::filesystem::path(c.result).stem().string());
        struct stat st {};
        ASSERT_EQ(::stat(c.folder.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        // The result folder is for its owner only.
        EXPECT_EQ(st.st_mode & 0777, 0700u);
    }
}

TEST_F(AnalysisManager, TheFirstSavesIndexIsLatched)
{
    const std::string exams = dir / "exams";
    WriteText(exams + "/IMG01/BasicInfo.txt", "[SaveInfo]\nSaveIndex=0\n");
    RecordingSaveTool tool;
    USRCAnalysisManager manager;
    // No exam file exists, so the outcome is not checked; the kept path is enough for saving.
    manager.Open(exams + "/IMG01.DCM");
    std::string name;
    ASSERT_TRUE(manager.Save("", name));
    EXPECT_EQ(name, "IMG01-RESULT_1");
    // The first save stores its number in the manager, which held index 0 before.
    EXPECT_EQ(manager.GetResultIndex(), 1);
    // The window raises the index after the first save; this run keeps 1.
    WriteText(exams + "/IMG01/BasicInfo.txt", "[SaveInfo]\nSaveIndex=2\n");
    // The counter now says 2 and the folder for 1 exists, yet the same path is saved again. The
    // search for a number is for a manager without an index, and this one holds 1 since the first
    // save.
    ASSERT_TRUE(manager.Save("", name));
    EXPECT_EQ(name, "IMG01-RESULT_1");
    ASSERT_EQ(tool.saved.size(), 2u);
    EXPECT_EQ(tool.saved[1].path, exams + "/IMG01-RESULT_1.SRCER");
}

TEST_F(AnalysisManager, ASaveWhoseFolderCannotBeMadeSendsNothing)
{
    const std::string exams = dir / "exams";
    // Something that is no folder stands where the result folder goes: the
    // folder cannot be made, whoever runs the test.
    WriteText(exams + "/IMG01-RESULT_3", "not a folder");
    // The second path has no parent folder: the save makes the result folder alone and does not
    // create missing folders above it.
    for (const std::string& opened : {exams + "/IMG01-RESULT_3.SRCER", exams + "/missing/IMG01.DCM"}) {
        SCOPED_TRACE(opened);
        RecordingSaveTool tool;
        USRCAnalysisManager manager;
        manager.Open(opened);
        std::string name = "old";
        EXPECT_FALSE(manager.Save("", name));
        // The earlier value must not survive a failed save, or a caller could take it for the new
        // result's name.
        EXPECT_EQ(name, "");
        EXPECT_TRUE(tool.saved.empty());
    }
}

TEST_F(AnalysisManager, EveryFrameReachesTheBackEndButOnlyChangesReachTheAnalysis)
{
    VMFixture vm;
    vm.frames = 3;
    MakeExam(dir / "exams/IMG01.DCM", vm);
    USRCAnalysisManager manager;
    ASSERT_TRUE(manager.Open(dir / "exams/IMG01.DCM"));
    // Starts the analysis so that there is a second receiver of frames besides the back end.
    UImgImpFinegrainQAPostProc* proc = manager.StartQualityAnalysis()->GetPostProc();
    ASSERT_NE(proc, nullptr);
    // Drops what opening the exam delivered, so only the frame changes below are counted.
    observer.deliveries.clear();
    EXPECT_TRUE(manager.SetCurFrame(1));
    EXPECT_EQ(proc->GetCurFrame(), 1);
    ASSERT_TRUE(proc->SetCurFrame(2)); // the analysis moved on by itself
    // The manager compares with its own last index, not with the analysis's position. Both are 1,
    // so the analysis is left at 2, while the back end is told 1 once more.
    EXPECT_TRUE(manager.SetCurFrame(1)); // the same index again
    EXPECT_EQ(proc->GetCurFrame(), 2);
    EXPECT_EQ(manager.GetCurFrameIndex(), 1);
    std::vector<std::string> frames;
    for (const std::string& change : observer.Flat())
        if (change.find(":4710=") != std::string::npos)
            frames.push_back(change.substr(change.find(':') + 1));
    EXPECT_EQ(frames, (std::vector<std::string>{"4710=1", "4710=1"}));
    // The analysis is held by a process-wide holder, so it must be left here or it would remain
    // for later tests.
    manager.LeaveQualityAnalysis();
    EXPECT_FALSE(UFinegrainQAPostProcHolder::GetInstance()->HasPostProc());
}

TEST_F(AnalysisManager, PlayRangeAndSmoothingQuestions)
{
    VMFixture vm;
    vm.beginFrame = 5;
    vm.endFrame = 40;
    MakeExam(dir / "exams/IMG01.DCM", vm);
    USRCAnalysisManager manager;
    EXPECT_FALSE(manager.IsFramePosInPlayRange()); // -1 before any frame, range 0..0
    ASSERT_TRUE(manager.Open(dir / "exams/IMG01.DCM"));
    // Both ends belong to the range 5 to 40, so 5 and 40 are inside while 4 and 41 are just
    // outside.
    for (const auto& [frame, inside] : std::vector<std::pair<int, bool>>{{4, false}, {5, true}, {40, true}, {41, false}}) {
        manager.SetCurFrame(frame);
        EXPECT_EQ(manager.IsFramePosInPlayRange(), inside) << frame;
    }
    EXPECT_EQ(manager.GetSmoothLevel(), 2);
    manager.SetSmoothLevel(4);
    EXPECT_EQ(manager.GetSmoothLevel(), 4);
    int minimum = -1, maximum = -1, step = -1;
    // Filled beforehand to show that the labels are appended. The caller has to pass an empty list
    // to get the level names alone.
    std::vector<std::string> labels = {"kept"};
    ASSERT_TRUE(manager.GetSmoothLevelRange(minimum, maximum, step, labels));
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 4);
    EXPECT_EQ(step, 1);
    EXPECT_EQ(labels, (std::vector<std::string>{"kept", "0", "1", "2", "3", "4"}));
    int count = -1;
    // The pointer is null exactly when the count is 0, so the count has to be looked at first.
    const UFinegrainMapBarParam* bars = manager.GetMapBars(count);
    EXPECT_EQ(count, int(manager.GetExam().GetCineBuffer().GetParamPack().MapBars.size()));
    EXPECT_EQ(bars != nullptr, count > 0);
    // Without a pack the back end does not answer: nothing is written.
    backEnd->SetParamSource(nullptr, nullptr);
    // Set back to -1 so that a value written by the failing call would be noticed.
    minimum = maximum = step = -1;
    EXPECT_FALSE(manager.GetSmoothLevelRange(minimum, maximum, step, labels));
    EXPECT_EQ(minimum, -1);
    // Still "kept" and the five level names from the successful call.
    EXPECT_EQ(labels.size(), 6u);
}

TEST_F(AnalysisManager, RegionShapesAndDepthMarksAccumulate)
{
    // No exam is opened: the shapes and marks are held by the manager independently of one.
    USRCAnalysisManager manager;
    ULine a(0, 0, 5, 5), b(1, 1, 2, 2);
    manager.AddRegionShapes({&a}, {1, 2}, 3);
    manager.AddRegionShapes({&a, &b}, {7}, 1);
    std::vector<std::vector<UShape*>> shapes;
    std::vector<int> values;
    int kind = -1;
    manager.GetRegionShapes(shapes, values, kind);
    ASSERT_EQ(shapes.size(), 2u);
    // The shapes come back as the same addresses that were passed in, so the caller's objects must
    // live as long as the manager's list is used.
    EXPECT_EQ(shapes[1], (std::vector<UShape*>{&a, &b}));
    // Only the shape lists accumulate. The values and the kind are those of the last call, so {1,
    // 2} and 3 are gone.
    EXPECT_EQ(values, (std::vector<int>{7}));
    EXPECT_EQ(kind, 1);
    std::vector<UDepthScaleTick> ticks(2);
    ticks[1].value = 4.5;
    ticks[1].label = true;
    manager.AddDepthMarks(ticks);
    ticks[1].value = 9.0; // the manager keeps its own copy
    // An empty list is still an entry, so the marks keep one element for each call.
    manager.AddDepthMarks({});
    const auto marks = manager.GetDepthMarks();
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0][1].value, 4.5);
    EXPECT_TRUE(marks[1].empty());
}

// Needs only a temporary folder; these tests open no exam and use no back end.
class RulerTypes : public ::testing::Test {
protected:
    ScopedTempDir dir;
};

TEST_F(RulerTypes, TheFactoryFileIsCopiedOnFirstUseAndReadOnce)
{
    // Both the user folder and the factory folder are moved into the temporary folder. The user
    // folder does not exist yet, which is what makes the first load copy the file.
    ScopedFinegrainConfig config("UserDataPath=" + (dir / "user") + "\nPRESET_FACTORY_BASE_PATH=" + (dir / "factory") +
                                 "\n");
    const std::string factory = dir / "factory/VAVE/SRCEUS_Setting.ini";
    // "oval" is no number and must be read as 0. The second section must be copied with the file
    // but must not reach the map.
    WriteText(factory, "[RulerType]\nMOPID.ABD.AurelMSCQA.Vessel.Density=6\n"
                       "MOPID.ABD.AurelMSCQA.Vessel.Density.Ratio.Fix=5\n"
                       "MOPID.ABD.AurelMSCQA.Vessel.Density.Ratio.Shell=oval\n"
                       "[Export]\nFormat=2\n");
    QMap<QString, int> map;
    LoadRulerTypes(map);
    const std::string user = dir / "user/Setting/VAVE/SRCEUS_Setting.ini";
    ASSERT_TRUE(std::filesystem::exists(user));
    // The copy is byte for byte, including the section that the loader does not use.
    EXPECT_EQ(ReadWholeFile(user), ReadWholeFile(factory));
    // Python's reading of the copied file.
    std::string output;
    // A second, independent reader of the same file. The optionxform setting keeps the case of the
    // keys, which configparser would otherwise lower, and values that are not whole numbers print
    // as 0.
    ASSERT_EQ(RunProgram({"/usr/bin/python3", "-c",
                          "import configparser, sys\n"
                          "c = configparser.ConfigParser(); c.optionxform = str; c.read(sys.argv[1])\n"
                          "for k, v in sorted(c['RulerType'].items()):\n"
                          "    print(k, int(v) if v.lstrip('-').isdigit() else 0)\n",
                          user},
                         output),
              0)
        << output;
    // A QMap runs in key order, which for these plain ASCII keys is the order of Python's sorted,
    // so the two texts can be compared directly.
    std::string mine;
    for (auto it = map.begin(); it != map.end(); ++it)
        mine += it.key().toStdString() + " " + std::to_string(it.value()) + "\n";
    EXPECT_EQ(mine, output);
    EXPECT_EQ(map.value("MOPID.ABD.AurelMSCQA.Vessel.Density.Ratio.Shell", -1), 0);
    EXPECT_EQ(map.size(), 3);

    // A user file of its own is read as it is.
    WriteText(user, "[RulerType]\nA=1\n");
    QMap<QString, int> again;
    LoadRulerTypes(again);
    // One entry means that the factory file was neither copied over the user's file nor merged
    // into it.
    EXPECT_EQ(again.size(), 1);
    EXPECT_EQ(again.value("A"), 1);

    // The process-wide map is read on the first call only.
    QMap<QString, int>& once = GetRulerTypeMap();
    // The map must have been fetched before B is written; only then does B's absence below show
    // that the file was not read again.
    WriteText(user, "[RulerType]\nA=1\nB=2\n");
    EXPECT_EQ(&GetRulerTypeMap(), &once);
    EXPECT_EQ(GetRulerTypeMap().size(), once.size());
    EXPECT_FALSE(GetRulerTypeMap().contains("B"));
}

TEST_F(RulerTypes, WithoutAFactoryFileTheMapIsEmpty)
{
    // The factory folder named here is never created.
    ScopedFinegrainConfig config("UserDataPath=" + (dir / "user") + "\nPRESET_FACTORY_BASE_PATH=" + (dir / "none") +
                                 "\n");
    QMap<QString, int> map;
    LoadRulerTypes(map);
    EXPECT_TRUE(map.isEmpty());
    // The user's settings folder is made even though there is nothing to copy into it.
    EXPECT_TRUE(std::filesystem::is_directory(dir / "user/Setting/VAVE"));
}

} // namespace

// A new result takes the first number from the counter on that nothing
// holds: a result folder, a result file or anything else of that name
// (left by a save stopped before it raised the counter) is passed over.
TEST_F(AnalysisManager, ASaveTakesTheFirstResultNumberNothingHolds)
{
    const std::string exams = dir / "exams";
    struct Case {
        const char* name;
        // Entries are relative to the exams folder.
        std::vector<std::string> present; // ending in "/": a folder
        int expected;
    };
    // The counter is 2 in every row. The row with 2 as a folder, 3 as a file and 4 as a folder
    // gives 5, since each kind of entry blocks its number. Number 1 lies below the counter and
    // plays no part, and IMG02's folder blocks nothing for IMG01.
    const Case cases[] = {
        {"nothing there", {}, 2},
        {"the counter's folder", {"IMG01-RESULT_2/"}, 3},
        {"the counter's file", {"IMG01-RESULT_2.SRCER"}, 3},
        {"a file where the folder goes", {"IMG01-RESULT_2"}, 3},
        {"folders and files in a row", {"IMG01-RESULT_2/", "IMG01-RESULT_3.SRCER", "IMG01-RESULT_4/"}, 5},
        {"below the counter only", {"IMG01-RESULT_1/"}, 2},
        {"another exam's", {"IMG02-RESULT_2/"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Also removes the result folder made by the previous row, which would hold a number in
        // this one.
        std::filesystem::remove_all(exams);
        std::filesystem::create_directories(exams);
        WriteText(exams + "/IMG01/BasicInfo.txt", "[SaveInfo]\nSaveIndex=2\n");
        for (const std::string& entry : c.present) {
            if (entry.back() == '/')
                std::filesystem::create_directories(exams + "/" + entry);
            else
                WriteText(exams + "/" + entry, "kept");
        }
        RecordingSaveTool tool;
        USRCAnalysisManager manager;
        manager.Open(exams + "/IMG01.DCM");
        std::string name;
        ASSERT_TRUE(manager.Save("", name));
        EXPECT_EQ(name, "IMG01-RESULT_" + std::to_string(c.expected));
        // The manager takes over the number that was free, not the one in the counter file.
        EXPECT_EQ(manager.GetResultIndex(), c.expected);
        for (const std::string& entry : c.present) {
            if (entry.back() != '/') {
                // Files that blocked a number are passed over and keep their content.
                EXPECT_EQ(ReadText(exams + "/" + entry), "kept");
            }
        }
    }
}

// The tool that could not write the result file (a full disk, a name too
// long) makes the save fail; the result name stays empty.
TEST_F(AnalysisManager, ASaveWhoseFileWasNotWrittenFails)
{
    const std::string exams = dir / "exams";
    // Covers a new result, which still has to find its number, and an existing one that is saved
    // under its own.
    for (const std::string& opened : {exams + "/IMG01.DCM", exams + "/IMG01-RESULT_3.SRCER"}) {
        SCOPED_TRACE(opened);
        RecordingSaveTool tool;
        // The tool takes the request but reports that nothing was written.
        tool.written = false;
        USRCAnalysisManager manager;
        manager.Open(opened);
        std::string name = "old";
        EXPECT_FALSE(manager.Save("", name));
        EXPECT_EQ(name, "");
        // The tool was asked once, so this failure comes after the result folder was made, unlike
        // a folder that cannot be made, where nothing is sent.
        EXPECT_EQ(tool.saved.size(), 1u);
    }
}
