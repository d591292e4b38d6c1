/*
 * Exercises a study of one region of a loop from creation to reload: smoothing, images, tracking,
 * placement of cells, saving and loading damaged data. The exam creates a study, StartCalc starts
 * its work, and WaitForCalc has to return before a result is read. The maps and tracked points lie
 * in an engine shared through UVaveAnalyseProcMng, so tests that must not see earlier results put
 * a new engine in place first. A saved study is split between a UDataTree with the numbers and
 * names and a raw file with the large arrays, and Load is given both.
 */
#include "StudyTestSupport.h"

#include "MovingTissueLoop.h"
#include "ParamMapSupport.h"
#include "ScopedAssertRecorder.h"
#include "UDataTree.h"
#include "UFile.h"
#include "UVaveGlobalROIStudy.h"
#include "UVaveWholeTICStudy.h"
#include "UZuzudadoDOParamImg.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <utility>
#include <vector>

using vave_study_test::StudyClockTest;
using vave_study_test::StudyProtocolTest;

namespace
{
// Open mode for the files the tests write. LoadOfDamagedTrees loads through the same open file it
// has just written, so this mode has to allow reading too.
constexpr unsigned short kGlobalRawWrite = 0x302;
// Open mode for reading a raw file back after it has been closed.
constexpr unsigned short kGlobalRawRead = 0;

// A global rectangle of the calculated loop.
class GlobalStudyTest : public vave_study_test::CalculatedLoopTest
{
protected:
    // Creates the study on base frame 0 and returns once its calculation has ended. A failed start
    // is only noted, so the caller still gets the study. The tests use the pointer but never
    // delete it.
    UVaveGlobalROIStudy* Calculated(const QRect& rect, int32_t type = 0, int32_t level = 1)
    {
        UVaveGlobalROIStudy* study = Exam()->CreateGlobalStudy(0, rect, type, level);
        EXPECT_TRUE(study->StartCalc());
        study->WaitForCalc();
        return study;
    }
};

// Copies the image, as the study hands out a bare pointer and a count. A null image becomes an
// empty vector, so a comparison with the expected cells fails instead of reading through null.
std::vector<int32_t> ImageOf(UVaveGlobalROIStudy& study, int32_t type)
{
    int32_t count = 0;
    const int32_t* image = study.GetParamImage(type, count);
    return image ? std::vector<int32_t>(image, image + count) : std::vector<int32_t>();
}
} // namespace

// The valid levels tried here fit 2 * level + 1, so 5 gives a window of 11. Levels just outside
// the range, 6 and -1, fall back to a window of 1, which smooths nothing, and make one report
// each.
TEST(GlobalRoiStudyLevels, WindowOfEachLevel)
{
    struct Case
    {
        int32_t level, window;
        size_t reports;
    };
    for (const Case& c : {Case{0, 1, 0}, Case{1, 3, 0}, Case{5, 11, 0}, Case{6, 1, 1}, Case{-1, 1, 1}})
    {
        // One recorder for each case, so that the count covers this level's call alone.
        ScopedAssertRecorder asserts;
        EXPECT_EQ(UVaveGlobalROIStudy::SmoothWindow(c.level), c.window) << c.level;
        EXPECT_EQ(asserts.Count(), c.reports) << c.level;
    }
}

// The current level again starts nothing; another re-smooths on a thread
// and keeps the exam's default.
TEST_F(StudyProtocolTest, GlobalStudySmoothingLevel)
{
    UVaveExamDataMng* exam = UVaveExamDataMng::GetInstance();
    // Level -1 asks for the exam's own level. The window of 3 below shows that this is level 1
    // here.
    UVaveGlobalROIStudy* study = exam->CreateGlobalStudy(0, QRect(2, 2, 8, 6), 0, -1);
    EXPECT_EQ(study->GetSmoothLevel(), exam->GetSmoothLevel());
    EXPECT_EQ(study->GetSmoothWindow(), 3);
    EXPECT_EQ(study->GetWidth(), 8);
    // A rectangle takes in all the pixels of its box: 8 * 6 = 48 points.
    EXPECT_EQ(study->GetRoiPoints().size(), 8u * 6u);
    // Level 1 is already in force, so no work starts and there is no progress timer.
    study->SetSmoothLevel(1);
    EXPECT_EQ(study->GetProgressTimer(), nullptr);
    // A count other than 1 is set first, so the 1 found below can only come from
    // ChangeSmoothLevel.
    exam->SetExpectedPasses(3);
    // The exam passes the new level on to its study as well as keeping it, which the checks of
    // both levels show.
    exam->ChangeSmoothLevel(5);
    EXPECT_EQ(exam->GetSmoothLevel(), 5);
    EXPECT_EQ(exam->GetExpectedPasses(), 1);
    EXPECT_EQ(study->GetSmoothLevel(), 5);
    EXPECT_EQ(study->GetSmoothWindow(), 11);
    ASSERT_NE(study->GetProgressTimer(), nullptr);
    // The thread has to finish before the next SetSmoothLevel, which would otherwise meet work
    // still running.
    study->WaitForCalc();
    // The re-smoothing ticks every millisecond.
    EXPECT_TRUE(Tick(1));

    // The recorder starts only now, so the list below holds nothing but the reports of level 6.
    ScopedAssertRecorder asserts;
    study->SetSmoothLevel(6);
    study->WaitForCalc();
    EXPECT_EQ(study->GetSmoothWindow(), 1);
    // Setting a level out of range makes two reports in this order, where SmoothWindow called
    // directly makes one. The study still ends up with the fallback window of 1.
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"level >= 0 && level < SMOOTH_LEVEL_NUM", "false"}));
}

TEST_F(StudyProtocolTest, GlobalStudyGroupNameAndShapes)
{
    UVaveExamDataMng* exam = UVaveExamDataMng::GetInstance();
    EXPECT_EQ(exam->GetCurGroupName(), "");
    // There is no study yet to carry a name. The call only has to be harmless, as no check reads
    // the name before the next one is set.
    exam->SetCurGroupName("ignored");
    // The polygon spans x 1 to 9 and y 1 to 8, which is the 9 by 8 box passed with it.
    const QPolygon polygon(QVector<QPoint>{{1, 1}, {9, 2}, {5, 8}});
    UVaveGlobalROIStudy* trace = exam->CreateGlobalStudy(3, QRect(1, 1, 9, 8), polygon, 2);
    exam->SetCurGroupName("Perfusion");
    EXPECT_EQ(exam->GetCurGroupName(), "Perfusion");
    QRect rect;
    QPolygon outline;
    int32_t type = -1;
    // Each shape answers only its own getter: a trace refuses GetRectRoi, and the ellipse below
    // refuses GetTraceRoi.
    EXPECT_FALSE(trace->GetRectRoi(rect, type));
    ASSERT_TRUE(trace->GetTraceRoi(rect, outline));
    EXPECT_EQ(rect, QRect(1, 1, 9, 8));
    EXPECT_EQ(outline, polygon);
    EXPECT_EQ(trace->GetSmoothWindow(), 5);
    UVaveGlobalROIStudy* ellipse = exam->CreateGlobalStudy(0, QRect(0, 0, 10, 6), 1, -1);
    // The exam's current group name goes with its newest study. Creating the ellipse therefore
    // makes it empty again, although the trace was named Perfusion.
    EXPECT_EQ(exam->GetCurGroupName(), "");
    EXPECT_FALSE(ellipse->GetTraceRoi(rect, outline));
    ASSERT_TRUE(ellipse->GetRectRoi(rect, type));
    EXPECT_EQ(type, 1);
    // No images before a calculation: reported, null.
    UVaveGlobalROIStudy empty(exam);
    // This study was built directly and never calculated, so asking for an image must make exactly
    // one report and return null.
    ScopedAssertRecorder asserts;
    int32_t count = -1;
    EXPECT_EQ(empty.GetParamImage(1, count), nullptr);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"m_pBuffer"});
}

// The twelve images are the reference's rendering of the engine's maps,
// with the automatic ranges and with a range set by the user.
TEST_F(GlobalStudyTest, ImagesAgainstTheReference)
{
    UVaveGlobalROIStudy* study = Calculated(QRect(2, 2, 36, 34));
    UImgImpContrastAnalyseProc* proc = UVaveAnalyseProcMng::GetInstance()->GetProc();
    const UZuzudadoDOParamImg& img = proc->GetParamImg();
    ASSERT_EQ(img.GetMapWidth(), 36);
    // The reference is fed the maps of this very calculation, so the comparison below judges the
    // drawing of the images and not the calculation of the maps.
    const vave_map_test::SixMaps shown = vave_map_test::ShownMapsOf(img);
    const size_t cells = shown.Cells();
    ASSERT_EQ(cells, 36u * 34u);
    const std::string mapsFile = Folder() + "/maps.raw";
    vave_map_test::WriteMaps(mapsFile, shown);
    // The automatic pass has to come first: the second pass sets a manual range on each image, and
    // the checks after the loop start from that state.
    for (const bool automatic : {true, false})
    {
        SCOPED_TRACE(automatic ? "automatic" : "set 1.5 to 3.5");
        const std::string out = Folder() + "/images.raw";
        // The map size repeats the study's 36 by 34 box, and the rate and threshold come from the
        // engine, so both sides draw from the same inputs.
        std::vector<std::string> args = {"param-images", "--maps", mapsFile, "--map-size=36,34",
                                         "--rate=" + vave_analysis_test::Exact(proc->GetFrameRate()),
                                         "--threshold=" + vave_analysis_test::Exact(img.GetArrivalThreshold()),
                                         "--count=32", "--out", out};
        if (!automatic)
            args.push_back("--manual=1.5,3.5");
        vave_analysis_test::Reference(args);
        vave_map_test::ArrayReader in(out);
        // The output is read strictly in order. It begins with twelve float arrays of 36 * 34 =
        // 1224 cells, which are not compared but must be read past to reach the images.
        for (int32_t type = 1; type <= 12; ++type)
            in.Next<float>(cells);
        size_t distinct = 0;
        for (int32_t type = 1; type <= 14; ++type)
        {
            // Two doubles stand before the cells of each image. They are skipped here, as the
            // ranges are checked against the engine after the loop.
            in.Next<double>(2);
            const std::vector<int32_t> expected = in.Next<int32_t>(cells);
            // The reference writes 14 images and the study has 12. The last two are read and
            // dropped.
            if (type > 12)
                continue;
            if (!automatic)
            {
                // Image types count from 1 and the stored scales from 0, so type 1 has its scale
                // at index 0.
                EXPECT_TRUE(study->SetParamImageScale(type, false, 1.5, 3.5));
                const UVaveGlobalROIStudy::ImageScale& scale = study->GetImageScale(type - 1);
                EXPECT_FALSE(scale.bAuto);
                EXPECT_EQ(scale.fMax, 3.5F);
            }
            const std::vector<int32_t> ours = ImageOf(*study, type);
            EXPECT_EQ(ours, expected) << "type " << type;
            // Adds up the different values within each image. The total has to exceed 36, more
            // than three an image on average, because blank images on both sides would also
            // compare equal.
            distinct += std::set<int32_t>(ours.begin(), ours.end()).size();
        }
        EXPECT_GT(distinct, 12u * 3u) << "flat images";
    }
    // The automatic scale of an image is the engine's range.
    double lo = 0, hi = 0, computedLo = 0, computedHi = 0;
    bool automaticScale = false;
    // Reads the scale of image 3 without changing it: still manual, with the lower end of 1.5 set
    // in the second pass.
    study->GetParamImageScaleEx(automaticScale, computedLo, computedHi, lo, hi, 3);
    EXPECT_FALSE(automaticScale);
    EXPECT_EQ(lo, 1.5);
    // This call does more than read. Image 3, at index 2, is automatic again afterwards, and lo
    // and hi receive the engine's range in place of 1.5 and 3.5.
    study->GetParamImageScale(lo, hi, 3);
    EXPECT_TRUE(study->GetImageScale(2).bAuto);
    double engineLo = 0, engineHi = 0;
    UVaveAnalyseProcMng::GetInstance()->GetParamRange(engineLo, engineHi, 3);
    EXPECT_EQ(lo, engineLo);
    EXPECT_EQ(hi, engineHi);
}

// The tracked outline moves by each frame's tracked point less the
// reference; the rectangle stays put while tracking is off.
TEST_F(GlobalStudyTest, TrackedRectAndPolygon)
{
    const QPolygon polygon(QVector<QPoint>{{4, 4}, {30, 6}, {20, 30}});
    UVaveGlobalROIStudy* study = Exam()->CreateGlobalStudy(0, QRect(4, 4, 27, 27), polygon, 1);
    ASSERT_TRUE(study->StartCalc());
    study->WaitForCalc();
    UImgImpContrastAnalyseProc* proc = UVaveAnalyseProcMng::GetInstance()->GetProc();
    const UPoint reference = proc->GetTrackReference();
    std::vector<UPoint> points;
    // Invents a track with known moves. Frame 7 lies 7 % 5 = 2 to the right of the reference and 7
    // % 3 = 1 above it, so the outline must move by (2, -1).
    for (int32_t f = 0; f < 32; ++f)
        points.emplace_back(int16_t(reference.GetX() + f % 5), int16_t(reference.GetY() - f % 3));
    // The engine's own maps go back in together with the invented points, so the track is the only
    // thing that is made up.
    const vave_map_test::SixMaps maps = vave_map_test::RawMapsOf(proc->GetParamImg());
    ASSERT_TRUE(vave_map_test::SetMapsOf(*proc, maps, 27, 27, 3, 3, points));
    for (int32_t f : {0, 4, 7, 31})
    {
        const QPoint move(f % 5, -(f % 3));
        // The outline is asked for before the tracking switch is touched and again after it is
        // turned off. It has to move both times, as the switch governs only the rectangle.
        EXPECT_EQ(study->GetTrackedPolygon(f), polygon.translated(move)) << f;
        Exam()->SetTrackingEnabled(true);
        EXPECT_EQ(study->GetTrackedRect(f), QRect(4, 4, 27, 27).translated(move)) << f;
        Exam()->SetTrackingEnabled(false);
        EXPECT_EQ(study->GetTrackedRect(f), QRect(4, 4, 27, 27)) << f;
        EXPECT_EQ(study->GetTrackedPolygon(f), polygon.translated(move)) << f;
    }
}

// Each pixel of a region has its cell of the maps and of the frame contrast
// at its place in the box the study keeps, (x - left, y - top), whatever
// rows or columns of the box its pixels leave empty; the tiles and the
// exports show and write the cells so. A traced outline runs through the
// middles of the pixels of its box's edges, and those whose centres lie on
// it are not all inside: the maps were laid from the smallest x and y of the
// pixels, a row or a column off the box, and a traced region's images stood
// a pixel up or left of it.
TEST_F(GlobalStudyTest, EachPixelOfTheRegionHasItsCellAtItsPlaceInTheBox)
{
    // Shapes are 0 for a rectangle, 1 for an ellipse and 2 for a trace. Each trace reaches the
    // left column of its box with a single vertex, such as (4, 17) of the pentagon, so that column
    // can easily stay without pixels.
    const struct
    {
        const char* name;
        int32_t type;
        QRect box;
        QPolygon trace;
    } cases[] = {
        {"a traced pentagon pointing left", 2, QRect(4, 4, 27, 27),
         QPolygon(QVector<QPoint>{{4, 17}, {17, 4}, {30, 4}, {30, 30}, {17, 30}})},
        {"a traced diamond", 2, QRect(4, 4, 27, 27),
         QPolygon(QVector<QPoint>{{17, 4}, {30, 17}, {17, 30}, {4, 17}})},
        {"a traced triangle", 2, QRect(5, 3, 26, 30), QPolygon(QVector<QPoint>{{5, 32}, {30, 32}, {18, 3}})},
        {"a rectangle", 0, QRect(6, 5, 20, 18), {}},
        {"an ellipse", 1, QRect(6, 5, 20, 18), {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The overload that takes a polygon makes a trace; the one that takes a shape number makes
        // a rectangle or an ellipse.
        UVaveGlobalROIStudy* study = c.type == 2 ? Exam()->CreateGlobalStudy(0, c.box, c.trace, 1)
                                                 : Exam()->CreateGlobalStudy(0, c.box, c.type, 1);
        ASSERT_NE(study, nullptr);
        ASSERT_TRUE(study->StartCalc());
        study->WaitForCalc();
        std::set<std::pair<int, int>> pixels;
        // The search for the smallest x and y starts at the far corner of the box, so any pixel
        // inside can lower them.
        int left = c.box.right(), top = c.box.bottom();
        for (const UPoint& p : study->GetRoiPoints())
        {
            pixels.emplace(p.GetX(), p.GetY());
            left = std::min<int>(left, p.GetX());
            top = std::min<int>(top, p.GetY());
        }
        ASSERT_FALSE(pixels.empty());
        // Keeps the case meaningful: if a trace's pixels did fill the first row and column, their
        // smallest x and y would be the corner of the box, and a layout from either would pass.
        if (c.type == 2)
        {
            EXPECT_TRUE(left > c.box.left() || top > c.box.top()) << "the pixels fill the box's first row and column";
        }

        const vave_map_test::SixMaps maps =
            vave_map_test::RawMapsOf(UVaveAnalyseProcMng::GetInstance()->GetProc()->GetParamImg());
        // The maps cover the whole box and not just its pixels: 27 * 27 = 729 cells for the
        // diamond.
        ASSERT_EQ(maps.arrival.size(), size_t(c.box.width()) * size_t(c.box.height()));
        // Filled with -7 as a mark. The export writes only the cells of pixels, so a cell that
        // still holds -7 was not measured.
        std::vector<float> contrast(maps.arrival.size(), -7.0F);
        ASSERT_TRUE(study->ExportContrastIntensity(20, contrast.data()));
        int misplaced = 0, unmeasured = 0;
        for (int cy = 0; cy < c.box.height(); ++cy)
            for (int cx = 0; cx < c.box.width(); ++cx)
            {
                // Cells run row by row through the box. In the diamond's box at (4, 4), pixel (17,
                // 17) has cx = cy = 13 and so cell 13 * 27 + 13 = 364.
                const size_t cell = size_t(cy) * size_t(c.box.width()) + size_t(cx);
                const bool inside = pixels.count({c.box.left() + cx, c.box.top() + cy}) != 0;
                // An arrival of -1 marks a cell without a pixel. Both directions count: a pixel
                // whose cell is empty, and a filled cell where there is no pixel.
                misplaced += inside != (maps.arrival[cell] != -1) ? 1 : 0;
                unmeasured += inside != (contrast[cell] != -7.0F) ? 1 : 0;
            }
        EXPECT_EQ(misplaced, 0) << "cells of the maps of pixels elsewhere, of " << pixels.size();
        EXPECT_EQ(unmeasured, 0) << "cells of the frame contrast of pixels elsewhere, of " << pixels.size();
    }
}

// Saved and loaded into a fresh engine: every element bit for bit, the
// engine's maps and tracked points back.
TEST_F(GlobalStudyTest, SaveAndLoadRoundTrip)
{
    // The vertices span x 3 to 34 and y 3 to 33, which gives the 32 by 31 box used throughout this
    // test.
    const QPolygon polygon(QVector<QPoint>{{3, 3}, {34, 5}, {30, 33}, {5, 30}});
    UVaveGlobalROIStudy* study = Exam()->CreateGlobalStudy(2, QRect(3, 3, 32, 31), polygon, 2);
    ASSERT_TRUE(study->StartCalc());
    study->WaitForCalc();
    study->SetCurGroupName("Group A");
    // One image gets a manual range, so that the saved scales are not all automatic.
    ASSERT_TRUE(study->SetParamImageScale(4, false, 0.5, 2.0));
    UImgImpContrastAnalyseProc* proc = UVaveAnalyseProcMng::GetInstance()->GetProc();
    // Tracked points of the loop's 32 frames, so that they are saved.
    std::vector<UPoint> points;
    for (int32_t f = 0; f < 32; ++f)
        points.emplace_back(int16_t(20 + f % 4), int16_t(22 - f % 2));
    const vave_map_test::SixMaps maps = vave_map_test::RawMapsOf(proc->GetParamImg());
    // Done after the calculation and before Save, since Save takes the maps and points from the
    // engine.
    ASSERT_TRUE(vave_map_test::SetMapsOf(*proc, maps, 32, 31, 5, 5, points));

    const std::string rawPath = Folder() + "/global.bin";
    UFile raw;
    ASSERT_TRUE(raw.Open(rawPath.c_str(), kGlobalRawWrite));
    UDataTree tree("VaveAnalyzeResult", nullptr);
    ASSERT_TRUE(study->Save(&tree, &raw));
    // The parts are four vertices of 4 bytes, twelve images of 992 cells, 32 points of 4 bytes and
    // six maps of 992 cells: 16 + 47616 + 128 + 23808 = 71568 bytes. An exact length shows that
    // nothing else goes into the raw file.
    EXPECT_EQ(raw.GetLength(), 4 * 4 + 32 * 31 * 12 * 4 + 32 * 4 + 6 * 32 * 31 * 4);
    raw.Close();
    // The tree is turned into bytes and parsed again, so the elements pass through their stored
    // form and are not just handed over in memory.
    const std::unique_ptr<UDataTree> reread = UDataTree::LoadFromBytes(tree.ToBytes().data(), tree.ToBytes().size());
    ASSERT_NE(reread, nullptr);
    const UDataTree* saved = reread->GetSubTree("GlobalROIStudy");
    ASSERT_NE(saved, nullptr);

    ASSERT_TRUE(raw.Open(rawPath.c_str(), kGlobalRawRead));
    // The new engine has neither the maps nor the points, so whatever is found in it after Load
    // came from the saved data.
    vave_analysis_test::ScopedAnalysisEngine fresh;
    UVaveWholeTICStudy* whole = Exam()->GetWholeTicStudy();
    UDataTree wholeTree("t", nullptr);
    std::vector<float> flat(32, 0.0F);
    // The engine is told about the loop before Load hands it the maps and points. The curve is a
    // placeholder of one zero for each of the 32 frames.
    ASSERT_TRUE(UVaveAnalyseProcMng::GetInstance()->InitWithWholeTic(whole->MakeImageInfo(), flat.data(), 0, 0));
    UVaveGlobalROIStudy loaded(Exam());
    ASSERT_TRUE(loaded.Load(saved, &raw));
    raw.Close();
    EXPECT_EQ(loaded.GetShapeType(), 2);
    EXPECT_EQ(loaded.GetBaseFrame(), 2);
    EXPECT_EQ(loaded.GetSmoothLevel(), 2);
    EXPECT_EQ(loaded.GetSmoothWindow(), 5);
    EXPECT_EQ(loaded.GetCurGroupName(), "Group A");
    EXPECT_EQ(loaded.GetRoiRect(), QRect(3, 3, 32, 31));
    EXPECT_EQ(loaded.GetTracePolygon(), polygon);
    EXPECT_EQ(loaded.GetRoiPoints().size(), study->GetRoiPoints().size());
    EXPECT_EQ(loaded.GetImageIndexMap(), study->GetImageIndexMap());
    for (int32_t i = 0; i < 12; ++i)
    {
        EXPECT_EQ(loaded.GetImageScale(i).bAuto, study->GetImageScale(i).bAuto) << i;
        // Compared by their bits, since == would take 0 and -0 for equal and a NaN for different
        // from itself.
        EXPECT_EQ(std::memcmp(&loaded.GetImageScale(i).fMin, &study->GetImageScale(i).fMin, 4), 0) << i;
        EXPECT_EQ(std::memcmp(&loaded.GetImageScale(i).fMax, &study->GetImageScale(i).fMax, 4), 0) << i;
        EXPECT_EQ(ImageOf(loaded, i + 1), ImageOf(*study, i + 1)) << i;
    }
    int32_t count = 0;
    const UPoint* back = UVaveAnalyseProcMng::GetInstance()->GetTrackPoints(count);
    ASSERT_EQ(count, 32);
    ASSERT_NE(back, nullptr);
    for (int32_t f = 0; f < 32; ++f)
    {
        EXPECT_TRUE(back[f].GetX() == points[size_t(f)].GetX() && back[f].GetY() == points[size_t(f)].GetY()) << f;
    }
    const vave_map_test::SixMaps restored =
        vave_map_test::RawMapsOf(UVaveAnalyseProcMng::GetInstance()->GetProc()->GetParamImg());
    EXPECT_EQ(restored.arrival, maps.arrival);
    EXPECT_EQ(restored.peakFrame, maps.peakFrame);
    EXPECT_EQ(restored.endFrame, maps.endFrame);
    EXPECT_EQ(std::memcmp(restored.peak.data(), maps.peak.data(), maps.peak.size() * 4), 0);
    EXPECT_EQ(std::memcmp(restored.washOut.data(), maps.washOut.data(), maps.washOut.size() * 4), 0);
}

namespace
{
// A saved global rectangle written by hand, with the damage of a case.
struct GlobalTreeSpec
{
    int32_t type = 0;
    int32_t width = 10, height = 8;
    // The entries are those really written and the size is the count the tree claims, so a case
    // can make the two disagree. badIndexAt names the entry that gets a bad image number, with -1
    // for none.
    int32_t mapEntries = 12, mapSize = 12, badIndexAt = -1;
    int32_t scaleEntries = 12, scaleSize = 12;
    // The count is what the tree claims and the array is how many points are really written.
    int32_t trackCount = 0, trackArray = 0; // 0: neither written
    int32_t traceCount = 0, traceArray = 0;
    int16_t farX = 11; // the second vertex's x
    bool withBuffer = true;
};

// Writes the elements Load looks for, with the large arrays going into raw. The returned tree is
// of use only together with that file.
std::unique_ptr<UDataTree> WriteGlobalTree(const GlobalTreeSpec& s, UFile& raw)
{
    auto root = std::make_unique<UDataTree>("GlobalROIStudy", nullptr);
    UDataTree& t = *root;
    t.AddElement("ROIShapeType", s.type);
    t.AddElement("BaseFrameIndex", 1);
    t.AddElement("SmoothLevel", 2);
    // Longer than the 32 characters that Load keeps, so each case also checks the cut.
    t.AddElement("CurGroupName", std::string(40, 'g'));
    t.AddElement("BoundingRectX", 2);
    t.AddElement("BoundingRectY", 3);
    t.AddElement("BoundingRectWidth", s.width);
    t.AddElement("BoundingRectHeight", s.height);
    if (s.traceCount != 0)
    {
        t.AddElement("TraceROIPointNum", s.traceCount);
        // With farX at 11 these vertices span x 2 to 11 and y 3 to 10, matching the default 10 by
        // 8 box at (2, 3). Only three vertices exist, so traceArray must not exceed 3.
        const std::vector<int16_t> xy = {2, 3, s.farX, 3, 6, 10};
        t.AddLargeRawDataElement("TraceROIPointArray", xy.data(), int64_t(s.traceArray) * 4, &raw);
    }
    if (s.withBuffer)
    {
        // A negative width makes the product negative, -10 * 8 = -80, and the limit of 0 turns
        // that into an empty buffer instead of a huge size.
        std::vector<int32_t> buffer(size_t(std::max(s.width * s.height, 0)) * 12);
        for (size_t i = 0; i < buffer.size(); ++i)
            buffer[i] = int32_t(i % 37) - 1;
        t.AddLargeRawDataElement("Buffer", buffer.data(), int64_t(buffer.size()) * 4, &raw);
    }
    UDataTree* maps = t.AddSubTree("ParamImagesMapInfo");
    maps->AddElement("ParamImagesMapSize", s.mapSize);
    for (int32_t i = 0; i < s.mapEntries; ++i)
    {
        UDataTree* e = maps->AddSubTree(("ParamImagesMap" + std::to_string(i)).c_str());
        e->AddElement("Type", i + 1);
        // The images are numbered backwards, so type 1 lies at 11 and type 12 at 0, and a loader
        // that ignored the map would pick the wrong image. The bad value 12 is one past the last
        // image.
        e->AddElement("Index", i == s.badIndexAt ? 12 : 11 - i);
    }
    UDataTree* scales = t.AddSubTree("ParamImageScaleInfo");
    scales->AddElement("ParamImageScaleSize", s.scaleSize);
    for (int32_t i = 0; i < s.scaleEntries; ++i)
    {
        UDataTree* e = scales->AddSubTree(("ParamImageScale" + std::to_string(i)).c_str());
        // Each scale differs from its neighbours, so a mix-up would show: entry 11 is manual, from
        // 11 to 11.5.
        e->AddElement("Auto", i % 2 == 0);
        e->AddElement("Min", float(i));
        e->AddElement("Max", float(i) + 0.5F);
    }
    if (s.trackCount != 0)
    {
        t.AddElement("TrackPointsNum", s.trackCount);
        std::vector<int16_t> xy(size_t(std::max(s.trackArray, 0)) * 2, 7);
        t.AddLargeRawDataElement("TrackPointsArray", xy.data(), int64_t(xy.size()) * 2, &raw);
        const int64_t cells = int64_t(s.width) * s.height;
        std::vector<int32_t> map(size_t(std::max<int64_t>(cells, 0)), 3);
        // The six maps are written only along with tracked points, each with one 4-byte value for
        // each cell of the box.
        for (const char* name : {"AT", "TTP", "TO", "PI", "WiAUC", "WoAUC"})
            t.AddLargeRawDataElement(name, map.data(), cells * 4, &raw);
    }
    return root;
}

// What Load must return and what it must leave behind. These are separate because a refused load
// can still have its images.
struct GlobalDamageCase
{
    const char* name;
    GlobalTreeSpec spec;
    bool loads;
    bool hasImages;
    // Whether the engine holds tracked points after the load.
    bool mapsHanded;
    // How many entries the index map keeps; it is checked only where there are images.
    size_t mapEntries;
};
} // namespace

// Damaged and odd saved studies: refused or limited as each case says,
// never reading past what the file holds.
TEST_F(GlobalStudyTest, LoadOfDamagedTrees)
{
    // Applies one change to a default spec, so that a case states only how it differs from a whole
    // tree.
    auto spec = [](auto change) {
        GlobalTreeSpec s;
        change(s);
        return s;
    };
    // A region that does not fit the image is refused with no images left, while damage found in
    // other parts leaves them in place. Points must match the loop's 32 frames, so 20 are refused.
    // A scale count of 20 still loads, as the twelve scales needed are there, but a claim of 12
    // with only 5 entries does not.
    const GlobalDamageCase cases[] = {
        {"whole", spec([](GlobalTreeSpec&) {}), true, true, false, 12},
        {"with tracked points", spec([](GlobalTreeSpec& s) { s.trackCount = s.trackArray = 32; }), true, true, true, 12},
        {"points of another loop", spec([](GlobalTreeSpec& s) { s.trackCount = s.trackArray = 20; }), false, true,
         false, 12},
        {"more points than the file", spec([](GlobalTreeSpec& s) {
             // At 4 bytes a point this claims 2^32 bytes, which would wrap to 0 in 32-bit
             // arithmetic and seem to fit in the file.
             s.trackCount = 1 << 30;
             s.trackArray = 32;
         }),
         false, true, false, 12},
        {"negative points", spec([](GlobalTreeSpec& s) { s.trackCount = -4; }), false, true, false, 12},
        {"wider than the image", spec([](GlobalTreeSpec& s) { s.width = 41; }), false, false, false, 0},
        {"taller than the image", spec([](GlobalTreeSpec& s) { s.height = 39; }), false, false, false, 0},
        {"negative size", spec([](GlobalTreeSpec& s) { s.width = -10; }), false, false, false, 0},
        {"map count beyond its entries", spec([](GlobalTreeSpec& s) { s.mapSize = 1000000; }), false, true, false, 12},
        {"image number outside 0 to 11", spec([](GlobalTreeSpec& s) { s.badIndexAt = 4; }), false, true, false, 11},
        {"scale count beyond 12", spec([](GlobalTreeSpec& s) { s.scaleSize = 20; }), true, true, false, 12},
        {"scale count beyond its entries", spec([](GlobalTreeSpec& s) { s.scaleEntries = 5; }), false, true, false, 12},
        {"no buffer", spec([](GlobalTreeSpec& s) { s.withBuffer = false; }), false, true, false, 12},
        {"trace", spec([](GlobalTreeSpec& s) {
             s.type = 2;
             s.traceCount = s.traceArray = 3;
         }),
         true, true, false, 12},
        {"trace of more vertices than the file", spec([](GlobalTreeSpec& s) {
             s.type = 2;
             // Claims 2^30 bytes of vertices where 12 were written.
             s.traceCount = 1 << 28;
             s.traceArray = 3;
         }),
         false, true, false, 12},
        {"trace wider than the image", spec([](GlobalTreeSpec& s) {
             s.type = 2;
             s.traceCount = s.traceArray = 3;
             // The bounding box still says 10 wide, but the vertices now run from x -30000 to 6,
             // 30007 columns. The refusal therefore has to come from the vertices themselves.
             s.farX = -30000;
         }),
         false, false, false, 0},
    };
    for (const GlobalDamageCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string rawPath = Folder() + "/damaged.bin";
        UFile raw;
        ASSERT_TRUE(raw.Open(rawPath.c_str(), kGlobalRawWrite));
        const std::unique_ptr<UDataTree> tree = WriteGlobalTree(c.spec, raw);
        // A new engine for each case, so that points handed over by an earlier case cannot be
        // taken for this one's.
        vave_analysis_test::ScopedAnalysisEngine fresh;
        std::vector<float> flat(32, 0.0F);
        ASSERT_TRUE(UVaveAnalyseProcMng::GetInstance()->InitWithWholeTic(Exam()->GetWholeTicStudy()->MakeImageInfo(),
                                                                         flat.data(), 0, 0));
        UVaveGlobalROIStudy loaded(Exam());
        EXPECT_EQ(loaded.Load(tree.get(), &raw), c.loads);
        raw.Close();
        // Checked for refused trees too: Load has to take the name and the level even when it goes
        // on to refuse the rest.
        EXPECT_EQ(loaded.GetCurGroupName(), std::string(32, 'g'));
        EXPECT_EQ(loaded.GetSmoothLevel(), 2);
        int32_t count = 0;
        // Asking for an image that a refused study does not have may make a report, which the
        // recorder takes in.
        ScopedAssertRecorder asserts;
        const int32_t* image = loaded.GetParamImage(1, count);
        EXPECT_EQ(image != nullptr, c.hasImages);
        if (image != nullptr && c.spec.withBuffer && c.mapEntries == 12)
        {
            // Type 1 maps to image 11, which starts at cell 11 * 80 = 880 in the default box. 880
            // % 37 is 29, so its first value is 28, where image 0 would start with -1.
            EXPECT_EQ(image[0], int32_t((11 * c.spec.width * c.spec.height) % 37) - 1) << "image 11 of type 1";
        }
        int32_t points = 0;
        EXPECT_EQ(UVaveAnalyseProcMng::GetInstance()->GetTrackPoints(points) != nullptr, c.mapsHanded);
        if (c.hasImages)
        {
            EXPECT_EQ(loaded.GetImageIndexMap().size(), c.mapEntries);
        }
        if (c.spec.type == 2 && c.loads)
        {
            EXPECT_EQ(loaded.GetTracePolygon(), QPolygon(QVector<QPoint>{{2, 3}, {11, 3}, {6, 10}}));
        }
        if (c.spec.scaleSize > 12 && c.loads)
        {
            // With a claimed count of 20, the twelfth scale must still be read from its own entry:
            // 11 + 0.5.
            EXPECT_EQ(loaded.GetImageScale(11).fMax, 11.5F);
        }
    }
}

// A rectangle or ellipse saves no trace elements; a trace without vertices
// saves none either.
TEST_F(GlobalStudyTest, SavedElementsOfEachShape)
{
    struct Case
    {
        int32_t type;
        QPolygon polygon;
        bool traceElements;
    };
    // The third case is a trace with an empty polygon, which must save like a shape that has no
    // outline.
    const Case cases[] = {{0, {}, false}, {1, {}, false}, {2, {}, false},
                          {2, QPolygon(QVector<QPoint>{{1, 1}, {8, 1}, {4, 7}}), true}};
    for (const Case& c : cases)
    {
        UVaveGlobalROIStudy* study = c.type == 2 ? Exam()->CreateGlobalStudy(0, QRect(1, 1, 8, 7), c.polygon, 1)
                                                 : Exam()->CreateGlobalStudy(0, QRect(1, 1, 8, 7), c.type, 1);
        const std::string rawPath = Folder() + "/shape.bin";
        UFile raw;
        ASSERT_TRUE(raw.Open(rawPath.c_str(), kGlobalRawWrite));
        UDataTree tree("t", nullptr);
        // The study has not been calculated, and Save must still succeed.
        EXPECT_TRUE(study->Save(&tree, &raw));
        raw.Close();
        const UDataTree* saved = tree.GetSubTree("GlobalROIStudy");
        ASSERT_NE(saved, nullptr);
        int32_t n = 0;
        // GetElement returns whether the element exists, which is all that matters here; the
        // number itself is not checked.
        EXPECT_EQ(saved->GetElement("TraceROIPointNum", n), c.traceElements) << c.type;
        // The vertex array is looked up among the child names, so its presence is checked apart
        // from that of its count.
        const std::vector<std::string> names = saved->GetChildNames();
        EXPECT_EQ(std::count(names.begin(), names.end(), "TraceROIPointArray"), c.traceElements ? 1 : 0);
    }
}

// The real plug-in follows a loop moved by known offsets: the study's
// tracked outline and rectangle are the drawn ones moved by the truth.
TEST_F(StudyClockTest, GlobalStudyTrackedOutlineFollowsTheTissue)
{
    ScopedVaveExam exam("");
    vave_map_test::ScopedTrackingEngine engine(MOTIONLOCK_PLUGIN_PATH);
    // Without the plug-in there would be no track to compare, so the test stops here.
    ASSERT_NE(engine->GetTrackingHandle(), nullptr);
    vave_analysis_test::MovingLoop loop;
    // One offset for each of the 18 frames. Frame 8, the study's base frame, has (0, 0), so the
    // offsets can serve as the expected moves with nothing subtracted.
    loop.offsets = {{-6, 4}, {-4, 3}, {-3, 2}, {-2, 2}, {-1, 1}, {-1, 0}, {0, 0},  {0, -1}, {0, 0},
                    {2, -1}, {4, -2}, {6, -3}, {8, -3}, {9, -4}, {7, -2}, {3, 0},  {1, 1}, {0, 2}};
    // Handed on by address in loop.Info, so it has to outlive the calculations that read from it.
    vave_analysis_test::MemoryFrameReader frames;
    frames.frames = loop.Make(false);
    const int32_t n = int32_t(loop.offsets.size());
    std::vector<float> whole(static_cast<size_t>(n));
    int32_t count = 0;
    // No loop is opened in the exam here. The engine gets its frames through this call, which
    // therefore has to come before the study starts.
    ASSERT_TRUE(engine->CalcWholeTic(loop.Info(&frames), whole.data(), count, 0, 0));
    ASSERT_TRUE(exam->IsTrackingEnabled());
    // The vertices span x 40 to 159 and y 30 to 119, the 120 by 90 box given to the study.
    const QPolygon outline(QVector<QPoint>{{40, 30}, {159, 35}, {150, 119}, {45, 110}});
    UVaveGlobalROIStudy* study = exam->CreateGlobalStudy(8, QRect(40, 30, 120, 90), outline, 1);
    ASSERT_TRUE(study->StartCalc());
    study->WaitForCalc();
    // Makes sure the positions compared below come from a finished tracking run.
    ASSERT_TRUE(engine->GetParamImg().IsTrackingDone());
    for (int32_t f = 0; f < n; ++f)
    {
        const QPoint truth(loop.offsets[size_t(f)].first, loop.offsets[size_t(f)].second);
        EXPECT_EQ(study->GetTrackedPolygon(f), outline.translated(truth)) << "frame " << f;
        EXPECT_EQ(study->GetTrackedRect(f), QRect(40, 30, 120, 90).translated(truth)) << "frame " << f;
    }
}

// The engine lives for the process, the exams do not: once the exam whose
// whole-image study gave the engine its frames is reset, the engine reads
// none of them any more, and a global study of the next exam, calculated
// before that exam's whole-image curve, completes without frames. A study
// whose reader the engine never took leaves the engine's reader alone.
TEST_F(StudyClockTest, AGlobalStudyAfterAnExamResetReadsNoFramesOfTheOldExam)
{
    // The first exam's manager may make the engine: the test's engine comes after it.
    auto first = std::make_unique<vave_study_test::OpenedLoop>("two");
    vave_analysis_test::ScopedAnalysisEngine engine;
    // Asks the current engine anew on each call, so the checks below see changes to its reader.
    const auto source = [] { return UVaveAnalyseProcMng::GetInstance()->GetProc()->GetFrameSource(); };
    UVaveWholeTICStudy* whole = (*first)->GetWholeTicStudy();
    ASSERT_NE(whole, nullptr);
    ASSERT_TRUE(whole->StartCalc());
    whole->WaitForCalc();
    UVaveRgbFrameReader* const taken = source();
    ASSERT_NE(taken, nullptr);
    {
        // A second study of the same exam prepares its image info and is then destroyed, without
        // the engine having been given that info.
        UVaveWholeTICStudy other(first->Get());
        (void)other.MakeImageInfo();
    }
    EXPECT_EQ(source(), taken);
    // Destroys the first exam in the middle of the test. The engine lives on, so it has to drop
    // its pointer to the reader, or the next calculation would read freed memory.
    first.reset();
    EXPECT_EQ(source(), nullptr);

    vave_study_test::OpenedLoop second("two");
    // The second exam's whole-image curve has not been calculated, so the engine has no reader
    // when this study starts.
    UVaveGlobalROIStudy* study = second->CreateGlobalStudy(0, QRect(2, 2, 8, 6), 0, 1);
    ASSERT_TRUE(study->StartCalc());
    study->WaitForCalc();
    UImgImpContrastAnalyseProc* proc = UVaveAnalyseProcMng::GetInstance()->GetProc();
    // The work done has to reach the total, which shows that the calculation ran to its end
    // without frames and did not stop part way.
    EXPECT_EQ(proc->GetProgressDone(), proc->GetProgressTotal());
}
