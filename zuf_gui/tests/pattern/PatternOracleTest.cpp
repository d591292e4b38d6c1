// Concrete patterns and groups on the layers of a screen against a second
// screen with the same tree that paints everything again: after random
// show, hide, move, recolour, push and pop rounds the screen changed dot by
// dot must show exactly the fully repainted picture.

#include "UBitPtnGroup.h"
#include "UInGroupPtn.h"
#include "UMessage.h"
#include "UMultiColorPtn.h"
#include "UOutputDevice.h"
#include "UOutputDeviceManager.h"
#include "UScreen.h"
#include "USinglePtn.h"

#include "KernelTestSupport.h"
#include "PatternTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "ScopedHostDisplay.h"
#include "ScreenOracleSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
// The screen is kept small because both pictures are compared after each round. The random
// positions below run from -10 to 105 across and -10 to 73 down, so items also hang over the edges
// or lie wholly outside.
constexpr int kOracleW = 96;
constexpr int kOracleH = 64;

// What the rounds act on, in the same order on both screens.
struct OracleTree
{
    // The same index must mean the same item on both screens, so the lists have to be filled in a
    // fixed order.
    std::vector<UGraphObject*> views;
    std::vector<UBitPattern*> patterns; // single, multi-colour, in-group
    std::vector<UBitPtnGroup*> groups;
};

void OraclePush(UBitPattern* pattern, std::mt19937& random, int n)
{
    // Dots are drawn from two places before the bound to just past its far side: with a left edge
    // of 10 and a width of 40, x runs from 8 to 51. So some pushes fall outside the pattern.
    const URect bound = pattern->GetBoundRect();
    std::vector<short> dots;
    for (int k = 0; k < n; ++k)
    {
        dots.push_back(static_cast<short>(bound.Left() + static_cast<int>(random() % (bound.Width() + 4)) - 2));
        dots.push_back(static_cast<short>(bound.Top() + static_cast<int>(random() % (bound.Height() + 4)) - 2));
    }
    // n counts dots, while the vector holds 2 * n shorts, x and y in turn.
    pattern->PushBack(dots.data(), n, TwoBit);
}

class PatternOracleTest : public ScreenOracleTest<kOracleW, kOracleH, OracleTree>
{
protected:
    // Views in the three layers, a single-colour and a multi-colour pattern,
    // a group of two in-group patterns, a group of one (which answers for
    // its only pattern) and a topmost outline-like pattern.
    OracleTree Build(UAbstractScreen& screen) override
    {
        OracleTree t;
        UGraphObject* app = screen.GetAppLayer();
        UGraphObject* sys = screen.GetSysLayer();
        UGraphObject* top = screen.GetTopmostLayer();
        const unsigned colours[] = {0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0};
        // Each view starts 18 to the right of and 9 below the one before. At a size of 30 x 20
        // neighbours overlap, so showing, hiding or raising one uncovers or covers another.
        for (int i = 0; i < 4; ++i)
            t.views.push_back(new FillView(app, static_cast<short>(5 + 18 * i), static_cast<short>(4 + 9 * i), 30,
                                           20, colours[i]));
        t.views.push_back(new FillView(sys, 20, 30, 40, 12, 0xFFFF8000));
        // The alpha of 0x80 lets the layers below show through, so a change under this view must
        // show in its area too.
        t.views.push_back(new FillView(top, 0, 50, 50, 10, 0x800000FF));
        for (UGraphObject* v : t.views)
            v->Show();

        // The generator is local with a fixed seed, so each call of Build pushes the same dots and
        // the two screens start alike.
        std::mt19937 random(7);
        t.patterns.push_back(new USinglePtn(app, 0, 0xFFFF0000u, 10, 10, 40, 30, 0, 0));
        auto* multi = new UMultiColorPtn(sys, 0, 30, 20, 36, 28);
        t.patterns.push_back(multi);
        auto* group = new UBitPtnGroup(app, 0, 0xFF00FF00u, 40, 8, 44, 40);
        t.groups.push_back(group);
        t.patterns.push_back(group->AddBitPtn(0, 0, 0));
        t.patterns.push_back(group->AddBitPtn(0, 6, 4));
        auto* alone = new UBitPtnGroup(app, 0, 0xFF0080FFu, 0, 16, 70, 40);
        t.groups.push_back(alone);
        t.patterns.push_back(alone->AddBitPtn(0, 0, 0));
        t.patterns.push_back(new USinglePtn(top, 0, 0xFFFFFF00u, 5, 30, 30, 30, 0, 0));
        group->Show();
        alone->Show();
        for (UBitPattern* p : t.patterns)
        {
            p->Show();
            // The pen colour is set before each batch, which gives this pattern 24 dots offered in
            // three colours; the other patterns get 20 in one.
            if (p == multi)
                for (unsigned c : {0xFF112233u, 0xFF445566u, 0xFF778899u})
                {
                    multi->SetPenColor(c);
                    OraclePush(p, random, 8);
                }
            else
                OraclePush(p, random, 20);
        }
        return t;
    }

    // ASSERT_EQ returns from this function only, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop at the first round that differs.
    void Check() { ASSERT_EQ(RepaintBoth(), "0 differ: "); }
};
} // namespace

TEST_F(PatternOracleTest, RandomRoundsMatchAFullRepaint)
{
    MakeScreens();
    // The two screens' layers share their ids; only what the rounds report counts.
    ScopedAssertRecorder asserts;
    // Compares the starting pictures, so that a difference found later belongs to the rounds.
    ASSERT_NO_FATAL_FAILURE(Check());
    std::mt19937 random(90);
    for (int round = 0; round < 300; ++round)
    {
        SCOPED_TRACE(round);
        // Up to three changes are made before the pictures are compared, so their changed areas
        // have to add up correctly.
        const int ops = 1 + static_cast<int>(random() % 3);
        for (int op = 0; op < ops; ++op)
        {
            const size_t target =
                random() % (m_LazyTree.views.size() + m_LazyTree.patterns.size() + m_LazyTree.groups.size());
            const int kind = static_cast<int>(random() % 7);
            const short x = static_cast<short>(static_cast<int>(random() % (kOracleW + 20)) - 10);
            const short y = static_cast<short>(static_cast<int>(random() % (kOracleH + 20)) - 10);
            const unsigned colour = 0xFF000000u | static_cast<unsigned>(random() & 0xFFFFFF);
            const int count = 1 + static_cast<int>(random() % 5);
            // All random values of a change are drawn before the loop over the trees. Drawing
            // inside it would give the two screens different changes. The dots get their own
            // generator, started from this seed for each tree.
            const unsigned seed = static_cast<unsigned>(random());
            for (OracleTree* t : {&m_LazyTree, &m_ForcedTree})
            {
                std::mt19937 dots(seed);
                size_t i = target;
                UGraphObject* item = nullptr;
                UBitPattern* pattern = nullptr;
                UBitPtnGroup* group = nullptr;
                // The target runs through the three lists as if joined. The test itself lowers i,
                // so the last branch starts from the lowered value. With 6 views and 6 patterns,
                // target 8 is patterns[2] and target 13 is groups[1].
                if (i < t->views.size())
                    item = t->views[i];
                else if ((i -= t->views.size()) < t->patterns.size())
                    item = pattern = t->patterns[i];
                else
                    item = group = t->groups[i - t->patterns.size()];
                // A kind that does not fit the item, such as a push on a view, does nothing, and
                // it does so on both screens.
                switch (kind)
                {
                case 0: item->Show(); break;
                case 1: item->Hide(); break;
                case 2: item->SetPosi(x, y); break;
                case 3:
                    // An in-group pattern takes its group's colour.
                    if (pattern != nullptr && dynamic_cast<UInGroupPtn*>(pattern) == nullptr)
                        pattern->SetPenColor(colour);
                    else if (group != nullptr)
                        group->SetPenColor(colour);
                    break;
                case 4:
                    if (pattern != nullptr)
                        OraclePush(pattern, dots, count);
                    break;
                case 5:
                    // The count is held to the dots there are; on an empty pattern this asks for
                    // 0.
                    if (pattern != nullptr)
                        pattern->PopBack(std::min(count, pattern->Length()));
                    break;
                default:
                    // In-group patterns are not raised by themselves; views, groups and the other
                    // patterns are.
                    if (pattern == nullptr || dynamic_cast<UInGroupPtn*>(pattern) == nullptr)
                        item->PopToTop();
                    break;
                }
            }
        }
        ASSERT_NO_FATAL_FAILURE(Check());
    }
    // The rounds must also run without a single assert report, even where the pictures agree.
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{});
}
