// The header view's sections and its three numberings: logical index,
// visual index and visible position.

#include "UHeaderView.h"
#include "UTreeModel.h"
#include "UVariant.h"

#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace
{
std::vector<int> VisiblePositions(const UHeaderView& header)
{
    std::vector<int> positions;
    for (const UHeaderView::HeaderInfo& entry : header.HeaderInfos())
        positions.push_back(entry.m_nVisiblePos);
    return positions;
}

std::vector<int> Visuals(const UHeaderView& header)
{
    std::vector<int> visuals;
    for (const UHeaderView::HeaderInfo& entry : header.HeaderInfos())
        visuals.push_back(entry.m_nVisual);
    return visuals;
}

std::vector<int> Sizes(const UHeaderView& header)
{
    std::vector<int> sizes;
    for (int v = 0; v < header.Count(); ++v)
        sizes.push_back(header.SectionSize(v));
    return sizes;
}
} // namespace

TEST(HeaderViewTest, HidingAndShowingRenumberTheShownSections)
{
    UHeaderView header(nullptr, 30);
    header.SetSectionCount(4);
    header.SetSectionHidden(1, true);
    EXPECT_EQ(VisiblePositions(header), (std::vector<int>{0, -1, 1, 2}));
    EXPECT_EQ(header.VisibleCount(), 3);
    EXPECT_TRUE(header.HasHiddenSection());
    EXPECT_TRUE(header.IsSectionHidden(1));
    EXPECT_FALSE(header.IsSectionHidden(9));
    header.SetSectionHidden(1, true); // already hidden
    EXPECT_EQ(VisiblePositions(header), (std::vector<int>{0, -1, 1, 2}));
    header.SetSectionHidden(1, false);
    EXPECT_EQ(VisiblePositions(header), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(header.HasHiddenSection());

    header.SetSectionHidden(1, true);
    header.SetSectionHidden(2, true);
    header.SetSectionHidden(2, false);
    EXPECT_EQ(header.HeaderInfos()[2].m_nVisiblePos, 1);
    EXPECT_EQ(header.VisualAtVisiblePos(1), 2);
    EXPECT_EQ(header.VisualAtVisiblePos(3), -1);
    EXPECT_EQ(header.VisiblePosOfLogical(3), 2);
}

TEST(HeaderViewTest, MovesAndOrders)
{
    UHeaderView header(nullptr, 30);
    header.SetSectionCount(3);
    header.MoveSection(0, 2);
    EXPECT_EQ(Visuals(header), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(VisiblePositions(header), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(header.LogicalIndex(0), 1);
    header.MoveSection(1, 1);
    header.MoveSection(7, 0);
    header.MoveSection(0, 3); // no such place
    header.MoveSection(0, -1);
    EXPECT_EQ(Visuals(header), (std::vector<int>{2, 0, 1}));

    // A hidden section moved: shown ones stay numbered without gaps and
    // hidden ones stay -1.
    UHeaderView hidden(nullptr, 30);
    hidden.SetSectionCount(4);
    hidden.SetSectionHidden(1, true);
    hidden.MoveSection(1, 3);
    EXPECT_EQ(Visuals(hidden), (std::vector<int>{0, 3, 1, 2}));
    EXPECT_EQ(VisiblePositions(hidden), (std::vector<int>{0, -1, 1, 2}));
    hidden.MoveSection(0, 3);
    EXPECT_EQ(VisiblePositions(hidden), (std::vector<int>{2, -1, 0, 1}));

    UHeaderView ordered(nullptr, 30);
    ordered.SetSectionCount(3);
    ordered.SetVisualOrder({2, 0, 1});
    EXPECT_EQ(ordered.LogicalIndex(0), 2);
    EXPECT_EQ(ordered.LogicalIndex(1), 0);
    EXPECT_EQ(ordered.LogicalIndex(2), 1);
    EXPECT_EQ(ordered.LogicalAtVisiblePos(0), 2);
}

TEST(HeaderViewTest, BadVisualOrdersAreReportedAndChangeNothing)
{
    struct Case
    {
        const char* name;
        std::vector<int> order;
        const char* report;
    } cases[] = {
        {"too short", {1, 0}, "size==info_size"},
        {"too long", {1, 0, 2, 3}, "size==info_size"},
        {"unknown index", {0, 5, 1}, "-1 != index"},
        {"twice", {0, 1, 1}, "-1 != index"},
        {"negative", {-1, 0, 1}, "-1 != index"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UHeaderView header(nullptr, 30);
        header.SetSectionCount(3);
        header.MoveSection(2, 0);
        const std::vector<int> before = Visuals(header);
        ScopedAssertRecorder asserts;
        header.SetVisualOrder(c.order);
        ASSERT_EQ(asserts.Count(), 1u);
        EXPECT_EQ(asserts.Reported()[0], c.report);
        EXPECT_EQ(Visuals(header), before);
    }
}

TEST(HeaderViewTest, SectionsInsertedRemovedAndSized)
{
    UHeaderView empty(nullptr, 30);
    empty.InsertSections(0, 2);
    EXPECT_EQ(Sizes(empty), (std::vector<int>{30, 30}));

    UHeaderView header(nullptr, 30);
    header.InsertSections(0, 3);
    ASSERT_TRUE(header.SetSectionSize(0, 10));
    ASSERT_TRUE(header.SetSectionSize(1, 20));
    ASSERT_TRUE(header.SetSectionSize(2, 40));
    header.InsertSections(1, 1);
    EXPECT_EQ(Sizes(header), (std::vector<int>{10, 40, 20, 40}));
    EXPECT_EQ(VisiblePositions(header), (std::vector<int>{0, 1, 2, 3}));

    ScopedAssertRecorder asserts;
    EXPECT_FALSE(header.SetSectionSize(9, 5));
    EXPECT_EQ(Sizes(header), (std::vector<int>{10, 40, 20, 40}));
    EXPECT_EQ(header.SectionSize(9), -1);
    EXPECT_EQ(header.SectionTextHAlign(9), 0);
    EXPECT_EQ(asserts.Count(), 2u);
    asserts.Clear();
    header.RemoveSections(1, 0);
    EXPECT_EQ(header.Count(), 4);
    header.InsertSections(5, 1);
    header.InsertSections(0, 0);
    header.RemoveSections(3, 2);
    header.RemoveSections(-1, 1);
    EXPECT_EQ(asserts.Count(), 4u);
    EXPECT_EQ(header.Count(), 4);
    header.RemoveSections(1, 2);
    EXPECT_EQ(Sizes(header), (std::vector<int>{10, 40}));

    EXPECT_TRUE(header.SetSectionTextHAlign(1, 2));
    EXPECT_EQ(header.SectionTextHAlign(1), 2);
    EXPECT_FALSE(header.SetSectionTextHAlign(4, 2));
    header.SetSectionHidden(0, true);
    EXPECT_TRUE(header.SetSectionSizeAtVisiblePos(0, 0x10033));
    EXPECT_EQ(header.SectionSize(1), 0x33);
    EXPECT_FALSE(header.SetSectionSizeAtVisiblePos(1, 5));

    asserts.Clear();
    header.SetLogicalIndexes({7});
    EXPECT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(header.LogicalIndex(0), 7);
    EXPECT_EQ(header.LogicalIndex(1), 1);
    EXPECT_EQ(header.LogicalAtVisiblePos(5), 5);
    EXPECT_EQ(header.VisiblePosOfLogical(9), 9);
}

TEST(HeaderViewTest, HeaderDataComesFromTheViewsModelOnly)
{
    UHeaderView header(nullptr, 30);
    UVariant out("kept");
    header.HeaderData(out, 0, Horizontal, TextRole);
    EXPECT_STREQ(out.AsString(), "kept");
}

TEST(HeaderViewTest, RandomChangesMatchAPermutationWithHiddenFlags)
{
    // The independent model: the sections in visual order, each its logical
    // index and hidden flag; sizes by logical index.
    struct Ref
    {
        int logical;
        bool hidden;
    };
    for (unsigned seed : {31u, 32u, 33u, 34u})
    {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        const auto pick = [&](int n) { return n <= 0 ? 0 : static_cast<int>(random() % static_cast<unsigned>(n)); };
        UHeaderView header(nullptr, 25);
        std::vector<Ref> ref;
        std::vector<int> sizes;
        const auto reset = [&] {
            ref.clear();
            for (int i = 0; i < static_cast<int>(sizes.size()); ++i)
                ref.push_back({i, false});
        };
        ScopedAssertRecorder asserts; // insertions into a moved header report
        for (int step = 0; step < 500; ++step)
        {
            SCOPED_TRACE(step);
            const int n = static_cast<int>(ref.size());
            switch (pick(7))
            {
            case 0: // hide or show
            {
                if (n == 0)
                    break;
                const int v = pick(n);
                const bool hide = pick(2) == 0;
                header.SetSectionHidden(v, hide);
                ref[static_cast<size_t>(v)].hidden = hide;
                break;
            }
            case 1:
            case 2: // a drag
            {
                if (n == 0)
                    break;
                const int from = pick(n), to = pick(n);
                header.MoveSection(from, to);
                const Ref moved = ref[static_cast<size_t>(from)];
                ref.erase(ref.begin() + from);
                ref.insert(ref.begin() + to, moved);
                break;
            }
            case 3: // a whole new order
            {
                std::vector<int> order(static_cast<size_t>(n));
                std::iota(order.begin(), order.end(), 0);
                std::shuffle(order.begin(), order.end(), random);
                header.SetVisualOrder(order);
                std::vector<Ref> next;
                for (int j : order)
                    next.push_back(ref[static_cast<size_t>(j)]);
                ref = next;
                break;
            }
            case 4: // sections inserted: every entry starts afresh
            {
                if (n > 12)
                    break;
                const int first = pick(n + 1), count = 1 + pick(3);
                header.InsertSections(first, count);
                const int made = sizes.empty() ? 25 : sizes.back();
                sizes.insert(sizes.begin() + first, static_cast<size_t>(count), made);
                reset();
                break;
            }
            case 5: // sections removed
            {
                if (n == 0)
                    break;
                const int first = pick(n), count = 1 + pick(n - first);
                header.RemoveSections(first, count);
                sizes.erase(sizes.begin() + first, sizes.begin() + first + count);
                reset();
                break;
            }
            default: // a size
            {
                if (n == 0)
                    break;
                const int v = pick(n), size = 1 + pick(300);
                ASSERT_TRUE(header.SetSectionSize(v, size));
                sizes[static_cast<size_t>(ref[static_cast<size_t>(v)].logical)] = size;
                break;
            }
            }
            const int count = static_cast<int>(ref.size());
            ASSERT_EQ(header.Count(), count);
            int shown = 0;
            bool anyHidden = false;
            for (int v = 0; v < count; ++v)
            {
                const Ref& r = ref[static_cast<size_t>(v)];
                ASSERT_EQ(header.LogicalIndex(v), r.logical) << "visual " << v;
                ASSERT_EQ(header.IsSectionHidden(v), r.hidden);
                ASSERT_EQ(header.SectionSize(v), sizes[static_cast<size_t>(r.logical)]);
                if (r.hidden)
                {
                    anyHidden = true;
                    ASSERT_EQ(header.VisiblePosOfLogical(r.logical), -1);
                    continue;
                }
                // Visible position: the rank among the shown sections.
                ASSERT_EQ(header.VisiblePosOfLogical(r.logical), shown);
                ASSERT_EQ(header.VisualAtVisiblePos(shown), v);
                ASSERT_EQ(header.LogicalAtVisiblePos(shown), r.logical);
                ++shown;
            }
            ASSERT_EQ(header.VisibleCount(), shown);
            ASSERT_EQ(header.HasHiddenSection(), anyHidden);
            ASSERT_EQ(header.VisualAtVisiblePos(shown), -1);
            // The shown section under a position: the shown sections laid
            // side by side in visual order, probed on both sides of every
            // edge.
            std::vector<int> probes{-1, 0};
            std::vector<std::pair<int, int>> spans; // end, visual
            int end = 0;
            for (int v = 0; v < count; ++v)
            {
                const Ref& r = ref[static_cast<size_t>(v)];
                if (r.hidden)
                    continue;
                end += sizes[static_cast<size_t>(r.logical)];
                spans.emplace_back(end, v);
                probes.insert(probes.end(), {end - 1, end, end + 1});
            }
            for (const int at : probes)
            {
                int expected = -1;
                for (const auto& [spanEnd, v] : spans)
                    if (spanEnd > at)
                    {
                        expected = v;
                        break;
                    }
                ASSERT_EQ(header.ShownVisualAtPosition(at), expected) << "position " << at;
            }
        }
    }
}
