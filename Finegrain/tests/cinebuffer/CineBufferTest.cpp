#include "BackEndTestSupport.h"
#include "CineVisitFuzz.h"
#include "FileTestSupport.h"
#include "FuzzReplay.h"
#include "ILargeBuffer.h"
#include "KilledChild.h"
#include "LargestAllocation.h"
#include "SrcExamFixture.h"
#include "ScopedAssertRecorder.h"
#include "SmallDisk.h"
#include "UDataTree.h"
#include "UDcmLibraryGuard.h"
#include "UDicomFile.h"
#include "UDicomFileVistor_SRCInfo.h"
#include "UFinegrainVMInfo.h"
#include "FillCoreParam.h"
#include "UCoordiConvert.h"
#include "URegionDcmFormat.h"
#include "USRCCineBuffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>

namespace {
namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// Taken before the program has a second thread: a test of a full disk
// mounts one.
const bool kCineBufferNamespace = small_disk::TakeMountNamespace();

const char* const kNames[] = {"FinegrainVelmoraBE.txt", "FinegrainVelmoraBE.bin", "FinegrainVelmoraVM.txt",
                              "FinegrainVelmoraVM.bin"};

struct CineBuffer : BackEndTest {
    ScopedTempDir dir;
    std::string src = dir / "src";
    std::string out = dir / "exam";
    std::string dcm = dir / "exam.dcm";
    SrcExamFiles files;
    std::int64_t poolBefore = ILargeBuffer::LiveCount();

    UDcmLibraryGuard dicom; // files open through the program's factory

    void SetUp() override
    {
        BackEndTest::SetUp();
        dicom.Startup();
        backEnd->AddImageParam(0, 0, 0, 400, 300);
        fs::create_directory(src);
        ASSERT_TRUE(WriteSrcFiles(src, VMFixture(), BEElements(), files));
    }
    void TearDown() override
    {
        dicom.Shutdown();
        BackEndTest::TearDown();
        EXPECT_EQ(ILargeBuffer::LiveCount(), poolBefore);
    }
    bool Visit(const std::string& path, const std::string& folder)
    {
        UDicomFile file;
        if (!file.LoadFile(path.c_str()))
            return false;
        UDicomFileVistor_SRCInfo visitor(folder);
        return file.Visit(visitor);
    }
};

TEST_F(CineBuffer, TheFourFilesEqualTheElementsAndLoadIntoTheBackEnd)
{
    for (const char* syntax : {"explicit", "implicit"}) {
        ScopedTempDir target;
        const std::string exam = target / "exam.dcm";
        ASSERT_TRUE(PackSrcExam(exam, files, {"--transfer-syntax", syntax}));
        UDicomFile file;
        ASSERT_TRUE(file.LoadFile(exam.c_str()));
        observer.deliveries.clear();
        USRCCineBuffer cine;
        const std::string folder = target / "unpacked/deeper";
        ASSERT_TRUE(cine.LoadFromDicom(folder.c_str(), file)) << syntax;
        for (const char* name : kNames)
            EXPECT_EQ(ReadWholeFile(folder + "/" + name), ReadWholeFile(src + "/" + name)) << syntax << " " << name;
        EXPECT_EQ(ModeOf(folder + "/FinegrainVelmoraVM.bin"), "0600");
        EXPECT_EQ(cine.GetFolder(), folder);
        EXPECT_EQ(backEnd->GetParamPack(), &cine.GetParamPack());
        EXPECT_EQ(backEnd->GetVMInfo(), cine.GetVMInfo());
        EXPECT_EQ(cine.GetParamPack().ParaModeName, "Flow-Velocity");
        EXPECT_EQ(observer.Flat(), (Strings{"1:4690=0", "1:4693=1"})) << syntax; // command 3772 reached the back end
        int w = 0, h = 0;
        EXPECT_TRUE(cine.SetCurFrameIndex(2));
        const std::uint32_t* b = cine.GetFrameImage(w, h);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b[0], VMFixture().BPixels()[2 * 48]);
        EXPECT_NE(cine.GetBlendedFrameImage(w, h), nullptr);
        EXPECT_EQ(cine.GetOverlayFrameImage(w, h)[1], VMFixture().SrPixels()[2 * 12 + 1]);
        int begin = 0, end = 0;
        cine.GetFrameRange(begin, end);
        EXPECT_EQ(begin, 2);
        EXPECT_EQ(end, 5);
        observer.deliveries.clear();
        EXPECT_TRUE(cine.ReleaseImageData());
        EXPECT_EQ(observer.Flat(), (Strings{"1:4691=1", "1:4693=0"}));
        backEnd->AddImageParam(0, 0, 0, 400, 300);
        backEnd->SetParamSource(nullptr, nullptr);
    }
}

TEST_F(CineBuffer, ASecondVisitRewritesNothing)
{
    ASSERT_TRUE(PackSrcExam(dcm, files));
    ASSERT_TRUE(Visit(dcm, out));
    for (const char* name : kNames)
        WriteWholeFile(out + "/" + name, std::string("kept ") + name);
    ASSERT_TRUE(Visit(dcm, out));
    for (const char* name : kNames)
        EXPECT_EQ(ReadWholeFile(out + "/" + name), std::string("kept ") + name);
}

TEST_F(CineBuffer, LargeValuesAreCopiedWhole)
{
    std::mt19937 random(7);
    for (std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(1048576), std::size_t(3 * 1048576 + 1)}) {
        ScopedTempDir target;
        std::string bytes(size, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random());
        WriteWholeFile(target / "big", bytes);
        SrcExamFiles only;
        only.vmBin = target / "big";
        ASSERT_TRUE(PackSrcExam(target / "big.dcm", only));
        ASSERT_TRUE(Visit(target / "big.dcm", target / "out"));
        // DICOM values have even lengths: the element holds one padding byte more.
        const std::string element = bytes.size() % 2 == 0 ? bytes : bytes + '\0';
        EXPECT_EQ(ReadWholeFile(target / "out/FinegrainVelmoraVM.bin"), element) << size;
        EXPECT_FALSE(fs::exists(target / "out/FinegrainVelmoraVM.txt")); // absent elements write nothing
    }
}

// The two tree files come out as they went in whatever their length: the
// pad of an odd one is dropped, also when it falls into a chunk of its own,
// and a tree that ends in a zero of its own keeps it. A binary file of odd
// length keeps its pad, as nothing tells its length.
TEST_F(CineBuffer, TreesOfOddLengthLoseTheirPadBinariesKeepIt)
{
    for (std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(2), std::size_t(3),
                             std::size_t(1048576 - 40), std::size_t(1048576 - 41)}) {
        // A text of `size` bytes, then a zero value as the tree's last bytes.
        UDataTree tree("FinegrainVelmoraBE", "");
        ASSERT_TRUE(tree.AddElement("Text", std::string(size, 'a')));
        ASSERT_TRUE(tree.AddElement("Zero", std::int32_t(0)));
        const std::string bytes = tree.ToBytes();
        ASSERT_EQ(bytes.back(), '\0');
        ScopedTempDir target;
        WriteWholeFile(target / "be.txt", bytes);
        WriteWholeFile(target / "vm.txt", bytes);
        WriteWholeFile(target / "vm.bin", bytes);
        SrcExamFiles only;
        only.beTxt = target / "be.txt";
        only.vmTxt = target / "vm.txt";
        only.vmBin = target / "vm.bin";
        ASSERT_TRUE(PackSrcExam(target / "exam.dcm", only));
        ASSERT_TRUE(Visit(target / "exam.dcm", target / "out"));
        EXPECT_EQ(ReadWholeFile(target / "out/FinegrainVelmoraBE.txt"), bytes) << bytes.size();
        EXPECT_EQ(ReadWholeFile(target / "out/FinegrainVelmoraVM.txt"), bytes) << bytes.size();
        EXPECT_EQ(ReadWholeFile(target / "out/FinegrainVelmoraVM.bin"), bytes.size() % 2 == 0 ? bytes : bytes + '\0')
            << bytes.size();
    }
}

// A stored value that is no tree either way is copied as stored.
TEST_F(CineBuffer, AValueThatIsNoTreeIsCopiedAsStored)
{
    for (const std::string& bytes : {std::string("abc"), std::string("ab\0\0")}) {
        ScopedTempDir target;
        WriteWholeFile(target / "be.txt", bytes);
        SrcExamFiles only;
        only.beTxt = target / "be.txt";
        ASSERT_TRUE(PackSrcExam(target / "exam.dcm", only));
        ASSERT_TRUE(Visit(target / "exam.dcm", target / "out"));
        EXPECT_EQ(ReadWholeFile(target / "out/FinegrainVelmoraBE.txt"), bytes.size() % 2 == 0 ? bytes : bytes + '\0');
    }
}

// A parameter text of odd length loads: its pad would be a stray byte the
// parameter pack refuses.
TEST_F(CineBuffer, AnOddLengthParameterTextLoads)
{
    // One of the two names makes the parameter text's length odd.
    std::string be, mode;
    for (const char* candidate : {"Flow-Velocity-odd", "Flow-Velocity-odd1"}) {
        std::vector<BEElement> elements = BEElements();
        for (BEElement& e : elements)
            if (e.path == "ParaModeName")
                e.text = candidate;
        ASSERT_TRUE(WriteSrcFiles(src, VMFixture(), elements, files));
        be = ReadWholeFile(files.beTxt);
        mode = candidate;
        if (be.size() % 2 == 1)
            break;
    }
    ASSERT_EQ(be.size() % 2, 1u);
    ASSERT_TRUE(PackSrcExam(dcm, files));
    UDicomFile file;
    ASSERT_TRUE(file.LoadFile(dcm.c_str()));
    USRCCineBuffer cine;
    ASSERT_TRUE(cine.LoadFromDicom(out.c_str(), file));
    EXPECT_EQ(ReadWholeFile(out + "/FinegrainVelmoraBE.txt"), be);
    EXPECT_EQ(cine.GetParamPack().ParaModeName, mode);
    backEnd->SetParamSource(nullptr, nullptr);
}

TEST_F(CineBuffer, OtherValueRepresentationsAndMissingElementsWriteNothing)
{
    ASSERT_TRUE(PackSrcExam(dcm, files, {"--vr", "LO"}));
    ASSERT_TRUE(Visit(dcm, out));
    EXPECT_TRUE(fs::is_empty(out));
}

// A value that cannot be read to its end (the file cut short after it was
// opened) leaves no file, and the next visit of the whole file writes it.
TEST_F(CineBuffer, ACopyFailingMidwayLeavesNoFile)
{
    std::string bytes(3 * 1048576 + 1, 'v');
    WriteWholeFile(dir / "big", bytes);
    SrcExamFiles only = files;
    only.vmBin = dir / "big";
    ASSERT_TRUE(PackSrcExam(dcm, only));
    const std::string whole = ReadWholeFile(dcm);
    {
        UDicomFile file;
        ASSERT_TRUE(file.LoadFile(dcm.c_str()));
        fs::resize_file(dcm, whole.size() - 1048576 - 100); // the element is the file's last
        UDicomFileVistor_SRCInfo visitor(out);
        EXPECT_FALSE(file.Visit(visitor));
        // The file's own bytes failed, not the machine.
        EXPECT_EQ(visitor.Refusal(), "");
    }
    EXPECT_FALSE(fs::exists(out + "/FinegrainVelmoraVM.bin"));
    EXPECT_TRUE(fs::exists(out + "/FinegrainVelmoraVM.txt"));
    for (const auto& entry : fs::directory_iterator(out))
        EXPECT_EQ(entry.path().filename().string().rfind("FinegrainVelmora", 0), 0u) << entry.path();
    WriteWholeFile(dcm, whole);
    ASSERT_TRUE(Visit(dcm, out));
    EXPECT_EQ(ReadWholeFile(out + "/FinegrainVelmoraVM.bin"), bytes + '\0'); // padded to an even length
}

// The disk of the folder the exam is unpacked into is full (a real small
// file system in the test program's own mount namespace): the load fails
// and says so in the system's words, naming the folder, and nothing is
// left of the copies; with room made, the next load unpacks and loads.
TEST_F(CineBuffer, AFullDiskIsSaidAsTheLoadsReasonAndTheNextLoadAfterRoomIsMadeLoads)
{
    small_disk::ScopedSmallDisk disk(dir / "disk", 1u << 20);
    if (!disk.Problem().empty())
        GTEST_SKIP() << disk.Problem();
    ASSERT_TRUE(PackSrcExam(dcm, files));
    const std::string folder = disk.Folder() + "/exam_src_tmp";
    ASSERT_TRUE(disk.Fill());
    UDicomFile file;
    ASSERT_TRUE(file.LoadFile(dcm.c_str()));
    USRCCineBuffer cine;
    EXPECT_FALSE(cine.LoadFromDicom(folder.c_str(), file));
    const std::string why = cine.WhyNotLoaded();
    EXPECT_EQ(why.rfind("the disk of " + folder + " is full (writing " + folder + "/", 0), 0u) << why;
    EXPECT_NE(why.find(": No space left on device)"), std::string::npos) << why;
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(fs::file_size(entry.path()), 0u) << entry.path() << " was left";
    ASSERT_TRUE(disk.Unfill());
    USRCCineBuffer again;
    EXPECT_TRUE(again.LoadFromDicom(folder.c_str(), file));
    EXPECT_EQ(again.WhyNotLoaded(), "");
    again.ReleaseImageData();
    backEnd->AddImageParam(0, 0, 0, 400, 300);
    backEnd->SetParamSource(nullptr, nullptr);
}

// The unpack killed at points through the copy: the next load unpacks what
// is missing and reads the truth.
TEST_F(CineBuffer, AnUnpackKilledAnywhereIsDoneAfreshByTheNextLoad)
{
    std::string bytes(3 * 1048576 + 7, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 131 % 251);
    VMFixture big;
    big.frames = 40;
    big.width = 160;
    big.height = 120;
    ASSERT_TRUE(WriteSrcFiles(src, big, BEElements(), files));
    ASSERT_TRUE(PackSrcExam(dcm, files));
    for (long spin : {0L, 20000L, 200000L, 2000000L, 8000000L, 30000000L}) {
        ScopedTempDir target;
        const std::string folder = target / "exam";
        kill_test::RunAndKill(nullptr, [&] { return Visit(dcm, folder); }, 1, spin);
        // Whatever the kill left is whole or absent.
        for (const char* name : kNames) {
            if (fs::exists(folder + "/" + name)) {
                EXPECT_EQ(ReadWholeFile(folder + "/" + name), ReadWholeFile(src + "/" + name)) << spin << name;
            }
        }
        UDicomFile file;
        ASSERT_TRUE(file.LoadFile(dcm.c_str()));
        USRCCineBuffer cine;
        ASSERT_TRUE(cine.LoadFromDicom(folder.c_str(), file)) << spin;
        ASSERT_NE(cine.GetVMInfo(), nullptr);
        EXPECT_EQ(cine.GetVMInfo()->nTotalImageFrames, 40u);
        EXPECT_EQ(std::memcmp(cine.GetVMInfo()->pBDisplayData, big.BPixels().data(), big.ImageBytes()), 0);
        backEnd->SetParamSource(nullptr, nullptr);
    }
}

TEST_F(CineBuffer, TheBackEndHearsOfTheExamOnlyWhenBothLoadsSucceed)
{
    struct Case {
        const char* label;
        std::vector<std::string> options;
        std::vector<BEElement> be;
    };
    const Case cases[] = {
        {"no image memory text", {"--omit", "6203"}, BEElements()},
        {"no pack binary", {"--omit", "6202"}, BEElements()},
        {"negative smoothing levels", {}, BEWith("TotalSmoothLevel", -2)},
    };
    for (const Case& c : cases) {
        ScopedTempDir target;
        fs::create_directory(target / "src");
        SrcExamFiles made;
        ASSERT_TRUE(WriteSrcFiles(target / "src", VMFixture(), c.be, made));
        ASSERT_TRUE(PackSrcExam(target / "x.dcm", made, c.options)) << c.label;
        UDicomFile file;
        ASSERT_TRUE(file.LoadFile((target / "x.dcm").c_str()));
        observer.deliveries.clear();
        backEnd->SetParamSource(nullptr, nullptr);
        USRCCineBuffer cine;
        EXPECT_FALSE(cine.LoadFromDicom((target / "out").c_str(), file)) << c.label;
        EXPECT_TRUE(observer.deliveries.empty()) << c.label;
        EXPECT_EQ(backEnd->GetParamPack(), nullptr) << c.label;
        EXPECT_TRUE(cine.GetFolder().empty());
    }
}

// Damaged copies of a packed exam (cut anywhere, bytes flipped in the
// headers and values) open or not, and unpack without harm: no crash and
// no temporary file left (the harness aborts otherwise).
TEST_F(CineBuffer, DamagedDicomFilesUnpackSafely)
{
    ASSERT_TRUE(PackSrcExam(dcm, files, {"--transfer-syntax", "implicit"}));
    const std::string whole = ReadWholeFile(dcm);
    ScopedTempDir work;
    ScopedAssertRecorder quiet;
    const auto run = [&](const std::string& bytes) {
        return cine_visit_fuzz::RunOne(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), work.Path());
    };
    ASSERT_TRUE(run(whole));
    int refused = 0;
    for (std::size_t cut = 0; cut < whole.size(); cut += whole.size() / 61 + 1)
        refused += run(whole.substr(0, cut)) ? 0 : 1;
    EXPECT_GT(refused, 0);
    for (std::size_t at = 128; at < whole.size(); at += whole.size() / 97 + 1) {
        std::string flipped = whole;
        flipped[at] = static_cast<char>(flipped[at] ^ 0xA5);
        run(flipped);
    }
}

// The fuzz target's kept inputs (fuzz/corpus/CineVisitFuzz): files whose
// structure hides an element declaring a value of gigabytes. Each is
// refused when opened, before the reader asks for anything of that size.
TEST_F(CineBuffer, KeptFuzzInputsAreRefusedWithoutAskingForTheirDeclaredLengths)
{
    const std::string kept = (fs::path(TEST_DATA_DIR).parent_path().parent_path() / "fuzz/corpus/CineVisitFuzz").string();
    const Strings inputs = fuzz_replay::InputsIn({kept});
    ASSERT_EQ(inputs.size(), 8u);
    ScopedTempDir work;
    ScopedAssertRecorder quiet;
    largest_allocation::Watch watch;
    for (const std::string& input : inputs) {
        SCOPED_TRACE(input);
        const std::string bytes = fuzz_replay::Bytes(input);
        watch.Restart();
        EXPECT_FALSE(cine_visit_fuzz::RunOne(fuzz_replay::Data(bytes), bytes.size(), work.Path()));
        if (watch.Watching()) {
            EXPECT_LT(watch.Largest(), std::size_t(1) << 20);
        }
    }
}

// A linear exam whose region says 0.01 cm per pixel: the back end's
// conversion of that region's image gives the same millimetres per pixel.
TEST_F(CineBuffer, LinearMillimetresPerPixelEqualTheRegionsDeltas)
{
    std::vector<BEElement> be = BEElements();
    const std::map<std::string, double> linear = {
        {"mCoordiConvertParam/mnBImgShape", 1},          {"mCoordiConvertParam/mfSampPointGap", 0.125},
        {"mCoordiConvertParam/mfBDispPointRange0", 0},   {"mCoordiConvertParam/mfBDispPointRange1", 480},
        {"mCoordiConvertParam/mfCenterZoomScale", 1},    {"mCoordiConvertParam/mfScanZoomScale", 1},
        {"mCoordiConvertParam/mGeomTrans/mfModeZoomScale", 1}, {"mCoordiConvertParam/mGeomTrans/mfClipZoomScale", 1}};
    for (BEElement& e : be)
        if (linear.count(e.path))
            e.value = linear.at(e.path);
    ScopedTempDir target;
    fs::create_directory(target / "src");
    SrcExamFiles made;
    ASSERT_TRUE(WriteSrcFiles(target / "src", VMFixture(), be, made));
    // 480 points of 0.125 mm: 60 mm over the region's 600 rows.
    ASSERT_TRUE(PackSrcExam(target / "x.dcm", made, {"--region", "10,20,410,620,0.01,0.01"}));
    UDicomFile file;
    ASSERT_TRUE(file.LoadFile((target / "x.dcm").c_str()));
    std::vector<URegionDcmFormat> regions;
    file.GetImgRegionInfo(regions);
    ASSERT_EQ(regions.size(), 1u);
    const URegionDcmFormat& r = regions[0];
    UBackEndImgParam image;
    image.left = int(r.RegionLocationMinX0);
    image.top = int(r.RegionLocationMinY0);
    image.right = int(r.RegionLocationMaxX1);
    image.bottom = int(r.RegionLocationMaxY1);
    USRCCineBuffer cine;
    ASSERT_TRUE(cine.LoadFromDicom((target / "out").c_str(), file));
    UCoordiConvertCoreParam core;
    ASSERT_TRUE(FillCoreParam(image, core));
    const UCoordiConvert convert(core);
    EXPECT_NEAR(convert.PixelToMM(1), r.PhysicalDeltaY * 10, 1e-9); // the region gives centimetres
    EXPECT_NEAR(convert.PixelToMM(1), r.PhysicalDeltaX * 10, 1e-9);
}

TEST(CineBufferAlone, FramesAreNullBeforeALoadAndTheIndexChangesOnce)
{
    USRCCineBuffer cine;
    int w = 0, h = 0;
    EXPECT_EQ(cine.GetFrameImage(w, h), nullptr);
    EXPECT_EQ(cine.GetBlendedFrameImage(w, h), nullptr);
    EXPECT_EQ(cine.GetOverlayFrameImage(w, h), nullptr);
    EXPECT_EQ(cine.GetVMInfo(), nullptr);
    EXPECT_EQ(cine.GetCurFrameIndex(), -1);
    EXPECT_TRUE(cine.SetCurFrameIndex(5));
    EXPECT_FALSE(cine.SetCurFrameIndex(5));
    EXPECT_EQ(cine.GetCurFrameIndex(), 5);
    int begin = 9, end = 9;
    cine.GetFrameRange(begin, end);
    EXPECT_EQ(begin, 9);
}
} // namespace
