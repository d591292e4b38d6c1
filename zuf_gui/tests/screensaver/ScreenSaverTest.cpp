// The screen saver's reveal strategies, their sequence and position
// generators, and the slide show view, stepped on a settable clock.

#include "FileTestSupport.h"
#include "ReferenceImage.h"
#include "RunProgram.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "TestRootScreen.h"
#include "UiCentreHostManager.h"

#include "UBufferDevice.h"
#include "UFreshByLittleRegion.h"
#include "UImage.h"
#include "UImgScreenSaver.h"
#include "UIntChecker.h"
#include "ULeftRightToCenter.h"
#include "UMessage.h"
#include "UObject.h"
#include "UPainter.h"
#include "UPosGenerator.h"
#include "URandomPosGenerator.h"
#include "URect.h"
#include "URefreshScreenSaver.h"
#include "URefreshWhole.h"
#include "URegion.h"
#include "USeqPosGenerator.h"
#include "UShuffledSequence.h"
#include "UTopBottomToCenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace
{
constexpr unsigned kBackground = 0xFF010101u;

bool SameRegion(const URegion& a, const URegion& b)
{
    return a.Xor(b).IsEmpty();
}

std::string Describe(const URect& r)
{
    return std::to_string(r.Left()) + "," + std::to_string(r.Top()) + "," + std::to_string(r.Right()) + "," +
           std::to_string(r.Bottom());
}

// A picture of distinct opaque pixels.
UImage SaverPicture(int width, int height)
{
    std::vector<unsigned int> pixels(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0));
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xFF000000u | static_cast<unsigned>(i * 2654435761u >> 8 & 0xFFFFFFu);
    return UImage(width, height, pixels.empty() ? nullptr : pixels.data(), width);
}

// A strategy whose steps are counted.
template <typename Strategy>
class CountingStrategy : public Strategy
{
public:
    CountingStrategy(const URect& rect) : Strategy(nullptr, 0, rect) {}
    void OnTimer() override
    {
        ++ticks;
        Strategy::OnTimer();
    }
    int ticks = 0;
};

// Stands in for the mouse manager of the main screen: notes each direct
// cursor switch (wParam, lParam).
class CursorSwitchRecorder : public UObject
{
public:
    CursorSwitchRecorder() : UObject(nullptr, UScreenSaver::Id_MouseResManager) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message == UScreenSaver::MSG_HIDE_CURSOR_DIRECT)
            switches.emplace_back(msg->WParam, static_cast<int>(msg->LParam));
    }
    std::vector<std::pair<int, int>> switches;
};

// A shown screen that counts the children it loses.
class SaverRoot : public TestRootScreen
{
public:
    SaverRoot(int width, int height) : TestRootScreen(nullptr, 0, width, height) { Show(); }
    ~SaverRoot() override { ReleaseTree(); }
    void HandleChildRequest(UChildMessage* request) override
    {
        if (request->Message == REQ_CHILD_DELETING)
            ++deletedChildren;
        TestRootScreen::HandleChildRequest(request);
    }
    int deletedChildren = 0;
};

class ScreenSaverTest : public ::testing::Test
{
protected:
    // Moves the clock on in steps and runs every interrupt that falls due.
    void RunFor(int ms, int stepMs = 10)
    {
        for (int t = 0; t < ms; t += stepMs)
        {
            loop.Clock().Advance(static_cast<uint64_t>(stepMs));
            while (UIntChecker::Execute())
            {
            }
        }
    }

    ScopedClipRectPool pool{8192};
    UiLoopScope loop;
};
} // namespace

// Every round yields each value once; a sequence without values answers 0.
TEST_F(ScreenSaverTest, ShuffledSequenceRounds)
{
    struct Case
    {
        int first, last, step;
        std::multiset<int> round;
    };
    const Case cases[] = {{1, 2, 1, {1, 2}}, {1, 12, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
                          {3, 11, 4, {3, 7, 11}}, {5, 5, 1, {5}}, {1, 0, 1, {}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.last << " by " << c.step);
        UShuffledSequence sequence(c.first, c.last, c.step);
        EXPECT_EQ(sequence.Count(), static_cast<int>(c.round.size()));
        for (int round = 0; round < 4; ++round)
        {
            std::multiset<int> drawn;
            for (size_t i = 0; i < std::max<size_t>(c.round.size(), 1); ++i)
                drawn.insert(sequence.Next());
            EXPECT_EQ(drawn, c.round.empty() ? std::multiset<int>{0} : c.round) << "round " << round;
        }
    }
    ScopedAssertRecorder asserts;
    UShuffledSequence noStep(1, 5, 0);
    EXPECT_EQ(noStep.Count(), 0);
    EXPECT_EQ(noStep.Next(), 0);
    EXPECT_EQ(asserts.Count(), 1u);
}

// Random places lie in the area where the picture fits; a picture as wide
// (or as high) as the area, or larger, sits at 0.
TEST_F(ScreenSaverTest, RandomPositionsStayInRange)
{
    struct Case
    {
        URect area;
        int w, h;
        int xFrom, xTo, yFrom, yTo; // inclusive
    };
    const Case cases[] = {
        {URect(0, 0, 300, 200), 100, 50, 0, 199, 0, 149}, {URect(0, 0, 300, 200), 300, 50, 0, 0, 0, 149},
        {URect(0, 0, 300, 200), 400, 250, 0, 0, 0, 0},    {URect(0, 0, 300, 200), 299, 199, 0, 0, 0, 0},
        {URect(0, 0, 300, 200), 298, 10, 0, 1, 0, 189},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Describe(c.area) + " picture " + std::to_string(c.w) + "x" + std::to_string(c.h));
        std::unique_ptr<UPosGenerator> generator(UPosGenerator::CreatePosGenerator(0, c.area, c.w, c.h));
        ASSERT_NE(dynamic_cast<URandomPosGenerator*>(generator.get()), nullptr);
        int x = 0, y = 0;
        generator->GetPos(x, y);
        EXPECT_EQ(x, -1);
        EXPECT_EQ(y, -1);
        std::set<int> xs, ys;
        // Enough draws that missing an end of a 200-value range is
        // practically impossible (below 1e-10).
        for (int i = 0; i < 5000; ++i)
        {
            generator->Next();
            generator->GetPos(x, y);
            xs.insert(x);
            ys.insert(y);
            EXPECT_FALSE(generator->IsOutOfRange());
        }
        EXPECT_EQ(*xs.begin(), c.xFrom);
        EXPECT_EQ(*xs.rbegin(), c.xTo);
        EXPECT_GE(*ys.begin(), c.yFrom);
        EXPECT_LE(*ys.rbegin(), c.yTo);
        if (c.yTo - c.yFrom < 10)
        {
            EXPECT_EQ(*ys.begin(), c.yFrom);
            EXPECT_EQ(*ys.rbegin(), c.yTo);
        }
    }
}

// Kind 1 steps from the area's corner and is out of range once a
// coordinate reaches the last place where the picture fits.
TEST_F(ScreenSaverTest, SequentialPositionsStepUntilOutOfRange)
{
    std::unique_ptr<UPosGenerator> generator(UPosGenerator::CreatePosGenerator(1, URect(0, 0, 50, 40), 40, 20));
    auto* seq = dynamic_cast<USeqPosGenerator*>(generator.get());
    ASSERT_NE(seq, nullptr);
    seq->SetStep(4, 5);
    std::vector<std::tuple<int, int, bool>> seen;
    for (int i = 0; i < 4; ++i)
    {
        int x = 0, y = 0;
        seq->Next();
        seq->GetPos(x, y);
        seen.emplace_back(x, y, seq->IsOutOfRange());
    }
    const std::vector<std::tuple<int, int, bool>> expected = {
        {0, 0, false}, {4, 5, false}, {8, 10, false}, {12, 15, true}};
    EXPECT_EQ(seen, expected);
}

// The regions step by step, as tables: strips of a nineteenth from both
// sides; finished only once the two edges meet.
TEST_F(ScreenSaverTest, EdgeRevealsStepByStep)
{
    struct Case
    {
        int kind;
        int w, h;
        int step, steps;
    };
    const Case cases[] = {
        {URefreshScreenSaver::Kind_LeftRightToCenter, 190, 30, 10, 10},
        {URefreshScreenSaver::Kind_TopBottomToCenter, 40, 95, 5, 10},
        {URefreshScreenSaver::Kind_LeftRightToCenter, 10, 10, 1, 5},  // narrower than 19: step 1
        {URefreshScreenSaver::Kind_TopBottomToCenter, 30, 18, 1, 9},  // lower than 19
        {URefreshScreenSaver::Kind_LeftRightToCenter, 41, 7, 2, 11},  // uneven: strips overlap at the end
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " " << c.w << "x" << c.h);
        const UImage picture = SaverPicture(c.w, c.h);
        // The view is as large as the picture, which therefore sits at 0.
        std::unique_ptr<URefreshScreenSaver> strategy(
            URefreshScreenSaver::CreateRefreshStrategy(nullptr, 0, URect(0, 0, c.w, c.h), c.kind));
        ASSERT_NE(strategy, nullptr);
        strategy->Start(const_cast<UImage*>(&picture));
        URegion expected;
        for (int k = 1; k <= c.steps; ++k)
        {
            EXPECT_FALSE(strategy->IsFinished()) << "before step " << k;
            const int a = (k - 1) * c.step;
            if (c.kind == URefreshScreenSaver::Kind_LeftRightToCenter)
            {
                expected |= URect(a, 0, a + c.step, c.h);
                expected |= URect(c.w - a - c.step, 0, c.w - a, c.h);
            }
            else
            {
                expected |= URect(0, a, c.w, a + c.step);
                expected |= URect(0, c.h - a - c.step, c.w, c.h - a);
            }
            URegion region;
            strategy->GetRefreshRegion(region);
            EXPECT_TRUE(SameRegion(region, expected)) << "step " << k << ": " << Describe(region.GetBoundRect());
        }
        EXPECT_TRUE(strategy->IsFinished());
        URegion taken, empty;
        strategy->TakeDirtyRegion(taken);
        EXPECT_TRUE(SameRegion(taken, expected));
        strategy->TakeDirtyRegion(empty);
        EXPECT_TRUE(empty.IsEmpty());
    }
}

// 190 pixels at 200 ms a step: ten steps, and the tick after them stops
// the timer (2.2 s); nothing steps after that.
TEST_F(ScreenSaverTest, LeftRightFinishesAfterTenStepsAndStopsItsTimer)
{
    const UImage picture = SaverPicture(190, 30);
    CountingStrategy<ULeftRightToCenter> strategy(URect(0, 0, 190, 30));
    strategy.Start(const_cast<UImage*>(&picture));
    RunFor(1990);
    EXPECT_EQ(strategy.ticks, 9);
    EXPECT_FALSE(strategy.IsFinished());
    RunFor(10);
    EXPECT_EQ(strategy.ticks, 10);
    EXPECT_TRUE(strategy.IsFinished());
    RunFor(200);
    EXPECT_EQ(strategy.ticks, 11);
    RunFor(2000);
    EXPECT_EQ(strategy.ticks, 11);
}

// 100 x 40 in cells of 32 x 18: 4 x 3 cells, the last column 4 pixels wide
// and the last row 4 high; one new cell per step, each once; finished once
// the cells are painted.
TEST_F(ScreenSaverTest, LittleRegionsRevealEachCellOnce)
{
    const UImage picture = SaverPicture(100, 40);
    UFreshByLittleRegion strategy(nullptr, 0, URect(0, 0, 100, 40));
    strategy.Start(const_cast<UImage*>(&picture));
    std::set<std::string> cells;
    URegion previous;
    for (int step = 0; step < 12; ++step)
    {
        EXPECT_FALSE(strategy.IsFinished());
        URegion region;
        strategy.GetRefreshRegion(region);
        const URegion added = region - previous;
        ASSERT_FALSE(added.IsEmpty()) << "step " << step;
        const URect cell = added.GetBoundRect();
        EXPECT_TRUE(added.RectAllInRegion(cell));
        cells.insert(Describe(cell));
        previous = region;
    }
    std::set<std::string> expected;
    const int lefts[] = {0, 32, 64, 96}, rights[] = {32, 64, 96, 100};
    const int tops[] = {0, 18, 36}, bottoms[] = {18, 36, 40};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            expected.insert(Describe(URect(lefts[c], tops[r], rights[c], bottoms[r])));
    EXPECT_EQ(cells, expected);
    EXPECT_FALSE(strategy.IsFinished());

    UBufferDevice device(0, 100, 40);
    const URegion all(URect(0, 0, 100, 40));
    UPainter painter(&device, &device, &all, 0, 0);
    strategy.Paint(&painter);
    EXPECT_TRUE(strategy.IsFinished());
    EXPECT_TRUE(std::equal(picture.Data(), picture.Data() + 100 * 40, device.GetBuffer()));
}

// Without a picture, or with one of no pixels, every strategy is finished
// at once and a step reveals nothing; an unknown kind makes no strategy.
TEST_F(ScreenSaverTest, NothingToShowIsFinishedAtOnce)
{
    const UImage noWidth = SaverPicture(0, 40);
    const UImage noHeight = SaverPicture(30, 0);
    for (int kind = 0; kind <= 3; ++kind)
        for (const UImage* picture : {static_cast<const UImage*>(nullptr), &noWidth, &noHeight})
        {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " picture " << picture);
            std::unique_ptr<URefreshScreenSaver> strategy(
                URefreshScreenSaver::CreateRefreshStrategy(nullptr, 0, URect(0, 0, 60, 40), kind));
            ASSERT_NE(strategy, nullptr);
            strategy->Start(const_cast<UImage*>(picture));
            if (picture != nullptr && kind == URefreshScreenSaver::Kind_Whole)
                continue; // shows its (empty) picture once painted
            EXPECT_TRUE(strategy->IsFinished());
            URegion region;
            strategy->GetRefreshRegion(region);
            EXPECT_TRUE(region.IsEmpty());
        }
    EXPECT_EQ(URefreshScreenSaver::CreateRefreshStrategy(nullptr, 0, URect(0, 0, 60, 40), 4), nullptr);
    EXPECT_EQ(URefreshScreenSaver::CreateRefreshStrategy(nullptr, 0, URect(0, 0, 60, 40), -1), nullptr);
}

// The whole picture at once: the refresh region is its rectangle, and it is
// finished once painted.
TEST_F(ScreenSaverTest, WholePictureAtOnce)
{
    const UImage picture = SaverPicture(60, 40);
    URefreshWhole strategy(nullptr, 0, URect(0, 0, 60, 40));
    strategy.Start(const_cast<UImage*>(&picture));
    EXPECT_FALSE(strategy.IsFinished());
    URegion region;
    strategy.GetRefreshRegion(region);
    EXPECT_TRUE(SameRegion(region, URegion(URect(0, 0, 60, 40))));
    UBufferDevice device(0, 60, 40);
    UPainter painter(&device, &device, &region, 0, 0);
    strategy.Paint(&painter);
    EXPECT_TRUE(strategy.IsFinished());
    EXPECT_TRUE(std::equal(picture.Data(), picture.Data() + 60 * 40, device.GetBuffer()));
}

// Three left-right steps of a 38 x 21 picture placed at random in an
// 80 x 50 view, painted over the whole view: the background everywhere and
// the picture in the revealed strips, as Pillow draws them.
TEST_F(ScreenSaverTest, OneRevealPaintedMatchesPillow)
{
    constexpr int W = 80, H = 50, PW = 38, PH = 21;
    const std::vector<uint32_t> words = ReadArgb(GuiFixture("screensaver/picture_38x21.argb"));
    ASSERT_EQ(words.size(), static_cast<size_t>(PW * PH));
    UImage picture(PW, PH, words.data(), PW);
    for (const char* kind : {"lr", "tb"})
    {
        SCOPED_TRACE(kind);
        const bool lr = std::string(kind) == "lr";
        std::unique_ptr<URefreshScreenSaver> strategy(URefreshScreenSaver::CreateRefreshStrategy(
            nullptr, 0, URect(0, 0, W, H),
            lr ? URefreshScreenSaver::Kind_LeftRightToCenter : URefreshScreenSaver::Kind_TopBottomToCenter));
        strategy->Start(&picture);
        URegion region;
        for (int i = 0; i < 3; ++i)
            strategy->GetRefreshRegion(region);
        // The first strips start at the picture's corner.
        const int x = region.GetBoundRect().Left(), y = region.GetBoundRect().Top();
        EXPECT_GE(x, 0);
        EXPECT_LT(x, W - PW);
        EXPECT_GE(y, 0);
        EXPECT_LT(y, H - PH);

        UBufferDevice device(0xFFFF00FFu, W, H);
        const URegion all(URect(0, 0, W, H));
        UPainter painter(&device, &device, &all, 0, 0);
        strategy->Paint(&painter);

        ScopedTempDir dir;
        const std::string out = dir.Path() + "/reveal.argb";
        ASSERT_EQ(RunProgram({"/usr/bin/python3", GuiFixture("screensaver/make_saver_refs.py"), "--reveal",
                              GuiFixture("screensaver/picture_38x21.argb"), std::to_string(PW), std::to_string(PH),
                              std::to_string(W), std::to_string(H), std::to_string(x), std::to_string(y), kind, "3",
                              out}),
                  0);
        const std::vector<uint32_t> expected = ReadArgb(out);
        ASSERT_EQ(expected.size(), static_cast<size_t>(W * H));
        int differing = 0;
        for (int i = 0; i < W * H; ++i)
            differing += expected[i] != device.GetBuffer()[i];
        EXPECT_EQ(differing, 0) << "picture at " << x << "," << y;

        // The revealed strips were handed to that paint: the next paint
        // shows the background only.
        strategy->Paint(&painter);
        EXPECT_TRUE(std::all_of(device.GetBuffer(), device.GetBuffer() + W * H,
                                [](unsigned p) { return p == kBackground; }));
    }
}

// The saver hides the cursor while it lives; without pictures it shows the
// background only, and every second its finished strategy is replaced.
TEST_F(ScreenSaverTest, SaverWithoutPicturesReplacesItsStrategyEverySecond)
{
    CursorSwitchRecorder mouse;
    SaverRoot root(120, 80);
    auto* saver = new UImgScreenSaver(&root, 0, 0, 0, 120, 80);
    EXPECT_EQ(mouse.switches, (std::vector<std::pair<int, int>>{{1, 1}}));
    saver->Show();
    saver->Start();
    ASSERT_NE(saver->GetRefreshStrategy(), nullptr);
    EXPECT_TRUE(saver->GetRefreshStrategy()->IsFinished());
    EXPECT_EQ(root.deletedChildren, 0);
    for (int second = 1; second <= 3; ++second)
    {
        RunFor(990);
        EXPECT_EQ(root.deletedChildren, second - 1);
        RunFor(10);
        EXPECT_EQ(root.deletedChildren, second);
        ASSERT_NE(saver->GetRefreshStrategy(), nullptr);
        EXPECT_TRUE(saver->GetRefreshStrategy()->IsFinished());
        EXPECT_EQ(saver->GetPictureIndex(), 0);
    }

    UBufferDevice device(0xFFFF00FFu, 120, 80);
    const URegion all(URect(0, 0, 120, 80));
    UPainter painter(&device, &device, &all, 0, 0);
    saver->Paint(&painter);
    saver->GetRefreshStrategy()->Paint(&painter);
    EXPECT_TRUE(std::all_of(device.GetBuffer(), device.GetBuffer() + 120 * 80,
                            [](unsigned p) { return p == kBackground; }));

    delete saver;
    EXPECT_EQ(mouse.switches, (std::vector<std::pair<int, int>>{{1, 1}, {1, 0}}));
    // The saver's and its last strategy's timers are gone with them.
    RunFor(3000);
}

// Two pictures, each revealed in eleven 200 ms steps whichever way (2.2 s):
// the revealed picture stays until the next one-second tick (3 s), which
// moves to the second; at 6 s the show is back at the first.
TEST_F(ScreenSaverTest, SlideShowMovesToTheNextPictureOnceRevealed)
{
    CursorSwitchRecorder mouse;
    SaverRoot root(120, 80);
    const UImage first = SaverPicture(42, 21);
    const UImage second = SaverPicture(21, 42);
    auto* saver = new UImgScreenSaver(&root, 0, 0, 0, 120, 80);
    saver->SetPictures({const_cast<UImage*>(&first), const_cast<UImage*>(&second)});
    saver->Show();
    saver->Start();
    RunFor(2100);
    EXPECT_EQ(saver->GetPictureIndex(), 0);
    EXPECT_FALSE(saver->GetRefreshStrategy()->IsFinished());
    RunFor(200);
    EXPECT_TRUE(saver->GetRefreshStrategy()->IsFinished());
    RunFor(600);
    EXPECT_EQ(saver->GetPictureIndex(), 0);
    EXPECT_EQ(root.deletedChildren, 0);
    RunFor(100);
    EXPECT_EQ(saver->GetPictureIndex(), 1);
    EXPECT_EQ(root.deletedChildren, 1);
    EXPECT_FALSE(saver->GetRefreshStrategy()->IsFinished());
    RunFor(3000);
    EXPECT_EQ(saver->GetPictureIndex(), 0);
    EXPECT_EQ(root.deletedChildren, 2);
    delete saver;
}

// A screen that goes with the saver still on it frees the saver and its
// strategy once each, whichever of the two it frees first.
TEST_F(ScreenSaverTest, ScreenFreesTheSaverAndItsStrategyOnce)
{
    CursorSwitchRecorder mouse;
    const UImage picture = SaverPicture(42, 21);
    for (bool popStrategy : {false, true})
    {
        SCOPED_TRACE(popStrategy);
        auto root = std::make_unique<SaverRoot>(120, 80);
        auto* saver = new UImgScreenSaver(root.get(), 0, 0, 0, 120, 80);
        saver->SetPictures({const_cast<UImage*>(&picture)});
        saver->Show();
        saver->Start();
        RunFor(500);
        if (popStrategy)
            saver->GetRefreshStrategy()->PopToTop();
        else
            saver->PopToTop();
        root.reset();
        RunFor(3000);
    }
    EXPECT_EQ(mouse.switches, (std::vector<std::pair<int, int>>{{1, 1}, {1, 0}, {1, 1}, {1, 0}}));
}
