// A synthetic exam from end to end: tests/data/make_src_exam.py draws the
// frames and their truth, the image memory fixture stores them through the
// data tree, the script packs the trees into a DICOM file, and the cine
// buffer unpacks, loads and serves them to the back end.

#include "BackEndTestSupport.h"
#include "FileTestSupport.h"
#include "ILargeBuffer.h"
#include "ParamValueRng.h"
#include "SrcExamFixture.h"
#include "UDcmLibraryGuard.h"
#include "UDicomFile.h"
#include "USRCCineBuffer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace {

struct SyntheticExam : BackEndTest, DrawnExam {
    ScopedTempDir dir;
    UDcmLibraryGuard dicom;
    std::int64_t poolBefore = ILargeBuffer::LiveCount();

    void SetUp() override
    {
        BackEndTest::SetUp();
        dicom.Startup();
        backEnd->AddImageParam(0, 0, 0, 400, 300);
        const std::string drawn = dir / "drawn";
        std::string output;
        ASSERT_TRUE(Draw(drawn, output)) << output;
    }
    void TearDown() override
    {
        backEnd->SetParamSource(nullptr, nullptr);
        dicom.Shutdown();
        BackEndTest::TearDown();
        EXPECT_EQ(ILargeBuffer::LiveCount(), poolBefore);
    }
    int Frames() const { return truth["frames"].get<int>(); }
    std::size_t FrameSize() const { return truth["width"].get<std::size_t>() * truth["height"].get<std::size_t>(); }
    std::size_t SrSize() const { return truth["srWidth"].get<std::size_t>() * truth["srHeight"].get<std::size_t>(); }

    // The image memory fixture carrying the drawn frames.
};

TEST_F(SyntheticExam, UnpacksLoadsAndServesTheDrawnFrames)
{
    ASSERT_EQ(b.size(), std::size_t(Frames()) * FrameSize());
    ASSERT_EQ(fused.size(), b.size());
    ASSERT_EQ(sr.size(), std::size_t(Frames()) * SrSize());
    ASSERT_EQ(plane.size(), sr.size());

    const std::string src = dir / "src", dcm = dir / "exam.dcm";
    std::filesystem::create_directory(src);
    SrcExamFiles files;
    ASSERT_TRUE(WriteSrcFiles(src, Memory(), BEElements(), files));
    ASSERT_TRUE(PackSrcExam(dcm, files));

    UDicomFile file;
    ASSERT_TRUE(file.LoadFile(dcm.c_str()));
    USRCCineBuffer cine;
    ASSERT_TRUE(cine.LoadFromDicom((dir / "unpacked").c_str(), file));
    EXPECT_EQ(backEnd->GetVMInfo(), cine.GetVMInfo());
    ASSERT_NE(cine.GetVMInfo(), nullptr);
    const UFinegrainVMInfo& info = *cine.GetVMInfo();

    const int srWidth = truth["srWidth"].get<int>();
    for (int f = 0; f < Frames(); ++f) {
        if (f != cine.GetCurFrameIndex()) {
            ASSERT_TRUE(cine.SetCurFrameIndex(f));
        }
        int w = 0, h = 0;
        const std::uint32_t* frame = cine.GetFrameImage(w, h);
        ASSERT_NE(frame, nullptr);
        ASSERT_EQ(std::size_t(w) * std::size_t(h), FrameSize());
        EXPECT_TRUE(std::equal(frame, frame + FrameSize(), b.begin() + std::ptrdiff_t(f * FrameSize()))) << f;
        const std::uint32_t* overlay = cine.GetOverlayFrameImage(w, h);
        ASSERT_NE(overlay, nullptr);
        EXPECT_TRUE(std::equal(overlay, overlay + SrSize(), sr.begin() + std::ptrdiff_t(f * SrSize()))) << f;
        const std::uint32_t* blended = cine.GetBlendedFrameImage(w, h);
        ASSERT_NE(blended, nullptr);
        EXPECT_TRUE(std::equal(blended, blended + FrameSize(), fused.begin() + std::ptrdiff_t(f * FrameSize())))
            << f;

        // Every microbubble sits where its track says, in its colour.
        for (const auto& track : truth["tracks"])
            for (const auto& p : track["points"])
                if (p[0].get<int>() == f) {
                    EXPECT_EQ(overlay[p[2].get<int>() * srWidth + p[1].get<int>()],
                              track["colour"].get<std::uint32_t>())
                        << f;
                }
        // The regions' occupancy, counted in the served overlay.
        for (const auto& r : truth["regions"]) {
            if (r["frame"].get<int>() != f)
                continue;
            int filled = 0, all = 0;
            for (int y = r["y0"].get<int>(); y < r["y1"].get<int>(); ++y)
                for (int x = r["x0"].get<int>(); x < r["x1"].get<int>(); ++x, ++all)
                    filled += overlay[y * srWidth + x] != 0;
            EXPECT_DOUBLE_EQ(double(filled) / all, r["occupancy"].get<double>()) << f;
        }
        // The analysis plane: each vessel's profile across every row, at its
        // centre and one width either side, from the loaded values.
        const float* values = info.pSRCDSCResult + std::size_t(f) * SrSize();
        const double scale = truth["frameScale"][std::size_t(f)].get<double>();
        double highest = 0.0;
        for (const auto& v : truth["vessels"])
            highest = std::max(highest, v["peak"].get<double>());
        for (int row = 0; row < truth["srHeight"].get<int>(); ++row)
            for (int col = 0; col < srWidth; ++col) {
                double expected = 0;
                for (const auto& v : truth["vessels"]) {
                    const double d = (col - v["centre"].get<double>()) / v["width"].get<double>();
                    expected += v["peak"].get<double>() * std::exp(-0.5 * d * d);
                }
                // Within the rounding of a float32 of the plane's magnitude.
                ASSERT_NEAR(values[row * srWidth + col], expected * scale, 2e-6 * highest * scale)
                    << f << " " << row << " " << col;
            }
    }

    // The loaded exam answers the back end's messages from its pack.
    EXPECT_EQ(Send(4394, 9, 0), 2);
    ParamValueRng range;
    range.mValues = {9};
    EXPECT_EQ(Send(4394, 39, reinterpret_cast<intptr_t>(&range)), 1);
    EXPECT_EQ(range.mValues, (std::vector<int>{0, 1, 2, 3, 4}));
    observer.deliveries.clear();
    EXPECT_EQ(Send(4394, 4, 3), 1);
    EXPECT_EQ(cine.GetParamPack().CurSmoothLeve, 3);
    EXPECT_FALSE(observer.deliveries.empty());
    EXPECT_TRUE(cine.ReleaseImageData());
}

} // namespace
