// The quality-analysis post-processor and its holder, against the recording
// stand-in of the plug-in: what reaches the plug-in, what is stored, and the
// edge cases of frames, regions and lines.

#include "CaptureLogOutput.h"
#include "ILargeBuffer.h"
#include "QaShapes.h"
#include "QaTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "UImgImpFinegrainQAPostProc.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Fixture with a post-processor made over a synthetic loop and a configuration that names the
// recording plug-in. The post-processor works from the loop's own description and pack, not from a
// snapshot: tests change loop.info or loop.pack in place and the next call follows. The loop
// therefore has to stay alive as long as the post-processor is in use.
class PostProc : public HolderTest {
protected:
    void SetUp() override
    {
        HolderTest::SetUp();
        // Creating the post-processor does not load the plug-in yet; that happens at the first
        // analysis. Tests about loading depend on this, and so does Calls().
        proc = Holder().Create(&loop.pack, &loop.info);
        ASSERT_NE(proc, nullptr);
    }
    // The stand-in's notes; binds the plug-in by a first analysis when
    // nothing has bound it yet.
    RecordedAnalysisCallsData& Calls()
    {
        // The smoothing check serves to bind the plug-in because it stores no record, so a test
        // that starts with Calls() still begins with empty results.
        if (RecordedCalls() == nullptr) {
            const UPoint line[2] = {UPoint(1, 1), UPoint(5, 1)};
            EXPECT_TRUE(proc->ProcessForVessleDistanceSmooth(line, 2));
        }
        RecordedAnalysisCallsData* calls = RecordedCalls();
        EXPECT_NE(calls, nullptr);
        // The spare record gives the function something to refer to when binding failed, so the
        // test reports the failure instead of following a null pointer.
        return calls != nullptr ? *calls : spare;
    }
    const float* Frame(int f) const
    {
        // Planes lie one after another, so frame 2 starts two whole planes of width times height
        // floats into the data. The product is taken in size_t, and f has to be a frame of the
        // loop.
        return loop.planes.data() + std::size_t(f) * std::size_t(loop.info.SRCDSCWidth * loop.info.SRCDSCHeight);
    }
    std::vector<float> ValuesOf(int f, const std::vector<UPoint>& pixels) const
    {
        std::vector<float> v;
        // Values keep the order of the pixels. Comparing against this list therefore checks the
        // order in which samples are sent, not only which ones.
        for (const UPoint& p : pixels)
            v.push_back(PlaneValue(Frame(f), loop.info.SRCDSCWidth, loop.info.SRCDSCHeight, p));
        return v;
    }
    // The pixels that lie on the plane, in order: a region is measured over
    // those.
    std::vector<UPoint> OnPlane(const std::vector<UPoint>& pixels) const
    {
        std::vector<UPoint> kept;
        for (const UPoint& p : pixels)
            if (p.GetX() >= 0 && p.GetY() >= 0 && p.GetX() < loop.info.SRCDSCWidth && p.GetY() < loop.info.SRCDSCHeight)
                kept.push_back(p);
        return kept;
    }

    ScopedFinegrainConfig config{PluginLine(FINEGRAIN_RECORDING_PLUGIN_PATH)};
    QaLoop loop;
    // Points at the object the holder owns, so it dangles after DestroyPostProc() or another
    // Create(). From then on a test has to go through Holder().
    UImgImpFinegrainQAPostProc* proc = nullptr;
    RecordedAnalysisCallsData spare;
};

TEST_F(PostProc, SetCurFrameLoadsOnlyAnotherFrameOfTheLoop)
{
    EXPECT_EQ(proc->GetCurFrame(), -1);
    const std::size_t size = std::size_t(loop.info.SRCDSCWidth * loop.info.SRCDSCHeight);
    struct Step {
        int frame;
        bool changed;
        int current;
    };
    // The answer means "the frame changed" and not "the frame is valid": asking for frame 1 twice
    // gives true, then false. The loop has frames 0 to 3, so 4, -1 and 1000 are refused and frame
    // 3 stays current, with its plane untouched.
    const Step steps[] = {{1, true, 1}, {1, false, 1}, {3, true, 3}, {4, false, 3}, {-1, false, 3},
                          {1000, false, 3}, {0, true, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.frame);
        EXPECT_EQ(Holder().SetCurFrame(s.frame), s.changed);
        EXPECT_EQ(proc->GetCurFrame(), s.current);
        const FinegrainQAResult& image = proc->GetResultImage();
        ASSERT_NE(image.Plane0(), nullptr);
        EXPECT_EQ(image.Width(), loop.info.SRCDSCWidth);
        EXPECT_EQ(image.Height(), loop.info.SRCDSCHeight);
        EXPECT_TRUE(std::equal(image.Plane0(), image.Plane0() + size, Frame(s.current)));
        // The planes nothing reads stay zero.
        for (const void* spare : {image.OwnPlane(), image.Channels().Plane(1), image.Channels().Plane(2),
                                  image.Channels().Plane(3)}) {
            ASSERT_NE(spare, nullptr);
            const auto* words = static_cast<const std::uint32_t*>(spare);
            EXPECT_EQ(std::count(words, words + size, 0u), std::ptrdiff_t(size));
        }
    }
    // The planes are taken once for the size; nothing else allocates.
    EXPECT_EQ(ILargeBuffer::LiveCount("FinegrainChannelImg::UpdateBuffer"), 4);
    EXPECT_EQ(ILargeBuffer::LiveCount("FinegrainQAResult::UpdateBuffer"), 1);
    // Destroying gives the four channel planes and the one own plane back at once, without waiting
    // for the fixture to end.
    Holder().DestroyPostProc();
    EXPECT_EQ(ILargeBuffer::LiveCount("FinegrainChannelImg::UpdateBuffer"), 0);
    EXPECT_EQ(ILargeBuffer::LiveCount("FinegrainQAResult::UpdateBuffer"), 0);
}

TEST_F(PostProc, AnalysesOfFramesOutsideTheLoopStoreNothing)
{
    RecordedAnalysisCallsData& calls = Calls();
    // The counts are compared with a starting value because the plug-in has already been used once
    // for binding.
    const int before = calls.density + calls.ratio + calls.distance;
    const UPoint region[4] = {UPoint(10, 40), UPoint(50, 20), UPoint(50, 60), UPoint(90, 40)};
    // One below the first frame, one past the last, and one so large that its offset into the data
    // no longer fits 32 bits: the plane has more than 100000 values, and times 1048576 that is far
    // above 4294967296.
    for (int frame : {-1, 4, 1 << 20}) {
        SCOPED_TRACE(frame);
        EXPECT_FALSE(Holder().ProcessForVessleDensity(frame, 0, region, 4));
        EXPECT_FALSE(Holder().ProcessForVessleDensityRatio(frame, 2, 0, region, 4, region, 4));
        EXPECT_FALSE(Holder().ProcessForVessleDistance(frame, region, 2));
        EXPECT_EQ(Holder().GetVesselDensityResult(frame), nullptr);
        EXPECT_EQ(Holder().GetVesselDensityRatioResult(frame), nullptr);
        EXPECT_EQ(Holder().GetVesselDistanceResult(frame), nullptr);
    }
    EXPECT_EQ(calls.density + calls.ratio + calls.distance, before);
    // A loop whose description holds fewer values than its frame count: only
    // the frames held count.
    loop.info.SRCDSCResultSize = std::uint32_t(2 * loop.info.SRCDSCWidth * loop.info.SRCDSCHeight * 4);
    // The byte size now covers two planes of 4-byte values, so frame 1 is the last one held and
    // frame 2 is refused even though the frame count still includes it.
    EXPECT_FALSE(Holder().ProcessForVessleDensity(2, 0, region, 4));
    EXPECT_TRUE(Holder().ProcessForVessleDensity(1, 0, region, 4));
}

TEST_F(PostProc, NullPointListsAnswerFalse)
{
    const UPoint two[2] = {UPoint(1, 1), UPoint(9, 1)};
    // The counts are nonzero, so the null pointer alone has to cause the refusal. Unlike a list
    // with too few points, which answers true and stores zeros, a null list stores nothing.
    EXPECT_FALSE(Holder().ProcessForVessleDensity(0, 0, nullptr, 4));
    EXPECT_FALSE(Holder().ProcessForVessleDensityRatio(0, 0, 0, nullptr, 4, two, 2));
    EXPECT_FALSE(Holder().ProcessForVessleDensityRatio(0, 0, 0, two, 2, nullptr, 4));
    EXPECT_FALSE(Holder().ProcessForVessleDistance(0, nullptr, 2));
    EXPECT_FALSE(Holder().ProcessForVessleDistanceSmooth(nullptr, 2));
    EXPECT_EQ(Holder().GetVesselDensityResult(0), nullptr);
    EXPECT_EQ(Holder().GetVesselDistanceResult(0), nullptr);
}

TEST_F(PostProc, DensitySendsTheRegionsValuesAndKeepsTheArea)
{
    RecordedAnalysisCallsData& calls = Calls();
    struct Case {
        const char* name;
        int kind;
        std::vector<UPoint> points;
        int frame;
        bool pastTheImage;
    };
    // Kinds 0 and 1 give the four outermost points of an ellipse or circle, already in ascending
    // x; kind 2 gives an outline in the order drawn. The last member says whether part of the
    // shape lies off the plane, and the test confirms that from the pixels.
    const std::vector<Case> cases = {
        {"ellipse", 0, {UPoint(60, 80), UPoint(100, 50), UPoint(100, 110), UPoint(140, 80)}, 2, false},
        {"circle", 1, {UPoint(300, 80), UPoint(340, 40), UPoint(340, 120), UPoint(380, 80)}, 3, false},
        {"trace past the top", 2, {UPoint(500, -20), UPoint(510, 140), UPoint(700, 150), UPoint(710, 10)}, 2, true},
        {"trace inside", 2, {UPoint(500, 60), UPoint(510, 100), UPoint(700, 105), UPoint(710, 55)}, 3, false},
        // A hand's outline round a notch: sorted by x, its points would
        // zigzag between its upper and lower edges.
        {"traced notch", 2,
         {UPoint(800, 30), UPoint(900, 30), UPoint(900, 130), UPoint(800, 130), UPoint(850, 110), UPoint(870, 80),
          UPoint(850, 50)},
         3, false},
        {"ellipse in frame 0", 0, {UPoint(80, 80), UPoint(100, 60), UPoint(100, 100), UPoint(120, 80)}, 0, false},
        {"ellipse across the top left corner", 0, {UPoint(-20, 10), UPoint(10, -20), UPoint(10, 40), UPoint(40, 10)}, 2,
         true},
        {"circle across the bottom right corner", 1,
         {UPoint(1080, 150), UPoint(1100, 130), UPoint(1100, 170), UPoint(1120, 150)}, 3, true},
        {"trace across the right edge", 2,
         {UPoint(1050, 50), UPoint(1060, 100), UPoint(1130, 110), UPoint(1140, 40)}, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = calls.density;
        // The request's points in another order: the post-processor sorts
        // an ellipse's; a trace's, the other way round, are the same outline.
        std::vector<UPoint> given(c.points.rbegin(), c.points.rend());
        ASSERT_TRUE(Holder().ProcessForVessleDensity(c.frame, c.kind, given.data(), std::int32_t(given.size())));
        EXPECT_EQ(calls.density, before + 1);
        // Circles go through the same pixel rule as ellipses; only a trace is filled from its
        // outline.
        const std::vector<UPoint> pixels = c.kind == 2 ? TracePixels(c.points) : EllipsePixels(c.points);
        if (c.kind == 2) {
            EXPECT_EQ(TracePixels(given), pixels);
        }
        // This applies to the notch alone, the one trace with more than four points. It shows that
        // sorting a trace would measure a different region, so the order drawn has to be kept.
        if (c.kind == 2 && c.points.size() > 4) {
            EXPECT_NE(TracePixels(SortedPoints(c.points)), pixels) << "sorted, the outline is another region";
        }
        const std::vector<UPoint> inside = OnPlane(pixels);
        ASSERT_FALSE(inside.empty());
        // Guards the table itself: a case meant to cross the edge must lose pixels, and one meant
        // to lie inside must not.
        EXPECT_EQ(inside.size() < pixels.size(), c.pastTheImage);
        // Only the pixels on the plane are measured.
        EXPECT_EQ(calls.values, ValuesOf(c.frame, inside));
        // The area went to the plug-in in the second word, as float32 bits:
        // the shape's own, scaled by the share of its pixels on the plane
        // for a region reaching past it (less than its own, never more).
        float own = 0.0f;
        if (c.kind == 2) {
            // The outline's own area (shoelace), whose pixels are the ones
            // that count.
            double twice = 0.0;
            // The modulo closes the outline from the last point back to the first. For the trace
            // inside, the four products are 19400, -16450, -36050 and 15100; they sum to -18000,
            // which gives an area of 9000. The sign depends only on the direction of drawing,
            // hence the absolute value.
            for (std::size_t i = 0; i < c.points.size(); ++i) {
                const UPoint& a = c.points[i];
                const UPoint& b = c.points[(i + 1) % c.points.size()];
                twice += double(a.GetX()) * b.GetY() - double(b.GetX()) * a.GetY();
            }
            own = float(std::fabs(twice) / 2.0);
        } else {
            const std::vector<UPoint> p = SortedPoints(c.points);
            // Sorted by x, the first and last points end one axis and the two middle points the
            // other. The first case has (60,80) to (140,80) and (100,50) to (100,110), axes of 80
            // and 60 pixels.
            own = float(UEllipse(p[0], p[3], p[1], p[2]).Area());
        }
        const float listed = WordFloat(calls.reservedOnEntry);
        EXPECT_NEAR(listed, own * float(inside.size()) / float(pixels.size()), 1e-3f * own);
        if (c.pastTheImage) {
            EXPECT_LT(listed, own);
        } else {
            // A region wholly on the plane must carry its area to the last bit, with no rounding
            // from a share of one.
            EXPECT_EQ(listed, own);
        }
        const VesselDensityResult* stored = Holder().GetVesselDensityResult(c.frame);
        ASSERT_NE(stored, nullptr);
        // The recording plug-in answers a fixed density, so this shows that its answer was stored;
        // the measuring itself is checked through the values and the area above.
        EXPECT_EQ(stored->fDensity, 12.5f);
    }
}

TEST_F(PostProc, DensityEdgeCases)
{
    RecordedAnalysisCallsData& calls = Calls();
    ScopedAssertRecorder asserts;
    // Three points: no region, no call, a record of zeros.
    const UPoint three[3] = {UPoint(10, 10), UPoint(20, 20), UPoint(30, 10)};
    int before = calls.density;
    // The call answers true although nothing was sent: a region with too few points counts as
    // analysed, with a density of zero. Callers cannot read "the plug-in ran" from the answer.
    ASSERT_TRUE(Holder().ProcessForVessleDensity(2, 0, three, 3));
    EXPECT_EQ(calls.density, before);
    const VesselDensityResult* zero = Holder().GetVesselDensityResult(2);
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->fDensity, 0.0f);
    EXPECT_EQ(zero->nReserved, 0);
    // Wholly outside the image: no pixel to measure, no call, a record of
    // zeros (the area of no pixels).
    const UPoint outside[4] = {UPoint(-300, -200), UPoint(-250, -250), UPoint(-250, -150), UPoint(-200, -200)};
    before = calls.density;
    ASSERT_TRUE(Holder().ProcessForVessleDensity(2, 1, outside, 4));
    EXPECT_EQ(calls.density, before);
    const VesselDensityResult* none = Holder().GetVesselDensityResult(2);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->fDensity, 0.0f);
    EXPECT_EQ(none->nReserved, 0);
    // A region kind the package does not have: reported, nothing sent.
    before = calls.density;
    const UPoint four[4] = {UPoint(10, 40), UPoint(50, 20), UPoint(50, 60), UPoint(90, 40)};
    // The unknown kind is reported through the assert, and the recorder keeps the text of the
    // failed condition, which is just "false". The call still answers true and leaves a record
    // behind.
    ASSERT_TRUE(Holder().ProcessForVessleDensity(3, 7, four, 4));
    EXPECT_EQ(calls.density, before);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"false"}));
    // A second analysis of the frame replaces (and frees) the first record.
    const VesselDensityResult* first = Holder().GetVesselDensityResult(3);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(Holder().ProcessForVessleDensity(3, 0, four, 4));
    // The pointer in `first` must not be used from here on, so the record is fetched again from
    // the holder.
    ASSERT_NE(Holder().GetVesselDensityResult(3), nullptr);
    EXPECT_EQ(Holder().GetVesselDensityResult(3)->fDensity, 12.5f);
    // Never analysed.
    EXPECT_EQ(Holder().GetVesselDensityResult(1), nullptr);
    EXPECT_EQ(Holder().GetVesselDensityRatioResult(3), nullptr);
}

TEST_F(PostProc, NestedRatioTakesTheWiderRegionAsOuter)
{
    RecordedAnalysisCallsData& calls = Calls();
    const std::vector<UPoint> wide = {UPoint(10, 80), UPoint(50, 40), UPoint(50, 120), UPoint(90, 80)};
    const std::vector<UPoint> narrow = {UPoint(30, 80), UPoint(45, 65), UPoint(45, 95), UPoint(60, 80)};
    const std::vector<UPoint> leftOf = {UPoint(5, 80), UPoint(32, 60), UPoint(32, 100), UPoint(60, 80)};
    struct Case {
        const char* name;
        std::vector<UPoint> r1, r2;
        bool firstIsOuter;
        int method;
    };
    // The choice rests on whether the second region's x range lies inside the first's, not on
    // size. In the last row 5 is left of 10, so the second region becomes the outer one although
    // it spans 55 pixels against 80. Methods 0 and 1 are both nested ratios and choose in the same
    // way.
    const Case cases[] = {
        {"10..90 around 30..60", wide, narrow, true, 0},
        {"30..60 inside 10..90, given second", narrow, wide, false, 1},
        {"5..60 is not inside 10..90 on x", wide, leftOf, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Holder().ProcessForVessleDensityRatio(2, c.method, 0, c.r1.data(), 4, c.r2.data(), 4));
        const std::vector<UPoint>& outer = c.firstIsOuter ? c.r1 : c.r2;
        const std::vector<UPoint>& inner = c.firstIsOuter ? c.r2 : c.r1;
        const std::vector<UPoint> innerPixels = EllipsePixels(inner);
        // The first set of values is the outer region without the inner one's pixels, so no pixel
        // is counted on both sides of the ratio.
        EXPECT_EQ(calls.values, ValuesOf(2, Without(EllipsePixels(outer), innerPixels)));
        EXPECT_EQ(calls.valuesB, ValuesOf(2, innerPixels));
        const std::vector<UPoint> o = SortedPoints(outer), i = SortedPoints(inner);
        const float outerArea = float(UEllipse(o[0], o[3], o[1], o[2]).Area());
        const float innerArea = float(UEllipse(i[0], i[3], i[1], i[2]).Area());
        // The ring's area is the difference of the two shapes' areas. In the first row the half
        // axes are 40 and 40 around 15 and 15, so the words carry about 1375 pi for the ring and
        // 225 pi for the inner region.
        EXPECT_EQ(WordFloat(calls.reservedAOnEntry), outerArea - innerArea);
        EXPECT_EQ(WordFloat(calls.reservedBOnEntry), innerArea);
        ASSERT_NE(Holder().GetVesselDensityRatioResult(2), nullptr);
        EXPECT_EQ(Holder().GetVesselDensityRatioResult(2)->fRatio, 0.6f);
    }
}

// The regions of a ratio that reach past the plane: each is measured over
// its pixels on the plane, and an area word carries its shape's area scaled
// by their share (the ring's, the two areas' difference scaled by the share
// of the ring's pixels); a region wholly on the plane keeps its shape's.
TEST_F(PostProc, RatioRegionsPastThePlaneAreMeasuredOverTheirPixelsOnIt)
{
    RecordedAnalysisCallsData& calls = Calls();
    // A shell past the top left corner around an ellipse inside.
    const std::vector<UPoint> shell = {UPoint(-30, 30), UPoint(40, -40), UPoint(40, 100), UPoint(110, 30)};
    const std::vector<UPoint> core = {UPoint(20, 30), UPoint(40, 15), UPoint(40, 45), UPoint(60, 30)};
    ASSERT_TRUE(Holder().ProcessForVessleDensityRatio(2, 1, 0, shell.data(), 4, core.data(), 4));
    // The pixels are subtracted first and cut to the plane afterwards, because the share that
    // scales the ring's area needs the full ring as its base.
    const std::vector<UPoint> ring = Without(EllipsePixels(shell), EllipsePixels(core));
    const std::vector<UPoint> ringInside = OnPlane(ring);
    ASSERT_LT(ringInside.size(), ring.size());
    // The inner region has to lie wholly on the plane here; otherwise its own area would be scaled
    // too and the exact comparison below would not hold.
    ASSERT_EQ(OnPlane(EllipsePixels(core)).size(), EllipsePixels(core).size());
    EXPECT_EQ(calls.values, ValuesOf(2, ringInside));
    EXPECT_EQ(calls.valuesB, ValuesOf(2, EllipsePixels(core)));
    const std::vector<UPoint> c = SortedPoints(core), sh = SortedPoints(shell);
    const float coreArea = float(UEllipse(c[0], c[3], c[1], c[2]).Area());
    // The shell's half axes are 70 and 70, the core's 20 and 15, so the whole ring measures about
    // 4900 pi - 300 pi = 4600 pi before it is scaled.
    const float ringArea = float(UEllipse(sh[0], sh[3], sh[1], sh[2]).Area()) - coreArea;
    EXPECT_NEAR(WordFloat(calls.reservedAOnEntry), ringArea * float(ringInside.size()) / float(ring.size()),
                1e-3f * ringArea);
    EXPECT_LT(WordFloat(calls.reservedAOnEntry), ringArea);
    EXPECT_EQ(WordFloat(calls.reservedBOnEntry), coreArea);

    // Two separate regions, the second past the bottom right corner.
    const std::vector<UPoint> corner = {UPoint(1070, 150), UPoint(1090, 130), UPoint(1090, 170), UPoint(1110, 150)};
    // Method 2 takes the regions side by side: the first list fills the first values and area, the
    // second list the second, and nothing is subtracted. Each area is scaled by its own share, so
    // cutting the second region leaves the first one's area exact.
    ASSERT_TRUE(Holder().ProcessForVessleDensityRatio(3, 2, 1, core.data(), 4, corner.data(), 4));
    const std::vector<UPoint> cornerInside = OnPlane(EllipsePixels(corner));
    ASSERT_LT(cornerInside.size(), EllipsePixels(corner).size());
    EXPECT_EQ(calls.values, ValuesOf(3, EllipsePixels(core)));
    EXPECT_EQ(calls.valuesB, ValuesOf(3, cornerInside));
    EXPECT_EQ(WordFloat(calls.reservedAOnEntry), coreArea);
    const std::vector<UPoint> k = SortedPoints(corner);
    const float cornerArea = float(UEllipse(k[0], k[3], k[1], k[2]).Area());
    EXPECT_NEAR(WordFloat(calls.reservedBOnEntry),
                cornerArea * float(cornerInside.size()) / float(EllipsePixels(corner).size()), 1e-3f * cornerArea);
    EXPECT_LT(WordFloat(calls.reservedBOnEntry), cornerArea);
}

TEST_F(PostProc, SeparateRatioAndUnknownMethod)
{
    RecordedAnalysisCallsData& calls = Calls();
    // These points run round the outline, as a trace needs them. The ellipses in the other tests
    // list the same kind of points sorted by x instead.
    const std::vector<UPoint> a = {UPoint(10, 80), UPoint(50, 40), UPoint(90, 80), UPoint(50, 120)};
    const std::vector<UPoint> b = {UPoint(400, 20), UPoint(410, 140), UPoint(600, 150), UPoint(610, 10)};
    ASSERT_TRUE(Holder().ProcessForVessleDensityRatio(3, 2, 2, a.data(), 4, b.data(), 4));
    EXPECT_EQ(calls.values, ValuesOf(3, OnPlane(TracePixels(a))));
    EXPECT_EQ(calls.valuesB, ValuesOf(3, OnPlane(TracePixels(b))));
    ScopedAssertRecorder asserts;
    const int before = calls.ratio;
    // An unknown method behaves like an unknown region kind: one report, no call to the plug-in, a
    // true answer and a stored record of zeros.
    ASSERT_TRUE(Holder().ProcessForVessleDensityRatio(1, 9, 0, a.data(), 4, b.data(), 4));
    EXPECT_EQ(calls.ratio, before);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"false"}));
    const VesselDensityRatioResult* zero = Holder().GetVesselDensityRatioResult(1);
    ASSERT_NE(zero, nullptr);
    const VesselDensityRatioResult none{};
    EXPECT_EQ(std::memcmp(zero, &none, sizeof(none)), 0);
}

TEST_F(PostProc, DistanceProfilesAndLengths)
{
    RecordedAnalysisCallsData& calls = Calls();
    const float s = 0.005f;
    const int w = loop.info.SRCDSCWidth, h = loop.info.SRCDSCHeight;
    // Turns a pixel into millimetres measured from the centre of the plane. The offset cancels out
    // in a distance, so only the scale of 0.005 mm a pixel affects the lengths.
    const auto mm = [&](const UPoint& p) {
        return std::pair<double, double>{p.GetX() * s - w * s / 2.0f, p.GetY() * s - h * s / 2.0f};
    };
    // Two points: the line's pixels.
    {
        // The ends are given right to left, but the samples are expected from x 250 to 340: a
        // two-point line is sorted by x first. Its length is the hypotenuse of 0.45 and 0.10 mm,
        // about 0.461 mm.
        const UPoint line[2] = {UPoint(340, 90), UPoint(250, 70)};
        ASSERT_TRUE(Holder().ProcessForVessleDistance(1, line, 2));
        EXPECT_EQ(calls.samples, ValuesOf(1, LinePixels(UPoint(250, 70), UPoint(340, 90))));
        const auto [x0, y0] = mm(UPoint(250, 70));
        const auto [x1, y1] = mm(UPoint(340, 90));
        EXPECT_NEAR(calls.length, std::hypot(x1 - x0, y1 - y0), 1e-4);
    }
    // Four points: the band between p0->p2 and p1->p3, measured between the
    // midpoints of the two leftmost and the two rightmost points.
    {
        // Sorted by x the points are (250,50), (261,60), (340,44) and (351,52), so the band's
        // edges run from the first to the third and from the second to the fourth.
        const std::vector<UPoint> band = {UPoint(261, 60), UPoint(250, 50), UPoint(351, 52), UPoint(340, 44)};
        ASSERT_TRUE(Holder().ProcessForVessleDistance(0, band.data(), 4));
        const std::vector<UPoint> p = SortedPoints(band);
        const std::vector<UPoint> a = LinePixels(p[0], p[2]), b = LinePixels(p[1], p[3]);
        std::vector<float> expected;
        // The two edges can differ in their number of pixels; the profile ends with the shorter
        // one, so an index never runs past either.
        for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
            const std::vector<float> across = ValuesOf(0, LinePixels(a[i], b[i]));
            // The sum is kept in float and in pixel order because the result is compared exactly;
            // a double or another order could differ in the last bit.
            float sum = 0.0f;
            for (float v : across)
                sum += v;
            expected.push_back(sum / float(across.size()));
        }
        EXPECT_EQ(calls.samples, expected);
        // Midpoints are whole pixels with the half dropped: (250 + 261) / 2 gives 255 and (340 +
        // 351) / 2 gives 345. The ends are (255,55) and (345,48), so the length is about 0.451 mm.
        const UPoint m0((p[0].GetX() + p[1].GetX()) / 2, (p[0].GetY() + p[1].GetY()) / 2);
        const UPoint m1((p[2].GetX() + p[3].GetX()) / 2, (p[2].GetY() + p[3].GetY()) / 2);
        const auto [x0, y0] = mm(m0);
        const auto [x1, y1] = mm(m1);
        EXPECT_NEAR(calls.length, std::hypot(x1 - x0, y1 - y0), 1e-4);
    }
    // Three points, a traced path: every pixel along it in the order drawn,
    // one sample a pixel step over the polyline's whole pixels.
    {
        ScopedAssertRecorder asserts;
        const UPoint three[3] = {UPoint(300, 10), UPoint(100, 10), UPoint(100, 30)};
        ASSERT_TRUE(Holder().ProcessForVessleDistance(0, three, 3));
        std::vector<UPoint> path = LinePixels(three[0], three[1]);
        const std::vector<UPoint> down = LinePixels(three[1], three[2]);
        // The corner belongs to both segments and is taken once: 201 pixels across and 21 down,
        // less one, make 221. The path runs right to left as drawn, so here, unlike a two-point
        // line, nothing is sorted.
        path.insert(path.end(), down.begin() + 1, down.end());
        ASSERT_EQ(path.size(), 221u);
        EXPECT_EQ(calls.samples, ValuesOf(0, path));
        // The length follows the path and not the straight line between its ends: 220 steps of
        // 0.005 mm make 1.1 mm.
        EXPECT_NEAR(calls.length, (200 + 20) * s, 1e-6);
        EXPECT_EQ(asserts.Count(), 0u);
        // One point: reported, its value sent, no length.
        const UPoint one[1] = {UPoint(300, 10)};
        ASSERT_TRUE(Holder().ProcessForVessleDistance(0, one, 1));
        EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"inputPt.size() >= 2"}));
        EXPECT_EQ(calls.samples, ValuesOf(0, {one[0]}));
        EXPECT_EQ(calls.length, 0.0f);
    }
}

TEST_F(PostProc, DistanceRecordIsCopiedOutOfThePlugin)
{
    RecordedAnalysisCallsData& calls = Calls();
    const UPoint line[2] = {UPoint(250, 70), UPoint(340, 70)};
    ASSERT_TRUE(Holder().ProcessForVessleDistance(0, line, 2));
    // The plug-in builds its answer from its call number, so this number tells which call a stored
    // record came from.
    const int call = calls.distance;
    const FinegrainVesselDistanceResult* stored = Holder().GetVesselDistanceResult(0);
    ASSERT_NE(stored, nullptr);
    // Another analysis makes the plug-in overwrite its own record.
    ASSERT_TRUE(Holder().ProcessForVessleDistance(1, line, 2));
    // The second analysis is of another frame, so the record of frame 0 must be the same object
    // and not a replacement. Had it shared arrays with the plug-in, the values checked next would
    // be those of the later call.
    ASSERT_EQ(Holder().GetVesselDistanceResult(0), stored);
    EXPECT_EQ(stored->nMaxFwh, 100 + call);
    EXPECT_EQ(stored->nMinFwhCurveIndex, 2);
    EXPECT_EQ(stored->nAvgFwh, 75 + call);
    ASSERT_EQ(stored->srcOrSmoothCurveNum, 4);
    EXPECT_EQ(stored->srcOrSmoothCurve[3], float(call) + 1.5f);
    ASSERT_EQ(stored->fitCurvesNum, 3);
    EXPECT_EQ(stored->fitCurves[1]->fitCurvePointsNum, 4);
    // The expected value is added up in steps in float, since a sum worked out beforehand could
    // round differently and miss the exact comparison.
    EXPECT_EQ(stored->fitCurves[2]->fitCurve[1], float(call) * 10.0f + 2.0f + 0.1f);
    EXPECT_EQ(Holder().GetVesselDistanceResult(1)->nMaxFwh, 100 + call + 1);
}

TEST_F(PostProc, SmoothingCheckUsesTheLoadedPlaneAndAnswersThePlugin)
{
    RecordedAnalysisCallsData& calls = Calls();
    // The smoothing check takes no frame argument; it samples the plane that SetCurFrame loaded,
    // so frame 1 has to be loaded before the call.
    ASSERT_TRUE(Holder().SetCurFrame(1));
    const UPoint line[2] = {UPoint(250, 70), UPoint(340, 70)};
    // Both answers are tried, as a result fixed at either value would pass a single check.
    calls.smoothAnswer = false;
    EXPECT_FALSE(Holder().ProcessForVessleDistanceSmooth(line, 2));
    calls.smoothAnswer = true;
    EXPECT_TRUE(Holder().ProcessForVessleDistanceSmooth(line, 2));
    EXPECT_EQ(calls.samples, ValuesOf(1, LinePixels(line[0], line[1])));
    // The check is only a question to the plug-in: no distance record appears for the frame it
    // sampled.
    EXPECT_EQ(Holder().GetVesselDistanceResult(1), nullptr);
}

TEST_F(PostProc, ParametersFollowThePackAndLevelsOutsideItSendNoSmoothing)
{
    EXPECT_FALSE(Holder().UpdateAlgmParams()); // not bound yet
    RecordedAnalysisCallsData& calls = Calls();
    // No UpdateAlgmParams() call has succeeded yet, so these values were sent when the plug-in was
    // bound.
    EXPECT_EQ(calls.params.Threforpks, 0.5f);
    EXPECT_EQ(calls.params.ThreforpksControl, 0.2f);
    EXPECT_EQ(calls.params.SmoothValue, 0);
    EXPECT_EQ(calls.params.ThreforIntensityVD, 0.5f);
    struct Case {
        int level;
        int expected;
        bool logged;
    };
    // Levels 1 and 2 look up 3 and 5 in the pack's array. Level 3 is one past its end, and -1
    // checks the lower bound; these send 0 and write one log line.
    const Case cases[] = {{2, 5, false}, {1, 3, false}, {3, 0, true}, {-1, 0, true}, {100000, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The capture is made anew for each case, so the line count belongs to that level alone.
        ScopedCaptureLog log;
        loop.pack.CurSmoothLeve = c.level;
        const int before = calls.setParams;
        // A level outside the array does not make the update fail: the parameters are still sent
        // once, with smoothing off.
        EXPECT_TRUE(Holder().UpdateAlgmParams());
        EXPECT_EQ(calls.setParams, before + 1);
        EXPECT_EQ(calls.params.SmoothValue, c.expected);
        EXPECT_EQ(log.LinesOf("Finegrain.qa").size(), c.logged ? 1u : 0u);
    }
    // With an empty array even level 0 is outside, so the bound has to come from the array's
    // present length.
    loop.pack.SmoothValueArray.clear();
    loop.pack.CurSmoothLeve = 0;
    EXPECT_TRUE(Holder().UpdateAlgmParams());
    EXPECT_EQ(calls.params.SmoothValue, 0);
}

TEST_F(PostProc, ThePluginIsLoadedOnceUntilQualityAnalysisEnds)
{
    const UPoint line[2] = {UPoint(250, 70), UPoint(340, 70)};
    const UPoint region[4] = {UPoint(10, 40), UPoint(50, 20), UPoint(50, 60), UPoint(90, 40)};
    EXPECT_EQ(LoadedCopies(FINEGRAIN_RECORDING_PLUGIN_PATH), 0);
    // Different frames and different kinds of analysis share one binding; the copy count would
    // rise if any of them loaded the plug-in for itself.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Holder().ProcessForVessleDistance(i, line, 2));
        ASSERT_TRUE(Holder().ProcessForVessleDensity(i, 0, region, 4));
        EXPECT_EQ(LoadedCopies(FINEGRAIN_RECORDING_PLUGIN_PATH), 1);
    }
    // The counters are read while the plug-in is still bound. After the destruction below, Calls()
    // would find nothing bound and go through `proc`, which no longer points at a live object.
    EXPECT_EQ(Calls().factoryCalls, 1);
    EXPECT_EQ(Calls().objects, 1);
    Holder().DestroyPostProc();
    EXPECT_EQ(LoadedCopies(FINEGRAIN_RECORDING_PLUGIN_PATH), 0);
}

TEST_F(PostProc, CreatingAgainDestroysTheHeldOneFirst)
{
    const UPoint region[4] = {UPoint(10, 40), UPoint(50, 20), UPoint(50, 60), UPoint(90, 40)};
    ASSERT_TRUE(Holder().ProcessForVessleDensity(2, 0, region, 4));
    ASSERT_EQ(LoadedCopies(FINEGRAIN_RECORDING_PLUGIN_PATH), 1);
    // The held one is gone with its plug-in, planes and results before the
    // new one exists (ASan and the pool's counts show any leak).
    UImgImpFinegrainQAPostProc* second = Holder().Create(&loop.pack, &loop.info);
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(Holder().GetPostProc(), second);
    // Nothing is loaded at this point: the old plug-in is unloaded and the new post-processor
    // binds its own only at the next analysis.
    EXPECT_EQ(LoadedCopies(FINEGRAIN_RECORDING_PLUGIN_PATH), 0);
    EXPECT_EQ(ILargeBuffer::LiveCount("FinegrainChannelImg::UpdateBuffer"), 0);
    EXPECT_EQ(Holder().GetVesselDensityResult(2), nullptr);
    // This analysis has to come before Calls(). It binds the plug-in through the holder, so
    // Calls() does not fall back on `proc`, which still points at the destroyed first
    // post-processor.
    ASSERT_TRUE(Holder().ProcessForVessleDensity(2, 0, region, 4));
    EXPECT_EQ(LoadedCopies(FINEGRAIN_RECORDING_PLUGIN_PATH), 1);
    // One and not two: the plug-in was unloaded in between, and its counters began again with the
    // new load.
    EXPECT_EQ(Calls().factoryCalls, 1);
}

TEST_F(PostProc, EnteringAnalysingAndLeavingAHundredTimesKeepsThePoolFlat)
{
    const UPoint line[2] = {UPoint(250, 70), UPoint(340, 70)};
    const UPoint region[4] = {UPoint(10, 40), UPoint(50, 20), UPoint(50, 60), UPoint(90, 40)};
    // The fixture's own post-processor exists here but has taken no planes yet, so this count is a
    // fair level to come back to after each round.
    const std::int64_t before = ILargeBuffer::LiveCount();
    for (int i = 0; i < 100; ++i) {
        Holder().Create(&loop.pack, &loop.info);
        ASSERT_TRUE(Holder().ProcessForVessleDistance(i % 4, line, 2));
        ASSERT_TRUE(Holder().ProcessForVessleDensity(i % 4, 0, region, 4));
        ASSERT_TRUE(Holder().ProcessForVessleDensityRatio(i % 4, 0, 0, region, 4, region, 4));
        Holder().DestroyPostProc();
        // Checked in each round, so a leak stops the test in the round where it first shows. The
        // modulo takes the rounds through all four frames.
        ASSERT_EQ(ILargeBuffer::LiveCount(), before) << i;
    }
    EXPECT_EQ(LoadedCopies(FINEGRAIN_RECORDING_PLUGIN_PATH), 0);
}

TEST_F(HolderTest, WithoutAPostProcessorEveryForwarderAnswersNothing)
{
    // Valid points are used throughout, so the missing post-processor is the only reason left for
    // the empty answers.
    const UPoint region[4] = {UPoint(10, 40), UPoint(50, 20), UPoint(50, 60), UPoint(90, 40)};
    EXPECT_FALSE(Holder().HasPostProc());
    EXPECT_FALSE(Holder().SetCurFrame(1));
    EXPECT_EQ(Holder().GetMMPerPixel(), 0.0f);
    EXPECT_FALSE(Holder().UpdateAlgmParams());
    EXPECT_FALSE(Holder().ProcessForVessleDensity(0, 0, region, 4));
    EXPECT_FALSE(Holder().ProcessForVessleDensityRatio(0, 0, 0, region, 4, region, 4));
    EXPECT_FALSE(Holder().ProcessForVessleDistance(0, region, 2));
    EXPECT_FALSE(Holder().ProcessForVessleDistanceSmooth(region, 2));
    EXPECT_EQ(Holder().GetVesselDensityResult(0), nullptr);
    EXPECT_EQ(Holder().GetVesselDensityRatioResult(0), nullptr);
    EXPECT_EQ(Holder().GetVesselDistanceResult(0), nullptr);
    Holder().DestroyPostProc(); // nothing held: nothing happens
    EXPECT_FALSE(Holder().HasPostProc());
}

TEST_F(HolderTest, WithoutThePluginAnalysesAnswerFalseAndStoreNothing)
{
    ScopedFinegrainConfig config(PluginLine("/nonexistent/libFinegrainAnalysis.so"));
    QaLoop loop;
    // Creation succeeds without a plug-in, and the pixel size is available at once; only the
    // analyses need the library.
    Holder().Create(&loop.pack, &loop.info);
    EXPECT_FLOAT_EQ(Holder().GetMMPerPixel(), 0.005f);
    ScopedAssertRecorder asserts;
    const UPoint region[4] = {UPoint(10, 40), UPoint(50, 20), UPoint(50, 60), UPoint(90, 40)};
    EXPECT_FALSE(Holder().ProcessForVessleDensity(2, 0, region, 4));
    EXPECT_FALSE(Holder().ProcessForVessleDensityRatio(2, 0, 0, region, 4, region, 4));
    EXPECT_FALSE(Holder().ProcessForVessleDistance(2, region, 2));
    EXPECT_FALSE(Holder().ProcessForVessleDistanceSmooth(region, 2));
    EXPECT_EQ(Holder().GetVesselDensityResult(2), nullptr);
    EXPECT_EQ(Holder().GetVesselDensityRatioResult(2), nullptr);
    EXPECT_EQ(Holder().GetVesselDistanceResult(2), nullptr);
    // Four analyses were tried, and a failed binding is not remembered as final: the next request
    // tries again and reports again.
    EXPECT_GE(asserts.Count(), 4u); // the binding reports the missing object each time
    // The user is told why the line has no width.
    EXPECT_EQ(Holder().GetPostProc()->GetDistanceProblem(), "The vessel analysis plug-in is not loaded.");
}

} // namespace
