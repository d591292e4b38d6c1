// Loops in the transfer syntaxes and colours the storage service files,
// analysed as the program analyses them: a JPEG-LS (lossless) copy made by
// DCMTK's dcmcjpls gives the converted frames and the whole-loop curve of
// its RGB original exactly; a native YBR_FULL_422 loop made by pydicom from
// an RGB loop whose pixel pairs share their colour (so that the chroma two
// pixels share loses nothing) gives them within the rounding of the colour
// conversion, which the frames measure.

#include "StudyTestSupport.h"

#include "UVaveRgbFrameReader.h"
#include "UVaveWholeTICStudy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
// What the program makes of a loop: its converted frames and its curve.
struct Analysed
{
    std::vector<std::string> frames;
    std::vector<float> curve;
    int32_t width = 0;
    int32_t height = 0;
};

Analysed Analyse(const std::string& loop)
{
    Analysed out;
    vave_analysis_test::ScopedAnalysisEngine engine;
    ScopedTempDir root;
    ScopedVaveExam exam(root.Path() + "/root");
    exam->SetProbeOnLeft(false);
    exam->OpenExam({loop});
    EXPECT_EQ(exam->GetFrameCount(), 24) << loop;
    out.width = exam->GetFrameWidth();
    out.height = exam->GetFrameHeight();
    std::unique_ptr<UVaveRgbFrameReader> reader(exam->CreateRgbFrameReader());
    for (int32_t i = 0; i < exam->GetFrameCount(); ++i)
    {
        const unsigned char* data = nullptr;
        const int64_t size = reader->ReadFrame(i, &data, nullptr);
        EXPECT_NE(data, nullptr) << loop << " frame " << i;
        out.frames.emplace_back(data != nullptr ? std::string(reinterpret_cast<const char*>(data), size_t(size))
                                                : std::string());
    }
    UVaveWholeTICStudy* whole = exam->GetWholeTicStudy();
    EXPECT_NE(whole, nullptr) << loop;
    if (whole == nullptr)
        return out;
    EXPECT_TRUE(whole->StartCalc());
    whole->WaitForCalc();
    EXPECT_TRUE(whole->IsCalculated()) << loop;
    int32_t length = 0;
    const float* tic = whole->GetTIC(length);
    out.curve.assign(tic, tic + length);
    return out;
}

// The largest difference of the grey levels the analysis takes (luma) over
// all frames, and of any sample.
struct Difference
{
    int grey = 0;
    int sample = 0;
};

Difference FramesDiffer(const Analysed& a, const Analysed& b)
{
    Difference d;
    EXPECT_EQ(a.frames.size(), b.frames.size());
    for (size_t f = 0; f < std::min(a.frames.size(), b.frames.size()); ++f)
    {
        const std::string& x = a.frames[f];
        const std::string& y = b.frames[f];
        EXPECT_EQ(x.size(), y.size()) << "frame " << f;
        for (size_t p = 0; p + 2 < std::min(x.size(), y.size()); p += 3)
        {
            auto grey = [](const std::string& s, size_t at) {
                const auto c = [&](size_t k) { return int(static_cast<unsigned char>(s[at + k])); };
                return (76 * c(0) + 150 * c(1) + 30 * c(2)) >> 8;
            };
            d.grey = std::max(d.grey, std::abs(grey(x, p) - grey(y, p)));
            for (size_t k = 0; k < 3; ++k)
                d.sample = std::max(d.sample, std::abs(int(static_cast<unsigned char>(x[p + k])) -
                                                       int(static_cast<unsigned char>(y[p + k]))));
        }
    }
    return d;
}

class FiledSyntax : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_pFolder = new ScopedTempDir();
        const std::string rgb = Path("rgb");
        s_bMade = vave_test::MakeLoops({{rgb,
                                         {"--rows", "40", "--columns", "96", "--frames", "24", "--frame-rate", "10",
                                          "--region", "2,2,42,38,0.1,0.1", "--region", "50,2,90,38,0.1,0.1"}}});
        s_bMade = s_bMade && RunProgram({"dcmcjpls", "+el", rgb, Path("jpegls")}) == 0;
        // Each odd column takes its even neighbour's colour; the YBR copy
        // stores each pair as Y0 Y1 Cb Cr.
        static const char* const kPairs = R"(
import sys, numpy, pydicom
from pydicom.pixel_data_handlers.util import convert_color_space
source, pairs, ybr = sys.argv[1:4]
ds = pydicom.dcmread(source)
px = ds.pixel_array.copy()
px[:, :, 1::2] = px[:, :, 0::2]
ds.PixelData = px.tobytes()
ds.save_as(pairs)
full = numpy.stack([convert_color_space(frame, "RGB", "YBR_FULL") for frame in px])
packed = numpy.empty(full.shape[:2] + (full.shape[2] // 2, 4), dtype=numpy.uint8)
packed[..., 0] = full[:, :, 0::2, 0]
packed[..., 1] = full[:, :, 1::2, 0]
packed[..., 2] = full[:, :, 0::2, 1]
packed[..., 3] = full[:, :, 0::2, 2]
ds.PhotometricInterpretation = "YBR_FULL_422"
ds.PixelData = packed.tobytes()
ds.save_as(ybr)
)";
        std::string output;
        s_bMade = s_bMade && dicom_fixture::RunPython(kPairs, {rgb, Path("pairs"), Path("ybr422")}, output);
    }
    static void TearDownTestSuite()
    {
        delete s_pFolder;
        s_pFolder = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(s_bMade) << "the loops could not be made"; }

    static std::string Path(const std::string& name) { return s_pFolder->Path() + "/" + name + ".dcm"; }

    static ScopedTempDir* s_pFolder;
    static bool s_bMade;
};

ScopedTempDir* FiledSyntax::s_pFolder = nullptr;
bool FiledSyntax::s_bMade = false;

TEST_F(FiledSyntax, AJpegLsLoopIsAnalysedAsItsRgbOriginal)
{
    const Analysed original = Analyse(Path("rgb"));
    const Analysed jpegls = Analyse(Path("jpegls"));
    ASSERT_EQ(original.frames.size(), 24U);
    ASSERT_EQ(jpegls.width, original.width);
    ASSERT_EQ(jpegls.height, original.height);
    for (size_t f = 0; f < original.frames.size(); ++f)
        EXPECT_EQ(jpegls.frames[f], original.frames[f]) << "frame " << f;
    EXPECT_EQ(jpegls.curve, original.curve);
    // The loop's bolus is in the curve.
    ASSERT_FALSE(original.curve.empty());
    EXPECT_GT(*std::max_element(original.curve.begin(), original.curve.end()), 0.5F);
}

TEST_F(FiledSyntax, AYbr422LoopIsAnalysedAsTheSameLoopInRgb)
{
    const Analysed rgb = Analyse(Path("pairs"));
    const Analysed ybr = Analyse(Path("ybr422"));
    ASSERT_EQ(rgb.frames.size(), 24U);
    ASSERT_EQ(ybr.width, rgb.width);
    ASSERT_EQ(ybr.height, rgb.height);
    const Difference d = FramesDiffer(ybr, rgb);
    // Rounded to 8 bits once each way.
    EXPECT_LE(d.sample, 2);
    EXPECT_LE(d.grey, 2);
    ASSERT_EQ(ybr.curve.size(), rgb.curve.size());
    ASSERT_FALSE(rgb.curve.empty());
    EXPECT_GT(*std::max_element(rgb.curve.begin(), rgb.curve.end()), 0.5F);
    // A pixel's intensity (0.3765 a grey level) differs at most by d.grey
    // levels in each frame and in the baseline the curve removes.
    const double bound = 2.0 * d.grey * 0.3765 + 1e-4;
    for (size_t i = 0; i < rgb.curve.size(); ++i)
        EXPECT_NEAR(ybr.curve[i], rgb.curve[i], bound) << "frame " << i;
}
} // namespace
