// After one exam is opened and its images are shown, the analysis manager
// holds the outline and the depth ticks of every image, as the Qt views
// draw them: both against the numpy reference of the exam's geometry.

#include "ManagerTestSupport.h"
#include "OutlineReference.h"
#include "PatternTestSupport.h"
#include "ScopedLayoutKeys.h"
#include "UBackEndGraphLayer.h"
#include "UMultiLineSegment.h"
#include "USRCAnalysisManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The pack's rows with the exam's geometry: a trapezoidal image, neither
// turned nor reversed vertically, with unit zooms beside the user zoom.
std::vector<BEElement> DrawingElements()
{
    const std::map<std::string, double> changed = {
        {"mCoordiConvertParam/mnBImgShape", 2},
        {"mCoordiConvertParam/mfCompensatoryAngleToRotate", 0},
        {"mCoordiConvertParam/mfScanZoomScale", 1},
        {"mCoordiConvertParam/mfBLineGap", 0},
        {"mCoordiConvertParam/mGeomTrans/mnRotateAngle", 0},
        {"mCoordiConvertParam/mGeomTrans/mbVReverse", 0},
        {"mCoordiConvertParam/mGeomTrans/mfModeZoomScale", 1},
        {"mCoordiConvertParam/mGeomTrans/mfClipZoomScale", 1},
        {"mCoordiConvertParam/mGeomTrans/mnTopVOffset", 0},
        {"SRCtsDispPointRange0", 5},
        {"SRCtsDispPointRange1", 25},
        {"SRCtsDispLineRange0", -8},
        {"SRCtsDispLineRange1", 10},
        {"m2DParamArea/mfBDepth", 30},
    };
    std::vector<BEElement> rows = BEElements();
    for (BEElement& row : rows)
        if (auto it = changed.find(row.path); it != changed.end())
            row.value = it->second;
    return rows;
}

// The same geometry in the reference's keys, for the image at (x, y).
OutlineGeometry ImageGeometry(int x, int y)
{
    return {"exam image", 2, 256, 38.5, 0, 0, 0.125, 0.0625, -7, x, y, 300, 250, true, false, 1.25, 12, -30, 0,
            1.5, 511.5};
}

constexpr double kCmPerPixel = 0.0128;

struct ExamDrawings : ManagerTest {
    void SetUp() override
    {
        ManagerTest::SetUp();
        layout.Set("2D_SPACE_TO_IMG_EDGE", "2");
        layout.Set("MARK_LINE_WIDTH", "1");
        screen = std::make_unique<PatternScreen>(1000, 700, 0xFF000000u);
        layer = std::make_unique<UBackEndGraphLayer>(screen.get());
        chief->AddGraphObserver(layer.get());
    }
    void TearDown() override
    {
        chief->RemoveObserver(layer.get());
        layer.reset();
        screen.reset();
        USRCAnalysisManager::GetInstance()->Close();
        ManagerTest::TearDown();
    }
    ScopedLayoutKeys layout;
    std::unique_ptr<PatternScreen> screen;
    std::unique_ptr<UBackEndGraphLayer> layer;
};

} // namespace

TEST_F(ExamDrawings, TheManagerHoldsEveryImagesOutlineAndTicks)
{
    const std::string dcm = dir / "exams/IMG01.DCM";
    const std::string src = dcm + ".src";
    std::filesystem::create_directories(src);
    SrcExamFiles files;
    ASSERT_TRUE(WriteSrcFiles(src, VMFixture(), DrawingElements(), files));
    const std::string delta = ExactText(kCmPerPixel);
    ASSERT_TRUE(PackSrcExam(dcm, files,
                            {"--region", "100,50,400,300," + delta + "," + delta, "--region",
                             "500,50,800,300," + delta + "," + delta}));
    USRCAnalysisManager* manager = USRCAnalysisManager::GetInstance();
    const std::size_t marksBefore = manager->GetDepthMarks().size();
    std::vector<std::vector<UShape*>> outlines;
    std::vector<int> values;
    int kind = -1;
    manager->GetRegionShapes(outlines, values, kind);
    const std::size_t outlinesBefore = outlines.size();

    // Loading the loop shows the images.
    ASSERT_TRUE(manager->Open(dcm));
    ASSERT_EQ(manager->GetExam().GetRegions().size(), 2u);
    ASSERT_NEAR(manager->GetExam().GetRegions()[0].PhysicalDeltaX, kCmPerPixel, 1e-12);
    ASSERT_EQ(layer->GetViews().size(), 2u);
    // Shown again, they keep their views.
    Send(UBackEndSystem::kCmdImageDataLoaded, 0, 0);

    const std::vector<std::vector<UDepthScaleTick>> marks = manager->GetDepthMarks();
    manager->GetRegionShapes(outlines, values, kind);
    ASSERT_EQ(marks.size(), marksBefore + 2);
    ASSERT_EQ(outlines.size(), outlinesBefore + 2);
    EXPECT_EQ(kind, 3);
    EXPECT_EQ(values, std::vector<int>{4});

    const int lefts[2] = {0, 400};
    for (int image = 0; image < 2; ++image) {
        const std::string label = "image " + std::to_string(image);
        const OutlineGeometry g = ImageGeometry(lefts[image], 0);
        // The outline: left and right edges, then the chords of the top and
        // the bottom.
        std::vector<double> ref;
        ASSERT_TRUE(RunNumpyScript(OutlineScript(), {"region", g.Keys(), "-8", "10", "5", "25"}, ref)) << label;
        ASSERT_GE(ref.size(), 3u) << label;
        ASSERT_EQ(ref[0], 3) << label;
        const std::vector<UShape*>& shapes = outlines[outlinesBefore + std::size_t(image)];
        ASSERT_EQ(shapes.size(), 4u) << label;
        std::vector<ULine> lines;
        for (int edge = 0; edge < 2; ++edge) {
            auto* line = dynamic_cast<ULine*>(shapes[std::size_t(edge)]);
            ASSERT_NE(line, nullptr) << label;
            lines.push_back(*line);
        }
        for (int edge = 2; edge < 4; ++edge) {
            auto* chain = dynamic_cast<UMultiLineSegment*>(shapes[std::size_t(edge)]);
            ASSERT_NE(chain, nullptr) << label;
            ASSERT_EQ(double(chain->GetLines().size()), ref[std::size_t(edge - 1)]) << label;
            for (const ULine& chord : chain->GetLines())
                lines.push_back(chord);
        }
        ASSERT_EQ(ref.size(), 3 + 4 * lines.size()) << label;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_NEAR(lines[i].GetStart().GetX(), ref[3 + 4 * i], 0.5) << label << " line " << i;
            EXPECT_NEAR(lines[i].GetStart().GetY(), ref[4 + 4 * i], 0.5) << label << " line " << i;
            EXPECT_NEAR(lines[i].GetEnd().GetX(), ref[5 + 4 * i], 0.5) << label << " line " << i;
            EXPECT_NEAR(lines[i].GetEnd().GetY(), ref[6 + 4 * i], 0.5) << label << " line " << i;
        }

        // The ticks, at the image's right edge less the space (a single
        // window exam).
        const int x = lefts[image] + 300 - 2 - 1;
        std::vector<double> tref;
        ASSERT_TRUE(RunNumpyScript(OutlineScript(),
                                   {"ticks", g.Keys(), "30", ExactText(kCmPerPixel), "0", "250",
                                    std::to_string(lefts[image]), std::to_string(lefts[image] + 300),
                                    std::to_string(x)},
                                   tref))
            << label;
        const std::vector<UDepthScaleTick>& ticks = marks[marksBefore + std::size_t(image)];
        ASSERT_FALSE(ticks.empty()) << label;
        ASSERT_EQ(tref.size(), 5 + 5 * ticks.size()) << label;
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            const double* r = &tref[5 + 5 * i];
            EXPECT_NEAR(ticks[i].value, r[0], 1e-9) << label << " tick " << i;
            EXPECT_NEAR(ticks[i].y, r[1], 0.5) << label << " tick " << i;
            EXPECT_EQ(ticks[i].length, r[2]) << label << " tick " << i;
            EXPECT_EQ(ticks[i].label, r[4] != 0) << label << " tick " << i;
            EXPECT_EQ(ticks[i].x, x) << label << " tick " << i;
        }
    }

    // Releasing the images takes every view and its drawings away.
    Send(UBackEndSystem::kCmdImageDataReleased, 0, 0);
    EXPECT_TRUE(layer->GetViews().empty());
    EXPECT_FALSE(layer->HasChildren());
}
