// The screen's repaint cycle against a second screen with the same tree
// that paints everything again: lazy repaints after random show, hide, move
// and raise rounds must leave exactly the forced picture.

#include "UAppLayer.h"
#include "UBitPattern.h"
#include "UMessage.h"
#include "UOutputDevice.h"
#include "UOutputDeviceManager.h"
#include "UPainter.h"
#include "UScreen.h"
#include "USysLayer.h"
#include "UTopmostLayer.h"

#include "../pattern/PatternTestSupport.h"
#include "KernelTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "ScopedHostDisplay.h"
#include "ScreenOracleSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr int kW = 96;
constexpr int kH = 64;

// The same tree built on each screen: views in the three layers and two
// active bit patterns with dots.
struct Tree
{
    std::vector<UGraphObject*> items;
};

class ScreenRepaintTest : public ScreenOracleTest<kW, kH, Tree>
{
protected:
    Tree Build(UAbstractScreen& screen) override
    {
        Tree t;
        UGraphObject* app = screen.GetAppLayer();
        UGraphObject* sys = screen.GetSysLayer();
        UGraphObject* top = screen.GetTopmostLayer();
        const unsigned colours[] = {0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0, 0xFFD0E0F0, 0xFF336699};
        for (int i = 0; i < 6; ++i)
            t.items.push_back(new FillView(app, static_cast<short>(5 + 12 * i), static_cast<short>(4 + 7 * i), 30, 20,
                                           colours[i]));
        t.items.push_back(new FillView(sys, 20, 30, 40, 12, 0xFFFF8000));
        t.items.push_back(new FillView(sys, 60, 5, 16, 40, 0x8000FF00)); // translucent pixels
        t.items.push_back(new FillView(top, 0, 50, 50, 10, 0xFF0000FF));
        for (UGraphObject* item : t.items)
            item->Show();
        for (int p = 0; p < 2; ++p)
        {
            auto* pattern = new TestPattern(app, p == 0 ? 0xFFFF0000u : 0xFF00FFFFu, 10 + 30 * p, 10, 40, 30);
            pattern->Show();
            std::vector<short> dots;
            for (int k = 0; k < 25; ++k)
            {
                dots.push_back(static_cast<short>((k * 7 + p * 3) % 40));
                dots.push_back(static_cast<short>((k * 5 + p) % 30));
            }
            pattern->PushBack(dots.data(), 25, TwoBit);
            t.items.push_back(pattern);
        }
        return t;
    }
};
} // namespace

TEST_F(ScreenRepaintTest, LazyRepaintsMatchAForcedRepaintAfterEveryRound)
{
    MakeScreens();
    std::mt19937 random(43);
    OracleRefresh(*m_pLazy, 0);
    m_pForced->ForcibleRepaintSystem();
    ASSERT_EQ(OracleDiff(OraclePixels(*m_pLazy), OraclePixels(*m_pForced), kW), "0 differ: ");

    for (int round = 0; round < 150; ++round)
    {
        SCOPED_TRACE(round);
        const int ops = 1 + static_cast<int>(random() % 3);
        for (int op = 0; op < ops; ++op)
        {
            const size_t i = random() % m_LazyTree.items.size();
            const int kind = static_cast<int>(random() % 4);
            const short x = static_cast<short>(static_cast<int>(random() % (kW + 20)) - 10);
            const short y = static_cast<short>(static_cast<int>(random() % (kH + 20)) - 10);
            for (Tree* t : {&m_LazyTree, &m_ForcedTree})
            {
                UGraphObject* item = t->items[i];
                switch (kind)
                {
                case 0: item->Show(); break;
                case 1: item->Hide(); break;
                case 2: item->SetPosi(x, y); break;
                default: item->PopToTop(); break;
                }
            }
        }
        // The loop's idle round paints what is dirty, then the pass after a
        // delivered message hands it to the host.
        ASSERT_EQ(RepaintBoth(), "0 differ: ");
        ASSERT_TRUE(m_pLazy->IsValid());

        // An idle round with nothing dirty paints nothing and stays idle.
        std::vector<uint32_t> saved = OraclePixels(*m_pLazy);
        unsigned int* pixels = m_pLazy->GetDevice()->GetBuffer();
        std::fill(pixels, pixels + kW * kH, 0x5A5A5A5Au);
        EXPECT_EQ(OracleRefresh(*m_pLazy, 0), 0);
        EXPECT_FALSE(m_pLazy->RepaintSystem());
        EXPECT_TRUE(std::all_of(pixels, pixels + kW * kH, [](unsigned p) { return p == 0x5A5A5A5Au; }));
        std::memcpy(pixels, saved.data(), saved.size() * sizeof(uint32_t));
    }
}
