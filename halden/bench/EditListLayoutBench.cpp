// Laying out the edit list again, as after every move while the user
// drags: PreLayout and DoLayout of 200 buttons of mixed widths on a 3 x 4
// grid, against a plain first-fit placement loop over the same cells
// without widgets. "ratio" is the peer's time over ours; "goal" is the
// least ratio wanted.

#include "PairedBench.h"
#include "ScopedClipRectPool.h"
#include "ScopedLayoutKeys.h"
#include "ScreenTestSupport.h"

#include "RudevUrudev.h"
#include "UTouchPadButton.h"
#include "UTouchPadEditListPages.h"

#include <benchmark/benchmark.h>

#include <cstdint>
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
int64_t FirstFitPlacements(const std::vector<int>& widths, int areaWidth, int areaHeight)
{
    const int cells = kListRows * kListCols;
    std::vector<bool> used(static_cast<size_t>(cells), false);
    std::vector<int> pageOf;
    pageOf.reserve(widths.size());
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
                pageOf.push_back(page);
                break;
            }
        }
    }
    return static_cast<int64_t>(pageOf.size());
}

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
        paired_bench::Compare(
            state, "edit_list_layout",
            [&] {
                list->PreLayout();
                list->DoLayout();
                const std::vector<int32_t>& counts = list->GetPageButtonCounts();
                return static_cast<int64_t>(std::accumulate(counts.begin(), counts.end(), 0));
            },
            "first_fit_loop", [&] { return FirstFitPlacements(widths, width, height); }, kListGoal);
        delete list;
        delete screen;
    }
    RudevUrudev::SetMainTaskThreadID(savedMainTask);
}
BENCHMARK(BM_EditListLayout)->UseManualTime()->Unit(benchmark::kMicrosecond);
} // namespace
