// Laying out the edit list again, as after every move while the user
// drags: PreLayout and DoLayout of 200 buttons of mixed widths on a 3 x 4
// grid. "ratio" is the peer's time over ours; "goal" is the least ratio
// wanted.
//
// The peer is a plain first-fit placement loop over the same cells that
// then puts a second set of the same 200 buttons on fresh plain pages
// through the toolkit (detach, new pages, reparent, move, show), as any
// layout of real widgets must. A loop over cell flags alone is also timed
// ("widget_free_loop_us"): it places nothing a user sees, so it sets no goal.

#include "PairedBench.h"
#include "ScopedClipRectPool.h"
#include "ScopedLayoutKeys.h"
#include "ScreenTestSupport.h"

#include "RudevUrudev.h"
#include "UTouchPadButton.h"
#include "UTouchPadEditListPages.h"

#include <benchmark/benchmark.h>

#include "UGraphGroup.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <numeric>
#include <vector>

namespace
{
constexpr int kListButtons = 200;
constexpr int kListRows = 3;
constexpr int kListCols = 4;
constexpr int kListCellW = 100;
constexpr int kListCellH = 50;
constexpr double kListGoal = 0.33;

// Every fifth button takes two cells.
int ListButtonWidth(int i)
{
    return i % 5 == 4 ? 2 * kListCellW : kListCellW;
}

// The same first fit as the list's, over cell flags only: the number of
// buttons placed.
struct Placement
{
    int page;
    int x;
    int y;
};

std::vector<Placement> FirstFitPlacements(const std::vector<int>& widths, int areaWidth, int areaHeight)
{
    const int cells = kListRows * kListCols;
    std::vector<bool> used(static_cast<size_t>(cells), false);
    std::vector<Placement> placed;
    placed.reserve(widths.size());
    int k = 0;
    int page = 0;
    for (int width : widths)
    {
        while (true)
        {
            if (k >= cells)
            {
                ++page;
                used.assign(static_cast<size_t>(cells), false);
                k = 0;
            }
            const int column = k % kListCols;
            const int row = k / kListCols;
            const int x = column * kListCellW;
            const int y = row * kListCellH;
            bool taken = !used[static_cast<size_t>(k)] &&
                         (k == 0 || (x + width <= areaWidth && y + kListCellH <= areaHeight));
            if (taken)
                for (int r = row; r < kListRows; ++r)
                    for (int c = column; c < kListCols; ++c)
                    {
                        const int cx = c * kListCellW;
                        const int cy = r * kListCellH;
                        if (!(cx >= x && cx < x + width && cy >= y && cy < y + kListCellH))
                            break;
                        used[static_cast<size_t>(r * kListCols + c)] = true;
                    }
            ++k;
            if (taken)
            {
                placed.push_back(Placement{page, x, y});
                break;
            }
        }
    }
    return placed;
}

// The peer's widgets: the same buttons on plain pages inside a hidden
// group, rebuilt on every pass as the list rebuilds its pages.
class PlainPlacer
{
public:
    PlainPlacer(UObject* parent, short width, short height, const std::vector<int>& widths)
        : m_width(width), m_height(height), m_widths(widths)
    {
        m_area = new UGraphGroup(parent, 0, 0, 0, width, height);
        for (int w : widths)
            m_buttons.push_back(std::make_unique<UTouchPadButton>(nullptr, 0, 0, 0, w, kListCellH));
    }
    ~PlainPlacer()
    {
        for (auto& button : m_buttons)
            button->ResetParent(nullptr);
        delete m_area;
    }

    int64_t Place()
    {
        for (auto& button : m_buttons)
            button->ResetParent(nullptr);
        for (UGraphGroup* page : m_pages)
            delete page;
        m_pages.clear();
        const std::vector<Placement> placed = FirstFitPlacements(m_widths, m_width, m_height);
        m_area->Hide();
        for (size_t i = 0; i < placed.size(); ++i)
        {
            while (placed[i].page >= static_cast<int>(m_pages.size()))
                m_pages.push_back(new UGraphGroup(m_area, 0, 0, 0, m_width, m_height));
            UTouchPadButton* button = m_buttons[i].get();
            button->ResetParent(m_pages[static_cast<size_t>(placed[i].page)]);
            button->SetPosi(static_cast<short>(placed[i].x), static_cast<short>(placed[i].y));
            button->Show();
        }
        m_area->Show();
        return static_cast<int64_t>(placed.size());
    }

private:
    short m_width;
    short m_height;
    std::vector<int> m_widths;
    UGraphGroup* m_area = nullptr;
    std::vector<UGraphGroup*> m_pages;
    std::vector<std::unique_ptr<UTouchPadButton>> m_buttons;
};

void BM_EditListLayout(benchmark::State& state)
{
    const uint32_t savedMainTask = RudevUrudev::GetMainTaskThreadID();
    {
        ScopedClipRectPool pools(65536);
        ScopedLayoutKeys keys;
        UObject host(nullptr, 0);
        auto* screen = new TestMainScreen(800, 300, &host);
        screen->CreateGUILayers();
        screen->Show();
        const short width = kListCols * kListCellW;
        const short height = kListRows * kListCellH;
        auto* list = new UTouchPadEditListPages(screen->GetAppLayer(), 0, 0, 0, width, height);
        list->SetLayoutParam(kListRows, kListCols, 0, 0, 0, 0, kListCellW, kListCellH);
        std::vector<int> widths;
        for (int i = 0; i < kListButtons; ++i)
        {
            widths.push_back(ListButtonWidth(i));
            list->AddSpec(new UTouchPadButton(nullptr, 0, 0, 0, ListButtonWidth(i), kListCellH));
        }
        // Gone before the screen that holds its pages.
        auto peer = std::make_unique<PlainPlacer>(screen->GetAppLayer(), width, height, widths);
        paired_bench::Compare(
            state, "edit_list_layout",
            [&] {
                list->PreLayout();
                list->DoLayout();
                const std::vector<int32_t>& counts = list->GetPageButtonCounts();
                return static_cast<int64_t>(std::accumulate(counts.begin(), counts.end(), 0));
            },
            "first_fit_placing_widgets", [&] { return peer->Place(); }, kListGoal);
        // The widget-free loop, for scale only.
        const auto start = std::chrono::steady_clock::now();
        int64_t cellsPlaced = 0;
        constexpr int kCellPasses = 1000;
        for (int i = 0; i < kCellPasses; ++i)
            cellsPlaced += static_cast<int64_t>(FirstFitPlacements(widths, width, height).size());
        benchmark::DoNotOptimize(cellsPlaced);
        const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
        state.counters["widget_free_loop_us"] = spent.count() / kCellPasses;
        peer.reset();
        delete list;
        delete screen;
    }
    RudevUrudev::SetMainTaskThreadID(savedMainTask);
}
BENCHMARK(BM_EditListLayout)->UseManualTime()->Unit(benchmark::kMicrosecond);
} // namespace
