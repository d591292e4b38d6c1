// Grey contrast loops coded lossy, opened through the main window on a
// private X server as the launcher opens them: the side of the contrast
// image is settled from the first frame (no BasicInfo.txt), a global
// rectangle is drawn and calculated on the basic panel, a local region on
// the advanced panel. The loops are grey throughout, their bolus in the
// right image only, so a copy taken for colour would be analysed on the
// tissue image and show nothing. Each copy (JPEG-LS near-lossless by
// dcmcjpls, baseline JPEG by dcmcjpeg, lossy JPEG 2000 by OpenJPEG through
// PIL) must land on the side of its lossless original, its region's curve
// and parameters must be the numpy reference's on the copy's frames as
// DCMTK's dcmdjpls and dcmdjpeg (or PIL) decode them, and PkI and AUC must
// lie within 2 % of the lossless copy's, AT and TTP within a frame.
// A loop taken for colour data whose whole-loop curve holds no signal is
// told in a box.

#include "CodedLoopSupport.h"

#include "RegionCurveSupport.h"
#include "RunProgram.h"
#include "UImgImpContrastAnalyseProc.h"
#include "UVaveAdvancedWidget.h"
#include "UVaveAnalyseProcMng.h"
#include "UVaveBasicWidget.h"
#include "UVaveDcmPlayerView.h"
#include "UVaveGlobalROIStudy.h"
#include "UVaveLocalROIStudy.h"
#include "UVaveRgbFrameReader.h"
#include "UVaveTICView.h"
#include "UVaveTrendChart.h"
#include "UVaveWholeTICStudy.h"
#include "VaveAnalysisSupport.h"
#include "VavePrivateInfoSupport.h"
#include "ZuzudadoDOParamImgType.h"

#include <QApplication>
#include <QPushButton>
#include <QSettings>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using vave_launcher_test::BoxAnswer;
using vave_launcher_test::ModalBoxAnswers;

namespace
{
// The tissue image left, the contrast image right, as the file lists them;
// eight seconds at ten frames a second.
const window_test::LoopGeometry kGreyGeometry = {48, 100, 80, {"2,2,42,40", "52,2,92,40"}, 40, 38};
constexpr int kGreyFrames = 80;

// The bolus slowed to arrive after about a second and a half and peak two
// seconds later, so that the curve's fit finds its arrival, peak and fall.
std::vector<std::string> GreyLoopOptions(std::vector<std::string> more)
{
    more.insert(more.begin(), {"--bolus-pace", "2.5"});
    return more;
}

// Lossy JPEG 2000 of an RGB loop (irreversible wavelet, OpenJPEG through
// PIL, at the compression ratio given), and a native copy of its frames as
// PIL decodes them.
const char* const kJpeg2000Copy = R"(
import io, sys, numpy, pydicom
from PIL import Image
from pydicom.encaps import encapsulate
from pydicom.uid import UID
source, coded, decoded, ratio = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4])
ds = pydicom.dcmread(source)
streams, back = [], []
for frame in ds.pixel_array:
    out = io.BytesIO()
    Image.fromarray(frame, "RGB").save(out, format="JPEG2000", no_jp2=True, irreversible=True,
                                       quality_mode="rates", quality_layers=[ratio])
    streams.append(out.getvalue())
    back.append(numpy.asarray(Image.open(io.BytesIO(out.getvalue())).convert("RGB")))
ds.PixelData = numpy.stack(back).tobytes()
ds.save_as(decoded)
ds.file_meta.TransferSyntaxUID = UID("1.2.840.10008.1.2.4.91")
ds.PhotometricInterpretation = "YBR_ICT"
ds.LossyImageCompression = "01"
ds.PixelData = encapsulate(streams, has_bot=True)
ds["PixelData"].VR = "OB"
ds["PixelData"].is_undefined_length = True
ds.save_as(coded, write_like_original=False)
)";

// One lossy coding of the grey loop: DCMTK's coder with its options and the
// decoder that gives the frames back, or JPEG 2000 at a ratio.
struct GreyCoding
{
    const char* name;
    std::vector<std::string> coder;
    const char* decoder;
};

using GreyRun = window_test::CodedLoopRun;

class LossyGreyLoopTest : public window_test::CodedLoopTest
{
protected:
    LossyGreyLoopTest() : CodedLoopTest(kGreyGeometry) {}
    void Open(const std::string& loop, GreyRun& run, QStringList* texts = nullptr)
    {
        CodedLoopTest::Open(loop, run, texts);
    }
    vave_region_test::ReferenceFit ReferenceOf(const std::string& frames, const std::string& name, const GreyRun& run,
                                               std::vector<double>& curve)
    {
        return CodedLoopTest::ReferenceOf(frames, name, run, false, curve);
    }
};

float GreyParam(const std::vector<float>& block, int32_t at)
{
    return block.size() == 20 ? block[size_t(at)] : -2.0F;
}

TEST_F(LossyGreyLoopTest, GreyLoopsCodedLossyAreAnalysedAsTheirLosslessCopy)
{
    const std::string original = LoopPath("lossless");
    ASSERT_TRUE(
        vave_test::MakeLoops({{original, LoopOptions(GreyLoopOptions({"--grey", "--bolus-regions", "1"}))}}));

    GreyRun lossless;
    ASSERT_NO_FATAL_FAILURE(Open(original, lossless));
    // A grey loop: the contrast image is the right one, and says so.
    EXPECT_FALSE(lossless.left);
    EXPECT_EQ(lossless.storedSide, "Right");
    EXPECT_EQ(lossless.boxes, 0);
    ASSERT_NO_FATAL_FAILURE(Analyse(lossless));
    std::vector<double> losslessCurve;
    const vave_region_test::ReferenceFit losslessFit = ReferenceOf(original, "lossless", lossless, losslessCurve);
    ASSERT_EQ(losslessCurve.size(), size_t(kGreyFrames));
    for (size_t i = 0; i < size_t(kGreyFrames); ++i)
        EXPECT_NEAR(lossless.curve[i], losslessCurve[i], 1e-5 * std::max(1.0, std::fabs(losslessCurve[i])));
    vave_region_test::ExpectParamsMatch(lossless.block, losslessFit);
    // The bolus is there: a peak of many grey levels and an arrival.
    ASSERT_GT(GreyParam(lossless.block, UContrastFittingAlgm::PARAM_PI), 5.0F);
    ASSERT_GT(GreyParam(lossless.block, UContrastFittingAlgm::PARAM_AT), 0.0F);

    const std::vector<GreyCoding> codings = {
        {"JPEG-LS NEAR 1", {"dcmcjpls", "+en", "+md", "1"}, "dcmdjpls"},
        {"JPEG-LS NEAR 2", {"dcmcjpls", "+en", "+md", "2"}, "dcmdjpls"},
        {"JPEG-LS NEAR 5", {"dcmcjpls", "+en", "+md", "5"}, "dcmdjpls"},
        {"JPEG-LS NEAR 10", {"dcmcjpls", "+en", "+md", "10"}, "dcmdjpls"},
        // 4:2:2 (YBR_FULL_422) unless said otherwise.
        {"baseline JPEG quality 50", {"dcmcjpeg", "+eb", "+q", "50"}, "dcmdjpeg"},
        {"baseline JPEG quality 75", {"dcmcjpeg", "+eb", "+q", "75"}, "dcmdjpeg"},
        {"baseline JPEG quality 95", {"dcmcjpeg", "+eb", "+q", "95"}, "dcmdjpeg"},
        {"baseline JPEG quality 50, 4:4:4", {"dcmcjpeg", "+eb", "+q", "50", "+s4"}, "dcmdjpeg"},
        {"JPEG 2000 at 1:20", {}, nullptr},
    };
    for (const GreyCoding& c : codings)
    {
        SCOPED_TRACE(c.name);
        std::string name = c.name;
        std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); },
                        '_');
        const std::string loop = LoopPath(name);
        const std::string coded = loop;
        const std::string decoded = Folder(name) + "/decoded.dcm";
        if (c.decoder != nullptr)
        {
            std::vector<std::string> coder = c.coder;
            coder.push_back(original);
            coder.push_back(coded);
            ASSERT_EQ(RunProgram(coder), 0);
            ASSERT_EQ(RunProgram({c.decoder, coded, decoded}), 0);
        }
        else
        {
            std::string output;
            ASSERT_TRUE(dicom_fixture::RunPython(kJpeg2000Copy, {original, coded, decoded, "20"}, output));
        }

        GreyRun run;
        ASSERT_NO_FATAL_FAILURE(Open(loop, run));
        EXPECT_EQ(run.left, lossless.left);
        EXPECT_EQ(run.storedSide, lossless.storedSide);
        EXPECT_EQ(run.boxes, 0);
        ASSERT_NO_FATAL_FAILURE(Analyse(run));
        ASSERT_EQ(run.points.size(), lossless.points.size());

        // The engine measured the copy's frames as their decoder gives them.
        std::vector<double> curve;
        const vave_region_test::ReferenceFit fit = ReferenceOf(decoded, name, run, curve);
        ASSERT_EQ(curve.size(), size_t(kGreyFrames));
        for (size_t i = 0; i < size_t(kGreyFrames); ++i)
            EXPECT_NEAR(run.curve[i], curve[i], 1e-5 * std::max(1.0, std::fabs(curve[i]))) << "frame " << i;
        vave_region_test::ExpectParamsMatch(run.block, fit);

        // Within what the coding moves of the lossless copy: the peak and
        // the area within 2 % (lossy coding moves them by up to 1 %), the
        // times within a frame.
        for (int32_t at : {UContrastFittingAlgm::PARAM_PI, UContrastFittingAlgm::PARAM_AUC})
        {
            const float want = GreyParam(lossless.block, at);
            EXPECT_NEAR(GreyParam(run.block, at), want, 0.02 * want) << "parameter " << at;
        }
        for (int32_t at : {UContrastFittingAlgm::PARAM_AT, UContrastFittingAlgm::PARAM_TTP})
            EXPECT_NEAR(GreyParam(run.block, at), GreyParam(lossless.block, at), 0.1 + 1e-4) << "parameter " << at;
        m_pWindow.reset();
    }
}

// Loops taken for colour data (the first frame tinted, or the maker's
// colour map) whose whole-loop curve holds no contrast are told in a box
// once; loops with a signal, and grey loops, open without one.
TEST_F(LossyGreyLoopTest, AColourLoopWhoseCurveHoldsNoSignalIsTold)
{
    struct SignalCase
    {
        const char* name;
        std::vector<std::string> options;
        bool left;
        bool colour;
        bool signal;
    };
    const std::vector<std::string> maker = {"--manufacturer", "CORVANE", "--colormap", "--quant"};
    auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<SignalCase> cases = {
        {"grey, the bolus in the contrast image", {"--grey", "--bolus-regions", "1"}, false, false, true},
        {"grey, no bolus", {"--grey", "--bolus-regions", "none"}, false, false, false},
        {"the left image tinted, the bolus in the right", {"--grey", "--bolus-regions", "1", "--tint-regions", "0"},
         true, true, false},
        {"the left image tinted with its own bolus", {"--bolus-regions", "0", "--tint-regions", "0"}, true, true,
         true},
        {"the maker's colour data, no bolus", with(maker, {"--bolus-regions", "none"}), false, true, false},
        {"the maker's colour data with a bolus", maker, false, true, true},
    };
    for (const SignalCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string name = c.name;
        std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); },
                        '_');
        const std::string loop = LoopPath(name);
        const std::vector<std::string> options = LoopOptions(c.options);
        ASSERT_TRUE(vave_test::MakeLoops({{loop, options}}));
        GreyRun run;
        QStringList texts;
        ASSERT_NO_FATAL_FAILURE(Open(loop, run, &texts));
        EXPECT_EQ(run.left, c.left);
        EXPECT_EQ(m_pWindow->IsTakenForColourData(), c.colour);
        const UVaveWholeTICStudy* whole = Exam()->FindWholeTicStudy();
        ASSERT_NE(whole, nullptr);
        EXPECT_EQ(whole->HoldsSignal(), c.signal);
        const bool told = c.colour && !c.signal;
        EXPECT_EQ(run.boxes, told ? 1 : 0) << texts.join('|').toStdString();
        EXPECT_EQ(texts.join('\n').contains("taken for colour data, but its whole-loop curve holds no contrast signal"),
                  told)
            << texts.join('|').toStdString();
        m_pWindow.reset();
    }
}
} // namespace
