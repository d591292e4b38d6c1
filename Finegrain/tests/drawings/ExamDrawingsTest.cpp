// After one exam is opened and its images are shown, the analysis manager
// holds the outline and the depth ticks of every image, as the Qt views
// draw them: both against the numpy reference of the exam's geometry.

#include "ManagerTestSupport.h"
#include "OutlineReference.h"
#include "PatternTestSupport.h"
#include "ScopedLayoutKeys.h"
#include "UAnnulusSector.h"
#include "UBackEndGraphLayer.h"
#include "UCoordiConvert.h"
#include "UCoordiConvertCoreParam.h"
#include "FillCoreParam.h"
#include "UMultiLineSegment.h"
#include "USRCAnalysisManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The pack's rows with the exam's display simplified: neither turned nor
// reversed vertically, unit zooms beside the user zoom, a frame over the
// lines `ls` to `le` (mm, or radians on convex images) and depths 5 to
// 25 mm. `shape` replaces the pack's image shape when given.
std::vector<BEElement> DrawingElements(std::optional<int> shape, double ls, double le)
{
    std::map<std::string, double> changed = {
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
        {"SRCtsDispLineRange0", ls},
        {"SRCtsDispLineRange1", le},
        {"m2DParamArea/mfBDepth", 30},
    };
    if (shape)
        changed["mCoordiConvertParam/mnBImgShape"] = *shape;
    std::vector<BEElement> rows = BEElements();
    for (BEElement& row : rows)
        if (auto it = changed.find(row.path); it != changed.end())
            row.value = it->second;
    return rows;
}

// The same geometry in the reference's keys, for the image at (x, y).
OutlineGeometry ImageGeometry(int shape, int x, int y)
{
    return {"exam image", shape, 256, 38.5, 60.25, 0.75, 0.125, 0.0625, -7, x, y, 300, 250, true, false, 1.25, 12,
            -30, 0, 1.5, 511.5};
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
    // Packs the rows as exam `name` with two regions of kCmPerPixel, counts
    // the outlines the manager holds and opens it.
    void OpenExam(const std::string& name, const std::vector<BEElement>& rows)
    {
        const std::string dcm = dir / ("exams/" + name);
        const std::string src = dcm + ".src";
        std::filesystem::create_directories(src);
        SrcExamFiles files;
        ASSERT_TRUE(WriteSrcFiles(src, VMFixture(), rows, files));
        const std::string delta = ExactText(kCmPerPixel);
        ASSERT_TRUE(PackSrcExam(dcm, files,
                                {"--region", "100,50,400,300," + delta + "," + delta, "--region",
                                 "500,50,800,300," + delta + "," + delta}));
        USRCAnalysisManager* manager = USRCAnalysisManager::GetInstance();
        marksBefore = manager->GetDepthMarks().size();
        manager->GetRegionShapes(outlines, values, kind);
        outlinesBefore = outlines.size();
        ASSERT_TRUE(manager->Open(dcm));
    }
    ScopedLayoutKeys layout;
    std::unique_ptr<PatternScreen> screen;
    std::unique_ptr<UBackEndGraphLayer> layer;
    std::vector<std::vector<UShape*>> outlines;
    std::vector<int> values;
    int kind = -1;
    std::size_t marksBefore = 0, outlinesBefore = 0;
};

} // namespace

TEST_F(ExamDrawings, TheManagerHoldsEveryImagesOutlineAndTicks)
{
    // Loading the loop shows the images.
    ASSERT_NO_FATAL_FAILURE(OpenExam("IMG01.DCM", DrawingElements(UCoordiConvertCoreParam::kShapeTrapezium, -8, 10)));
    USRCAnalysisManager* manager = USRCAnalysisManager::GetInstance();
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
        const OutlineGeometry g = ImageGeometry(UCoordiConvertCoreParam::kShapeTrapezium, lefts[image], 0);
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

namespace {

// The reference's sector "cx cy inner outer a1 a2" (angles with the screen's
// y turned upwards), spanning less than half a turn.
struct Sector {
    double cx, cy, inner, outer, mid, half;

    explicit Sector(const std::vector<double>& ref)
        : cx(ref[1]), cy(ref[2]), inner(ref[3]), outer(ref[4]),
          mid(std::atan2(std::sin(ref[5]) + std::sin(ref[6]), std::cos(ref[5]) + std::cos(ref[6]))),
          half(std::fabs(std::remainder(ref[6] - ref[5], 2 * M_PI)) / 2)
    {
    }
    double X(double radius, double angle) const { return cx + radius * std::cos(angle); }
    double Y(double radius, double angle) const { return cy - radius * std::sin(angle); }
    // Distance to the outline: the two arcs and the two radial edges.
    double Distance(double x, double y) const
    {
        const double r = std::hypot(x - cx, y - cy);
        const double off = std::fabs(std::remainder(std::atan2(-(y - cy), x - cx) - mid, 2 * M_PI));
        double best = 1e9;
        if (off <= half)
            best = std::min(std::fabs(r - inner), std::fabs(r - outer));
        for (double edge : {mid - half, mid + half}) {
            const double radial[4] = {X(inner, edge), Y(inner, edge), X(outer, edge), Y(outer, edge)};
            best = std::min(best, DistanceToSegment(x, y, radial));
        }
        return best;
    }
};

} // namespace

// The exams the synthetic maker packs are convex: the finder outlines their
// images with arcs, and the conversions are those of a probe of radius R.
TEST_F(ExamDrawings, AConvexExamIsOutlinedWithArcsOnConvexConversions)
{
    // The pack keeps the maker's image shape; the frame's lines are angles.
    ASSERT_NO_FATAL_FAILURE(OpenExam("IMG02.DCM", DrawingElements(std::nullopt, -0.3, 0.25)));
    USRCAnalysisManager* manager = USRCAnalysisManager::GetInstance();
    manager->GetRegionShapes(outlines, values, kind);
    ASSERT_EQ(outlines.size(), outlinesBefore + 2);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(values, std::vector<int>{1});

    const int lefts[2] = {0, 400};
    const double radius = 60.25, fan = 0.75, gap = 0.0625, steer = -7 * M_PI / 180;
    for (int image = 0; image < 2; ++image) {
        const std::string label = "image " + std::to_string(image);
        const OutlineGeometry g = ImageGeometry(UCoordiConvertCoreParam::kShapeConvex, lefts[image], 0);
        std::vector<double> ref;
        ASSERT_TRUE(RunNumpyScript(OutlineScript(), {"region", g.Keys(), "-0.3", "0.25", "5", "25"}, ref)) << label;
        ASSERT_EQ(ref.size(), 7u) << label;
        ASSERT_EQ(ref[0], 0) << label;
        const Sector sector(ref);
        ASSERT_NEAR(sector.half, 0.275, 0.01) << label; // the frame's 0.55 rad

        const std::vector<UShape*>& shapes = outlines[outlinesBefore + std::size_t(image)];
        ASSERT_EQ(shapes.size(), 1u) << label;
        auto* drawn = dynamic_cast<UAnnulusSector*>(shapes[0]);
        ASSERT_NE(drawn, nullptr) << label;
        CollectingExport out;
        drawn->SetCoordinate(&out, LINE_SOLID);
        ASSERT_GT(out.points.size(), 100u) << label;
        for (const auto& [x, y] : out.points)
            EXPECT_LE(sector.Distance(x, y), 1.5) << label << " " << x << "," << y;
        // The far edge bends: the middle of its arc is drawn, well off the
        // chord between its ends.
        const double mx = sector.X(sector.outer, sector.mid), my = sector.Y(sector.outer, sector.mid);
        double nearest = 1e9;
        for (const auto& [x, y] : out.points)
            nearest = std::min(nearest, std::hypot(x - mx, y - my));
        EXPECT_LE(nearest, 1.5) << label;
        EXPECT_GT(sector.outer * (1 - std::cos(sector.half)), 10.0) << label;

        // The back end's conversion of the image: elements on the probe's
        // arc, beams along its radius turned by the steering.
        const UBackEndImgParam* entry = backEnd->FindImageParam(UBackEndImgParam::GuidOfIndex(image));
        ASSERT_NE(entry, nullptr) << label;
        UCoordiConvertCoreParam core;
        ASSERT_TRUE(FillCoreParam(*entry, core)) << label;
        EXPECT_EQ(core.ImgShape(), UCoordiConvertCoreParam::kShapeConvex) << label;
        EXPECT_EQ(core.ImgWndDispX(), lefts[image]) << label;
        const UCoordiConvert convert(core);
        for (double line : {0.0, 64.5, 127.5, 255.0})
            for (double point : {0.0, 200.0, 511.5}) {
                const double f = (line - 127.5) * fan / 255, d = point * gap;
                double x = 0, y = 0;
                convert.SampleCoordiToPysDisplayCoordi(line, point, x, y);
                EXPECT_NEAR(x, radius * std::sin(f) + d * std::sin(f + steer), 1e-9) << label << " " << line;
                EXPECT_NEAR(y, radius * std::cos(f) - radius + d * std::cos(f + steer), 1e-9) << label << " " << line;
            }
        double line = 0;
        convert.PysLinePosToSampleLineNo(0.25, line);
        EXPECT_NEAR(line, 0.25 * 255 / fan + 127.5, 1e-9) << label;
    }
}
