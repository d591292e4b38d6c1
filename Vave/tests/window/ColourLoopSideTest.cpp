// Colour contrast loops whose first frame is hard to tell from a grey one,
// opened through the main window as the launcher opens them: the contrast
// image on the left, drawn through the program's default colour map from a
// dark start, or tinted faintly, or grey with a small saturated colour box;
// each coded without loss, JPEG-LS NEAR 10 (dcmcjpls) and baseline JPEG
// quality 75 (dcmcjpeg). Each must be known as colour (the left image
// analysed, no question asked), and its region's curve, parameters and the
// sheet's PkI, AT, TTP and AUC must be the numpy reference's luma analysis
// of the left image on the copy's frames as DCMTK decodes them, within what
// the coding moves of the lossless copy. A loop the first frame cannot
// tell (a dark grey loop coded NEAR 10, which the coder gives back as one
// flat colour) asks the user, whose side, clicked in the position dialog,
// is stored and analysed.

#include "CodedLoopSupport.h"

#include "RunProgram.h"
#include "UVavePrivateDefaults.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// Two images of 80 x 60, whose centres hold 16 x 12 = 192 pixels.
const window_test::LoopGeometry kGeometry = {64, 180, 80, {"2,2,82,62", "92,2,172,62"}, 80, 60};

struct Coding
{
    const char* name;
    std::vector<std::string> coder;
    const char* decoder;
};
const std::vector<Coding> kCodings = {
    {"lossless", {}, nullptr},
    {"JPEG-LS NEAR 10", {"dcmcjpls", "+en", "+md", "10"}, "dcmdjpls"},
    {"baseline JPEG quality 75", {"dcmcjpeg", "+eb", "+q", "75"}, "dcmdjpeg"},
};

float Param(const std::vector<float>& block, int32_t at)
{
    return block.size() == 20 ? block[size_t(at)] : -2.0F;
}

class ColourLoopSideTest : public window_test::CodedLoopTest
{
protected:
    ColourLoopSideTest() : CodedLoopTest(kGeometry) {}

    // The program's default colour map, as the loop script reads a map.
    std::string DefaultMapFile()
    {
        const std::string path = Folder("default-map.txt");
        std::ofstream out(path);
        for (const UVavePrivateDefaults::Rgb& c : UVavePrivateDefaults().m_DefaultColorMap)
            out << int(c.r) << " " << int(c.g) << " " << int(c.b) << "\n";
        return path;
    }
    // The loop coded as `coding` says, and the native copy of its frames as
    // the coding's own decoder gives them back.
    void Code(const std::string& original, const Coding& coding, const std::string& coded, const std::string& decoded)
    {
        std::vector<std::string> coder = coding.coder;
        coder.push_back(original);
        coder.push_back(coded);
        ASSERT_EQ(RunProgram(coder), 0);
        ASSERT_EQ(RunProgram({coding.decoder, coded, decoded}), 0);
    }
};

// Each colour loop in each coding is known as colour and analysed on its
// contrast image as the reference analyses it.
TEST_F(ColourLoopSideTest, ColourLoopsAreKnownAsColourAndAnalysedAsTheirLumaReference)
{
    const std::string map = DefaultMapFile();
    struct ColourLoop
    {
        const char* name;
        std::vector<std::string> options;
    };
    const std::vector<ColourLoop> loops = {
        // Levels 8 to 23 before the bolus: brown, channels at most 13 apart.
        {"dark first frame through the default map",
         {"--speckle", "8,24", "--map-regions", "0", "--colour-map", map, "--bolus-regions", "0"}},
        // R, G and B of 20 to 89 at 1, 0.95 and 0.9: at most 9 apart.
        {"faint tint", {"--tint-regions", "0", "--tint", "0.95,0.9", "--bolus-regions", "0"}},
        // 4 of the centre's 192 pixels.
        {"sparse colour box", {"--grey", "--bolus-regions", "0", "--colour-box", "41,33,43,35,200,40,40"}},
    };
    for (const ColourLoop& l : loops)
    {
        SCOPED_TRACE(l.name);
        const std::string name = FolderName(l.name);
        const std::string original = LoopPath(name + "-lossless");
        std::vector<std::string> options = l.options;
        // The bolus slowed to arrive after about a second and a half and peak
        // two seconds later, so that the fit finds its arrival, peak and fall.
        options.insert(options.end(), {"--bolus-pace", "2.5"});
        ASSERT_TRUE(vave_test::MakeLoops({{original, LoopOptions(options)}}));
        window_test::CodedLoopRun lossless;
        for (const Coding& c : kCodings)
        {
            SCOPED_TRACE(c.name);
            const std::string caseName = name + "-" + FolderName(c.name);
            std::string loop = original;
            std::string decoded = original;
            if (c.decoder != nullptr)
            {
                loop = LoopPath(caseName);
                decoded = Folder(caseName) + "/decoded.dcm";
                ASSERT_NO_FATAL_FAILURE(Code(original, c, loop, decoded));
            }
            window_test::CodedLoopRun run;
            ASSERT_NO_FATAL_FAILURE(Open(loop, run));
            // Colour: the contrast image is the left one, and nobody is asked.
            EXPECT_TRUE(run.left);
            EXPECT_EQ(run.storedSide, "Left");
            EXPECT_EQ(run.positionDialogs, 0);
            EXPECT_EQ(run.boxes, 0);
            // A local region of 32 x 32 over the bolus's disc (radius 15 about
            // the image's centre).
            ASSERT_NO_FATAL_FAILURE(Analyse(run, QPointF(24, 14), QPointF(56, 46)));

            std::vector<double> curve;
            const vave_region_test::ReferenceFit fit = ReferenceOf(decoded, caseName, run, true, curve);
            ExpectCurve(run, curve);
            vave_region_test::ExpectParamsMatch(run.block, fit);
            // The bolus is there, and the sheet shows the parameters.
            EXPECT_GT(Param(run.block, UContrastFittingAlgm::PARAM_PI), 5.0F);
            EXPECT_GT(Param(run.block, UContrastFittingAlgm::PARAM_AT), 0.0F);
            const std::pair<const char*, int32_t> shown[] = {{"PkI", UContrastFittingAlgm::PARAM_PI},
                                                             {"AT", UContrastFittingAlgm::PARAM_AT},
                                                             {"TTP", UContrastFittingAlgm::PARAM_TTP},
                                                             {"AUC", UContrastFittingAlgm::PARAM_AUC}};
            for (const auto& [title, at] : shown)
            {
                ASSERT_EQ(run.shown.count(title), 1U) << title;
                EXPECT_NEAR(std::stod(run.shown[title]), Param(run.block, at), 0.0051) << title;
            }
            if (c.decoder == nullptr)
            {
                lossless = run;
                continue;
            }
            // Within what the coding moves of the lossless copy: the peak and
            // the area within 5 % (NEAR 10 moves the dark map's levels by up
            // to 10, the area by some 3 %), the times within a frame.
            for (int32_t at : {UContrastFittingAlgm::PARAM_PI, UContrastFittingAlgm::PARAM_AUC})
            {
                const float want = Param(lossless.block, at);
                EXPECT_NEAR(Param(run.block, at), want, 0.05 * want) << "parameter " << at;
            }
            for (int32_t at : {UContrastFittingAlgm::PARAM_AT, UContrastFittingAlgm::PARAM_TTP})
                EXPECT_NEAR(Param(run.block, at), Param(lossless.block, at), 0.1 + 1e-4) << "parameter " << at;
        }
    }
}

// A first frame that cannot tell asks the user: each side clicked in the
// position dialog is framed, stored and analysed.
TEST_F(ColourLoopSideTest, AnUnsureFirstFrameAsksTheUserForTheSide)
{
    // Grey, dark, the bolus in the right image; NEAR 10 gives the dark
    // centre back as one flat colour whose channels lie apart.
    const std::string original = Folder("dark-grey.dcm");
    ASSERT_TRUE(vave_test::MakeLoops(
        {{original, LoopOptions({"--grey", "--speckle", "8,24", "--bolus-regions", "1"})}}));
    const Coding near10 = kCodings[1];
    struct SideCase
    {
        const char* name;
        window_test::PositionAnswer answer;
        bool left;
    };
    const SideCase cases[] = {
        {"left kept", window_test::PositionAnswer::kLeft, true},
        {"switched to the right", window_test::PositionAnswer::kRight, false},
    };
    for (const SideCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string name = FolderName(c.name);
        const std::string loop = LoopPath(name);
        const std::string decoded = Folder(name) + "/decoded.dcm";
        ASSERT_NO_FATAL_FAILURE(Code(original, near10, loop, decoded));
        window_test::CodedLoopRun run;
        ASSERT_NO_FATAL_FAILURE(Open(loop, run, nullptr, c.answer));
        EXPECT_EQ(run.positionDialogs, 1);
        EXPECT_EQ(run.boxes, 1);
        EXPECT_EQ(run.framedLeft, c.left);
        EXPECT_EQ(run.left, c.left);
        EXPECT_EQ(run.storedSide, c.left ? "Left" : "Right");
        ASSERT_NO_FATAL_FAILURE(Analyse(run));
        // The side chosen is the side analysed, and not the other.
        std::vector<double> chosen;
        std::vector<double> other;
        ReferenceOf(decoded, name, run, c.left, chosen);
        ReferenceOf(decoded, name, run, !c.left, other);
        ExpectCurve(run, chosen);
        ASSERT_EQ(other.size(), chosen.size());
        double apart = 0.0;
        for (size_t i = 0; i < chosen.size(); ++i)
            apart = std::max(apart, std::fabs(chosen[i] - other[i]));
        EXPECT_GT(apart, 1.0);
    }
}
} // namespace
