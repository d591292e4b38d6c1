// The cursor: its built-in glyphs, moving, showing and reshaping it, the
// bound rectangle, and shapes from the skin's cursor configuration and from
// picture files.

#include "CursorTestSupport.h"

#include "UCursor.h"
#include "UCursorBitmapLib.h"
#include "UCursorInternalStrategy.h"
#include "UCursorPasteImageLib.h"
#include "UCursorPasteImageStrategy.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UPoint.h"

#include "FileTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedGuiConfigRoot.h"
#include "ScopedLargeBufPools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace
{
bool Reported(const ScopedAssertRecorder& asserts, const std::string& text)
{
    const auto& all = asserts.Reported();
    return std::find(all.begin(), all.end(), text) != all.end();
}

// The built-in glyphs: dot count, colour, offset of the dots from the hot
// point and size of each shape; shapes without a glyph have none.
struct GlyphCase
{
    CursorList id;
    int dots; // -1: no glyph
    uint32_t colour;
    int offsetX;
    int offsetY;
    int width;
    int height;
};

const GlyphCase kGlyphCases[] = {
    {IDU_ARROW, 39, 0xFFA6CAF0, 0, 0, 16, 16},
    {IDU_CROSS, 21, 0xFFB4B4B4, -7, -7, 16, 16},
    {IDU_WAIT, 88, 0xFFFAFAFA, 0, 0, 16, 16},
    {IDU_MOVE, 53, 0xFFFAFAFA, -7, -7, 16, 16},
    {IDU_HAND, 60, 0xFFFAFAFA, -4, 0, 16, 16},
    {IDU_CUT, -1, 0, 0, 0, 0, 0},
    {IDU_ROTATE_X, -1, 0, 0, 0, 0, 0},
    {IDU_ROTATE_Y, -1, 0, 0, 0, 0, 0},
    {IDU_ROTATE_Z, -1, 0, 0, 0, 0, 0},
    {IDU_VOI_SIZE, -1, 0, 0, 0, 0, 0},
    {IDU_SLICE_THROUGH, -1, 0, 0, 0, 0, 0},
    {IDU_BEAM, 32, 0xFF010101, 0, -7, 2, 20},
    {IDU_HORIZONTALMODIFY, 65, 0xFFFFFFFF, -10, -10, 21, 21},
    {IDU_VERTICALMODIFY, 41, 0xFFFFFFFF, -7, -7, 15, 15},
    {IDU_ROTATE_CLICK, 60, 0xFFFAFAFA, -4, 0, 16, 16},
    {IDU_BLANK, 0, 0, 0, 0, 20, 20},
    {static_cast<CursorList>(16), -1, 0, 0, 0, 0, 0},
};

TEST(CursorBitmapLibTest, GlyphsHaveTheirDotsColoursOffsetsAndSizes)
{
    for (const GlyphCase& c : kGlyphCases)
    {
        SCOPED_TRACE(c.id);
        const int16_t* bitmap = UCursorBitmapLib::Instance()->GetBitmap(c.id);
        EXPECT_EQ(UCursorInternalStrategy::IdToRef(c.id), bitmap);
        if (c.dots < 0)
        {
            EXPECT_EQ(bitmap, nullptr);
            continue;
        }
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap[DOT_SEQ_COUNT], c.dots);
        EXPECT_NE(bitmap[DOT_SEQ_KIND], Multi_Color);
        if (c.dots > 0)
        {
            EXPECT_EQ(DotSequenceColour(bitmap[DOT_SEQ_COLOUR_HIGH], bitmap[DOT_SEQ_COLOUR_LOW]), c.colour);
        }
        EXPECT_EQ(bitmap[DOT_SEQ_OFFSET_X], c.offsetX);
        EXPECT_EQ(bitmap[DOT_SEQ_OFFSET_Y], c.offsetY);
        EXPECT_EQ(bitmap[DOT_SEQ_WIDTH], c.width);
        EXPECT_EQ(bitmap[DOT_SEQ_HEIGHT], c.height);
        // Every dot lies in the picture, and none twice.
        std::set<std::pair<int, int>> seen;
        for (int i = 0; i < c.dots; ++i)
        {
            const int x = bitmap[DOT_SEQ_HEADER_SIZE + 2 * i];
            const int y = bitmap[DOT_SEQ_HEADER_SIZE + 2 * i + 1];
            EXPECT_TRUE(x >= 0 && x < c.width && y >= 0 && y < c.height) << x << "," << y;
            EXPECT_TRUE(seen.insert({x, y}).second) << x << "," << y;
        }
    }
    EXPECT_EQ(UCursorBitmapLib::Instance()->GetBitmap(-1), nullptr);
    EXPECT_EQ(UCursorBitmapLib::Instance()->GetBitmap(IDU_USER_DEF), nullptr);

    // The rotate-click cursor is the hand.
    const int16_t* hand = UCursorBitmapLib::Instance()->GetBitmap(IDU_HAND);
    const int16_t* rotate = UCursorBitmapLib::Instance()->GetBitmap(IDU_ROTATE_CLICK);
    EXPECT_TRUE(std::equal(hand, hand + DOT_SEQ_HEADER_SIZE + 2 * 60, rotate));
}

class CursorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ScopedGuiConfigRoot::Restore();
        UCursorPasteImageLib::Instance()->ResetForTesting();
        UIconLib::Instance()->ResetForTesting();
    }
    void TearDown() override
    {
        UCursorPasteImageLib::Instance()->ResetForTesting();
        UIconLib::Instance()->ResetForTesting();
        ScopedGuiConfigRoot::Restore();
    }

    // A cursor on a recording device; the cursor owns the device.
    UCursor* MakeCursor(int width, int height)
    {
        m_Cursor = std::make_unique<UCursor>(new RecordingCursorDevice(m_Log), width, height);
        return m_Cursor.get();
    }

    ScopedLargeBufPools m_Pools;
    ScopedLayoutKeys m_Layout;
    RecordingCursorDevice::Log m_Log;
    std::unique_ptr<UCursor> m_Cursor;
};

TEST_F(CursorTest, NewCursorSitsInTheMiddleHiddenAndBlank)
{
    UCursor* cursor = MakeCursor(1024, 768);
    EXPECT_EQ(cursor->GetPosiX(), 512);
    EXPECT_EQ(cursor->GetPosiY(), 384);
    EXPECT_FALSE(cursor->IsShown());
    EXPECT_EQ(cursor->GetType(), IDU_BLANK);
    EXPECT_EQ(cursor->BoxBound(), URect(512, 384, 512, 384));

    cursor->Show();
    EXPECT_TRUE(cursor->IsShown());
    EXPECT_EQ(m_Log.putCount, 0);
    EXPECT_TRUE(m_Log.shown.empty());

    m_Cursor.reset();
    EXPECT_TRUE(m_Log.destroyed);
}

// Colour 0 takes the layout key; without the key the glyph keeps its own
// colour; any other colour is drawn opaque.
TEST_F(CursorTest, CrossColourAndPlace)
{
    struct Case
    {
        const char* layoutColour; // null: key absent
        uint32_t requested;
        uint32_t drawn;
    } cases[] = {
        {"0x00123456", 0, 0xFF123456},
        {nullptr, 0, 0xFFB4B4B4},
        {"0x00123456", 0x00ABCDEF, 0xFFABCDEF},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.requested);
        ScopedLayoutKeys layout;
        if (c.layoutColour != nullptr)
            layout.Set("ZUF_DEFAULT_CURSOR_COLOR", c.layoutColour);
        m_Log.Clear();
        UCursor* cursor = MakeCursor(1024, 768);
        ASSERT_TRUE(cursor->SetPosi(100, 100));
        cursor->LoadStrategy(IDU_CROSS, c.requested);
        EXPECT_EQ(cursor->GetType(), IDU_CROSS);
        // The cross's dots start at its origin, 7 up and left of the hot
        // point; the covered rectangle spans origin and dots.
        EXPECT_EQ(cursor->BoxBound(), URect(93, 93, 106, 106));
        cursor->Show();
        ASSERT_EQ(m_Log.pixels.size(), 21u);
        for (const auto& [point, colour] : m_Log.pixels)
            EXPECT_EQ(colour, c.drawn);
        EXPECT_EQ(m_Log.pixels.count({100, 95}), 1u); // the vertical bar
        EXPECT_EQ(m_Log.pixels.count({95, 100}), 1u); // the horizontal bar
        ASSERT_EQ(m_Log.shown.size(), 1u);
        EXPECT_EQ(m_Log.shown[0], cursor->BoxBound());
    }
}

// Dots at or beyond the bound rectangle's right edge are kept but not drawn;
// after moving left they are drawn.
TEST_F(CursorTest, DotsOutsideTheBoundAreKeptButNotDrawn)
{
    UCursor* cursor = MakeCursor(200, 100);
    cursor->LoadStrategy(IDU_ARROW, 0xFF000001);
    ASSERT_TRUE(cursor->SetPosi(195, 50));
    cursor->Show();
    ASSERT_GT(m_Log.putCount, 0);
    for (const auto& [point, colour] : m_Log.pixels)
        EXPECT_LT(point.first, 200);
    EXPECT_LT(m_Log.putCount, 39);

    m_Log.Clear();
    cursor->MoveBy(-20, 0);
    EXPECT_EQ(m_Log.putCount, 39);
    EXPECT_EQ(cursor->BoxBound().Left(), 175);
}

TEST_F(CursorTest, MovesEraseAndDrawOnlyWhileShown)
{
    UCursor* cursor = MakeCursor(640, 480);
    cursor->LoadStrategy(IDU_CROSS, 0xFF00FF00);
    cursor->SetPosi(100, 100);
    EXPECT_TRUE(m_Log.hidden.empty());
    EXPECT_EQ(m_Log.putCount, 0);

    cursor->Show();
    const URect before = cursor->BoxBound();
    m_Log.Clear();

    // Already there: nothing happens.
    EXPECT_FALSE(cursor->SetPosi(100, 100));
    cursor->MoveBy(0, 0);
    EXPECT_TRUE(m_Log.hidden.empty());
    EXPECT_EQ(m_Log.putCount, 0);

    EXPECT_TRUE(cursor->SetPosi(110, 90));
    ASSERT_EQ(m_Log.hidden.size(), 1u);
    EXPECT_EQ(m_Log.hidden[0], before);
    URect moved = before;
    moved.Offset(10, -10);
    EXPECT_EQ(cursor->BoxBound(), moved);
    ASSERT_EQ(m_Log.shown.size(), 1u);
    EXPECT_EQ(m_Log.shown[0], moved);
    EXPECT_EQ(m_Log.pixels.count({110, 85}), 1u);

    cursor->Hide();
    EXPECT_FALSE(cursor->IsShown());
    m_Log.Clear();
    cursor->MoveBy(5, 5);
    EXPECT_TRUE(m_Log.hidden.empty());
    EXPECT_EQ(m_Log.putCount, 0);

    // With drawing off, a shown cursor erased by a move stays hidden.
    cursor->Show();
    cursor->SetDrawEnable(false);
    m_Log.Clear();
    cursor->MoveBy(1, 1);
    EXPECT_EQ(m_Log.hidden.size(), 1u);
    EXPECT_EQ(m_Log.putCount, 0);
    EXPECT_FALSE(cursor->IsShown());
}

// A new shape on a shown cursor erases the old one and draws the new; the
// old strategy forgets its dots. The caller's strategy stays the caller's.
TEST_F(CursorTest, LoadingAShapeWhileShownRedraws)
{
    UCursor* cursor = MakeCursor(640, 480);
    cursor->LoadStrategy(IDU_ARROW, 0xFF0000FF);
    cursor->Show();
    const URect arrow = cursor->BoxBound();

    UCursorInternalStrategy cross(IDU_CROSS);
    cross.SetColor(0xFFFF0000);
    m_Log.Clear();
    cursor->LoadStrategy(&cross);
    ASSERT_EQ(m_Log.hidden.size(), 1u);
    EXPECT_EQ(m_Log.hidden[0], arrow);
    EXPECT_EQ(m_Log.putCount, 21);
    EXPECT_EQ(cursor->GetType(), IDU_CROSS);
    EXPECT_NE(cross.GetDevice(), nullptr);
    EXPECT_EQ(cross.GetBound(), URect(0, 0, 640, 480));

    // Back to the cursor's own strategy: the caller's loses its dots.
    cursor->LoadStrategy(IDU_WAIT, 0xFF00FF00);
    EXPECT_EQ(cross.GetDotCount(), 0);
    EXPECT_EQ(cursor->GetType(), IDU_WAIT);
}

// Loading a built-in shape again is cheap when the cursor holds it already,
// but the device must be told what a full load tells it: each case brings a
// shown cursor to the cross by other steps, and loading the cross must then
// erase the old box and draw what a cursor that loaded the cross once at the
// same place draws.
TEST_F(CursorTest, LoadingAShapeAgainDrawsAsAFreshLoad)
{
    static const int16_t kCallerDots[] = {2, 0, 0x00FF, 0x0000, 0, 0, 2, 2, 0, 0, 1, 1};
    struct Case
    {
        const char* name;
        void (*steps)(UCursor&, UCursorInternalStrategy&);
    };
    const Case cases[] = {
        {"new cursor", [](UCursor&, UCursorInternalStrategy&) {}},
        {"same shape and colour", [](UCursor& c, UCursorInternalStrategy&) { c.LoadStrategy(IDU_CROSS, 0xFF0000FF); }},
        {"other colour", [](UCursor& c, UCursorInternalStrategy&) { c.LoadStrategy(IDU_CROSS, 0xFF00FF00); }},
        {"other shape", [](UCursor& c, UCursorInternalStrategy&) { c.LoadStrategy(IDU_ARROW, 0xFF0000FF); }},
        {"caller's strategy of the same shape",
         [](UCursor& c, UCursorInternalStrategy& caller) {
             c.LoadStrategy(IDU_CROSS, 0xFF0000FF);
             c.LoadStrategy(&caller);
         }},
        {"caller's bitmap in the same colour",
         [](UCursor& c, UCursorInternalStrategy&) {
             c.LoadStrategy(IDU_CROSS, 0xFF0000FF);
             c.LoadStrategy(kCallerDots, 0xFF0000FF);
         }},
    };
    RecordingCursorDevice::Log freshLog;
    UCursor fresh(new RecordingCursorDevice(freshLog), 640, 480);
    fresh.SetPosi(40, 30);
    fresh.LoadStrategy(IDU_CROSS, 0xFF0000FF);
    fresh.Show();
    ASSERT_GT(freshLog.putCount, 0);

    for (const Case& tc : cases)
    {
        SCOPED_TRACE(tc.name);
        UCursor* cursor = MakeCursor(640, 480);
        UCursorInternalStrategy caller(IDU_CROSS);
        caller.SetColor(0xFFFF0000);
        cursor->SetPosi(37, 25);
        tc.steps(*cursor, caller);
        // Moves after the load: the dots must follow the hot point.
        cursor->SetPosi(40, 30);
        cursor->Show();
        const URect before = cursor->BoxBound();
        m_Log.Clear();
        cursor->LoadStrategy(IDU_CROSS, 0xFF0000FF);
        EXPECT_EQ(cursor->GetType(), IDU_CROSS);
        EXPECT_EQ(cursor->BoxBound(), fresh.BoxBound());
        EXPECT_EQ(m_Log.hidden, std::vector<URect>{before});
        EXPECT_EQ(m_Log.pixels, freshLog.pixels);
        EXPECT_EQ(m_Log.putCount, freshLog.putCount);
        EXPECT_EQ(m_Log.shown, freshLog.shown);
        m_Cursor.reset(); // before the caller's strategy goes
    }
}

// Every dot of a strategy, as the tests compare them.
std::vector<std::vector<int>> StrategyDots(const UCursorInternalStrategy& strategy)
{
    std::vector<std::vector<int>> dots;
    for (int i = 0; i < strategy.GetDotCount(); ++i)
    {
        const UDotsCursorStrategy::Dot& d = strategy.GetDot(i);
        dots.push_back({d.x, d.y, static_cast<int>(d.colour), d.outside ? 1 : 0});
    }
    return dots;
}

// One strategy through random loads of glyphs (the blank one among them,
// which has no dots), caller's bitmaps, colours, bounds, moves and
// deactivations: after every load and move its dots and box are those of a
// new strategy reading the same shape at the same place.
TEST_F(CursorTest, AGlyphLoadedAgainHasTheDotsOfAFreshRead)
{
    static const int16_t kCallerDots[] = {2, 0, 0x00FF, 0x0000, 0, 0, 2, 2, 0, 0, 1, 1};
    static const int16_t kCallerAlphaDots[] = {2, Multi_Color, 0x00FF, 0x0000, 1, -1, 3, 3,
                                               0, 0, 0x2030, static_cast<int16_t>(0x80FF),
                                               2, 1, 0x4050, static_cast<int16_t>(0x40FF)};
    const CursorList glyphs[] = {IDU_ARROW, IDU_BLANK, IDU_CROSS, IDU_HAND, IDU_ROTATE_CLICK};
    const uint32_t colours[] = {0, 0xFF0000FF, 0xFF00FF00};
    const URect bounds[] = {URect(0, 0, 640, 480), URect(30, 20, 60, 45), URect(0, 0, 35, 28)};
    std::mt19937 random(7306);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };

    int16_t changing[std::size(kCallerDots)];
    std::copy(std::begin(kCallerDots), std::end(kCallerDots), changing);
    UCursorInternalStrategy strategy(IDU_ARROW);
    // What the strategy holds: a glyph (or a caller's bitmap), its colour,
    // the bound and the hot point it was read at, moved since.
    CursorList type = IDU_ARROW;
    const int16_t* bitmap = nullptr;
    uint32_t colour = 0;
    URect bound = bounds[0];
    UPoint hot(0, 0);
    bool loaded = false;
    URect box;
    for (int step = 0; step < 3000; ++step)
    {
        SCOPED_TRACE(step);
        const int what = pick(0, 9);
        if (what <= 5)
        {
            if (what == 5)
            {
                // A caller may change its bitmap between loads.
                changing[8] = static_cast<int16_t>(pick(0, 3));
                const int16_t* callers[] = {kCallerDots, kCallerAlphaDots, changing};
                bitmap = callers[pick(0, 2)];
                type = IDU_USER_DEF;
                strategy.SetBitmap(bitmap);
            }
            else
            {
                type = glyphs[pick(0, 4)];
                bitmap = nullptr;
                strategy.SetType(type);
            }
            colour = colours[pick(0, 2)];
            strategy.SetColor(colour);
            if (pick(0, 3) == 0)
                bound = bounds[pick(0, 2)];
            strategy.SetBound(bound);
            hot = UPoint(static_cast<short>(pick(-10, 70)), static_cast<short>(pick(-10, 60)));
            box = strategy.LoadCursor(hot, true);
            loaded = true;
        }
        else if (what <= 7 && loaded)
        {
            int dx = pick(-9, 9), dy = pick(-9, 9);
            if (dx == 0 && dy == 0)
                dx = 1;
            strategy.Offset(dx, dy);
            hot = UPoint(static_cast<short>(hot.GetX() + dx), static_cast<short>(hot.GetY() + dy));
            box.Offset(dx, dy);
            if (strategy.GetDotCount() == 0)
                continue;
        }
        else
        {
            strategy.Deactivate();
            strategy.Activate();
            loaded = false;
            EXPECT_EQ(strategy.GetDotCount(), 0);
            continue;
        }
        if (!loaded)
            continue;
        UCursorInternalStrategy fresh(IDU_ARROW);
        if (bitmap != nullptr)
            fresh.SetBitmap(bitmap);
        else
            fresh.SetType(type);
        fresh.SetColor(colour);
        fresh.SetBound(bound);
        const URect freshBox = fresh.LoadCursor(hot, true);
        if (strategy.GetDotCount() > 0)
        {
            ASSERT_EQ(box, freshBox);
        }
        ASSERT_EQ(StrategyDots(strategy), StrategyDots(fresh));
    }
}

// A caller's multi-colour bitmap lends each dot its alpha; the colour is the
// cursor's.
TEST_F(CursorTest, MultiColourBitmapGivesAlphaOnly)
{
    const int16_t bitmap[] = {2, Multi_Color, 0x0012, 0x3456, 1, 2, 4, 4,
                              0, 0, 0x0000, static_cast<int16_t>(0x80FF),
                              3, 1, 0x1111, 0x2233};
    UCursor* cursor = MakeCursor(100, 100);
    cursor->SetPosi(10, 10);
    cursor->LoadStrategy(bitmap, 0xFFABCDEF);
    EXPECT_EQ(cursor->GetType(), IDU_USER_DEF);
    EXPECT_EQ(cursor->BoxBound(), URect(11, 12, 15, 14));
    cursor->Show();
    const std::map<std::pair<int, int>, uint32_t> expected = {{{11, 12}, 0x80ABCDEF}, {{14, 13}, 0x22ABCDEF}};
    EXPECT_EQ(m_Log.pixels, expected);
}

TEST_F(CursorTest, MissingGlyphAndZeroOffsetAreReported)
{
    ScopedAssertRecorder asserts;
    UCursor* cursor = MakeCursor(100, 100);
    cursor->LoadStrategy(static_cast<CursorList>(16), 0xFF000000);
    EXPECT_TRUE(Reported(asserts, "mCursorResource"));
    EXPECT_EQ(cursor->BoxBound(), URect(50, 50, 50, 50));
    cursor->Show();
    EXPECT_EQ(m_Log.putCount, 0);

    UCursorInternalStrategy strategy(IDU_CROSS);
    strategy.Offset(0, 0);
    EXPECT_TRUE(Reported(asserts, "dx!=0 || dy!=0"));
}

class CursorConfigurationTest : public CursorTest
{
protected:
    void WriteConfiguration(const std::string& ini)
    {
        m_Root = std::make_unique<ScopedGuiConfigRoot>("[CONFIG]\nCursorIconDir=" + m_Dir.Path() + "\n");
        WriteWholeFile(m_Dir / "CursorConfiguration.ini", ini);
    }

    ScopedTempDir m_Dir;
    std::unique_ptr<ScopedGuiConfigRoot> m_Root;
};

constexpr uint32_t kSkinTransparent = 0xFFCCE8CF;

// The arrow from the configured picture: its corner one pixel up and left of
// the hot point, the transparent colour left out, every dot opaque.
TEST_F(CursorConfigurationTest, ArrowFromTheConfiguredPicture)
{
    WriteConfiguration("[IDU_ARROW]\nCURSOR_FILENAME=arrow.png\nCURSOR_HOT_POINT_X=-1\nCURSOR_HOT_POINT_Y=-1\n");
    const uint32_t T = kSkinTransparent;
    WritePicture(m_Dir / "arrow.png", 3, 2, {0xFF112233, T, 0x80445566, T, 0xFF778899, T});

    UCursor* cursor = MakeCursor(100, 100);
    cursor->SetPosi(20, 30);
    cursor->LoadStrategy(IDU_ARROW, 0);
    EXPECT_EQ(cursor->BoxBound(), URect(19, 29, 22, 31));
    cursor->Show();
    const std::map<std::pair<int, int>, uint32_t> expected = {
        {{19, 29}, 0xFF112233}, {{21, 29}, 0xFF445566}, {{20, 30}, 0xFF778899}};
    EXPECT_EQ(m_Log.pixels, expected);

    const PasteImageInfo& item = UCursorPasteImageLib::Instance()->GetItem(IDU_ARROW);
    EXPECT_EQ(item.mFullPathName, m_Dir / "arrow.png");
    EXPECT_TRUE(item.mConfigured);

    // A shape without a section keeps its glyph.
    m_Log.Clear();
    cursor->LoadStrategy(IDU_CROSS, 0xFF000001);
    EXPECT_EQ(m_Log.putCount, 21);
}

TEST_F(CursorConfigurationTest, EntriesAndTheirChecks)
{
    WriteConfiguration("[IDU_BLANK]\nCURSOR_FILENAME=blank.png\nCURSOR_HOT_POINT_X=4\n"
                       "[IDU_HAND]\nCURSOR_FILENAME=missing.png\nCURSOR_HOT_POINT_X=x1\nCURSOR_HOT_POINT_Y=\n"
                       "[IDU_CUT]\nCURSOR_HOT_POINT_X=1\n");
    ScopedAssertRecorder asserts;
    UCursorPasteImageLib* lib = UCursorPasteImageLib::Instance();

    EXPECT_TRUE(lib->IsConfigured(IDU_BLANK));
    EXPECT_EQ(lib->GetItem(IDU_BLANK).mHotPointX, 4);
    EXPECT_EQ(lib->GetItem(IDU_BLANK).mHotPointY, 0);
    EXPECT_TRUE(lib->IsConfigured(IDU_HAND));
    EXPECT_EQ(lib->GetItem(IDU_HAND).mHotPointX, 0);
    EXPECT_EQ(lib->GetItem(IDU_HAND).mHotPointY, 0);
    // Three broken hot-point values: missing, not a number, empty.
    EXPECT_EQ(std::count(asserts.Reported().begin(), asserts.Reported().end(), "false"), 3);

    EXPECT_FALSE(lib->IsConfigured(IDU_CUT));
    EXPECT_FALSE(lib->IsConfigured(16));
    EXPECT_FALSE(lib->IsConfigured(IDU_USER_DEF));

    asserts.Clear();
    EXPECT_TRUE(lib->GetItem(IDU_USER_DEF).mFullPathName.empty());
    EXPECT_TRUE(Reported(asserts, "id >= 0 && id < IDU_USER_DEF"));
    EXPECT_EQ(lib->GetImage(IDU_CUT), nullptr);
    EXPECT_TRUE(Reported(asserts, "!item.mFullPathName.empty()"));

    // The hand's picture does not exist: reported, and no dots.
    asserts.Clear();
    UCursor* cursor = MakeCursor(100, 100);
    cursor->LoadStrategy(IDU_HAND, 0);
    cursor->Show();
    EXPECT_EQ(m_Log.putCount, 0);
    EXPECT_TRUE(Reported(asserts, "image != nullptr"));
}

// Without the location the configuration is empty; the file is read once.
TEST_F(CursorConfigurationTest, ReadOnceAndOnlyWithItsLocation)
{
    EXPECT_FALSE(UCursorPasteImageLib::Instance()->IsConfigured(IDU_ARROW));
    WriteConfiguration("[IDU_ARROW]\nCURSOR_FILENAME=a.png\nCURSOR_HOT_POINT_X=0\nCURSOR_HOT_POINT_Y=0\n");
    EXPECT_FALSE(UCursorPasteImageLib::Instance()->IsConfigured(IDU_ARROW));
    UCursorPasteImageLib::Instance()->ResetForTesting();
    EXPECT_TRUE(UCursorPasteImageLib::Instance()->IsConfigured(IDU_ARROW));
}

// A picture of the icon library placed with its corner at the hot point;
// white is left out.
TEST_F(CursorConfigurationTest, PasteImageStrategy)
{
    WritePicture(m_Dir / "pointer.png", 2, 2, {0xFFFFFFFF, 0xFF010203, 0x00FFFFFF, 0x7F0A0B0C});
    UCursorPasteImageStrategy strategy((m_Dir / "pointer.png").c_str());
    UCursor* cursor = MakeCursor(100, 100);
    cursor->SetPosi(40, 40);
    cursor->LoadStrategy(&strategy);
    EXPECT_EQ(cursor->GetType(), IDU_USER_DEF);
    EXPECT_EQ(cursor->BoxBound(), URect(41, 40, 42, 42));
    cursor->Show();
    const std::map<std::pair<int, int>, uint32_t> expected = {{{41, 40}, 0xFF010203}, {{41, 41}, 0xFF0A0B0C}};
    EXPECT_EQ(m_Log.pixels, expected);

    ScopedAssertRecorder asserts;
    strategy.SetCursorFileName("");
    m_Log.Clear();
    cursor->LoadStrategy(&strategy);
    EXPECT_TRUE(Reported(asserts, "!m_strFileName.empty()"));
    EXPECT_EQ(m_Log.putCount, 0);
}
} // namespace
