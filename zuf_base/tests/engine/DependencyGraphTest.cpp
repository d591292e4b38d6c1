/*
 * Builds dependency graphs with UGraphStruct and checks the two answers they give: the dependents
 * of a changed id in recalculation order, and the drawn view with levels and neighbour lists.
 * Dependents and View turn raw buffers and node pointers into vectors that gtest can compare, and
 * Apply feeds a table of edges into a graph. A ScopedCaptureLog counts the reports a graph raises
 * for refused input or full buffers. Random graphs are written to files as edges plus answers, and
 * a python3 script recomputes and judges them.
 */
#include "UGraphStruct.h"
#include "UGraphViewNode.h"

#include "CaptureLogOutput.h"
#include "FileTestSupport.h"
#include "RunProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The dependents of a as the graph lists them, without the count prefix;
// the count must match the ids written.
std::vector<int> Dependents(UGraphStruct& g, int a, int maxCount = 500)
{
    // Slot 0 takes the count and the ids follow, so the buffer needs one int more than maxCount.
    // The -1 fill makes a call that writes nothing fail the check on the count.
    std::vector<int> out(maxCount + 1, -1);
    g.GetTopoSequence(a, out.data(), maxCount);
    EXPECT_GE(out[0], 0);
    EXPECT_LE(out[0], maxCount);
    // The count can exceed the ids written: with room for 1 and three dependents the graph writes
    // 3. The clamp keeps the end iterator inside the buffer after the expectations above have
    // recorded the failure.
    return std::vector<int>(out.begin() + 1, out.begin() + 1 + std::clamp(out[0], 0, maxCount));
}

struct ViewNode
{
    int id;
    int level;
    std::vector<int> in;
    std::vector<int> out;
    bool operator==(const ViewNode&) const = default;
};

// gtest finds this by argument-dependent lookup when a comparison fails, so it has to stay in the
// same namespace as ViewNode.
void PrintTo(const ViewNode& n, std::ostream* os)
{
    *os << "{" << n.id << " level " << n.level << " in " << ::testing::PrintToString(n.in) << " out "
        << ::testing::PrintToString(n.out) << "}";
}

std::vector<ViewNode> View(UGraphStruct& g)
{
    std::vector<UGraphViewNode*> nodes;
    g.OutputGraph(nodes);
    std::vector<ViewNode> out;
    for (UGraphViewNode* n : nodes)
    {
        // OutputGraph leaves its heap nodes to the caller. The lists are read through the node, so
        // they have to be copied before the delete.
        out.push_back({n->nId, n->nLevel, std::vector<int>(n->aInIds, n->aInIds + n->nInNum),
                       std::vector<int>(n->aOutIds, n->aOutIds + n->nOutNum)});
        delete n;
    }
    return out;
}

// An edge a -> b: a depends on b. Edges given as a group are added with
// AddInEdgeSetOfVertex(a, group).
struct Step
{
    int a;
    std::vector<int> in;
    bool group = false;
};

void Apply(UGraphStruct& g, const std::vector<Step>& steps)
{
    for (const Step& s : steps)
    {
        // An empty list has an effect only as a group: it creates the vertex without edges, while
        // the edge-by-edge loop would not run at all. The isolated vertex case relies on that.
        if (s.group)
            g.AddInEdgeSetOfVertex(s.a, s.in.data(), static_cast<int>(s.in.size()));
        else
            for (int b : s.in)
                g.AddEdge(s.a, b);
    }
}
} // namespace

TEST(DependencyGraphTest, DependentsComeInRecalculationOrder)
{
    const struct
    {
        const char* name;
        std::vector<Step> steps;
        int changed;
        // Compared in order, not as a set. In the diamond, 4 waits for both 2 and 3 and so comes
        // last, while 3 precedes 2 because neighbour lists start with the newest edge.
        std::vector<int> expected;
    } cases[] = {
        {"two levels", {{2, {1}}, {3, {2}}, {3, {1}}}, 1, {2, 3}},
        {"nothing depends on the last", {{2, {1}}, {3, {2}}, {3, {1}}}, 3, {}},
        {"middle", {{2, {1}}, {3, {2}}, {3, {1}}}, 2, {3}},
        {"in-edge set", {{5, {1, 2}, true}, {6, {5}}}, 1, {5, 6}},
        // 9 does not change, so 3 need not wait for it.
        {"input outside the dependents", {{3, {1}}, {3, {9}}, {4, {3}}}, 1, {3, 4}},
        {"cycle still lists each member once", {{2, {1}}, {3, {2}}, {2, {3}}}, 1, {2, 3}},
        {"cycle back to the changed item", {{2, {1}}, {1, {2}}}, 1, {2}},
        // The last member reached can be held back by a cycle too; it must
        // still be recalculated.
        {"last reached depends on itself", {{5, {1}}, {5, {5}}}, 1, {5}},
        {"last reached closes a cycle", {{2, {1}}, {3, {2}}, {3, {3}}}, 1, {2, 3}},
        {"diamond", {{2, {1}}, {3, {1}}, {4, {2, 3}}}, 1, {3, 2, 4}},
        {"unknown id", {{2, {1}}}, 42, {}},
        {"no edges", {}, 1, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedCaptureLog log;
        UGraphStruct g;
        g.Init(40);
        Apply(g, c.steps);
        EXPECT_EQ(Dependents(g, c.changed), c.expected);
        EXPECT_EQ(log.AssertCount(), 0);
    }
}

TEST(DependencyGraphTest, AGraphWithoutSlotsAnswersNothing)
{
    ScopedCaptureLog log;
    // Without Init there is room for no vertex, yet a query must still write a count of 0; the -1
    // fill in Dependents would show if it did not.
    UGraphStruct g;
    EXPECT_EQ(Dependents(g, 1), std::vector<int>{});
    EXPECT_TRUE(View(g).empty());
    g.AddEdge(2, 1);
    EXPECT_EQ(log.AssertCount("m_nVertexNum <= m_nMaxVertexNum"), 1);
    EXPECT_EQ(Dependents(g, 1), std::vector<int>{});
}

TEST(DependencyGraphTest, NeighbourListsHoldTheNewestFirstAndCountInDegrees)
{
    UGraphStruct g;
    g.Init(10);
    const int in[] = {2, 5, 4}; // count-prefixed: 7 depends on 5 and 4
    // The temporary vector lives until the end of the full expression, which covers the call. The
    // leading 2 is the count of the ids that follow.
    g.AddInEdgeSetOfVertex(5, std::vector<int>{2, 1, 2}.data()); // 5 depends on 1 and 2
    g.AddEdge(6, 5);
    g.AddEdge(6, 5); // already there
    g.AddInEdgeSetOfVertex(7, in);
    g.AddInEdgeSetOfVertex(7, in); // no duplicate test on the in-list
    const std::vector<ViewNode> view = View(g);
    auto node = [&](int id) {
        auto it = std::find_if(view.begin(), view.end(), [id](const ViewNode& n) { return n.id == id; });
        EXPECT_NE(it, view.end()) << id;
        return it != view.end() ? *it : ViewNode{};
    };
    EXPECT_EQ(node(5).in, (std::vector<int>{2, 1}));
    // 7 was linked after 6 and stands first. The repeated edge and the repeated set add nothing
    // here, although that set does double the in-list of 7 checked below.
    EXPECT_EQ(node(5).out, (std::vector<int>{7, 6}));
    EXPECT_EQ(node(6).in, (std::vector<int>{5}));
    EXPECT_EQ(node(7).in, (std::vector<int>{4, 5, 4, 5}));
    EXPECT_EQ(node(4).out, (std::vector<int>{7}));
    EXPECT_EQ(node(1).out, (std::vector<int>{5}));
}

TEST(DependencyGraphTest, ASelfEdgeIsAddedOnEveryCall)
{
    ScopedCaptureLog log;
    UGraphStruct g;
    g.Init(4);
    g.AddEdge(1, 0);
    // A repeated edge between two different vertices leaves one entry, but both of these calls
    // link: the view below shows 1 twice in its own in-list and twice in its own out-list.
    g.AddEdge(1, 1);
    g.AddEdge(1, 1);
    g.AddEdge(2, 1);
    // The self-edges hold 1 back like a cycle; it is released and listed once.
    EXPECT_EQ(Dependents(g, 0), (std::vector<int>{1, 2}));
    EXPECT_EQ(log.AssertCount(), 0);
    // Its own in-edges have no node yet when its level is found.
    EXPECT_EQ(View(g), (std::vector<ViewNode>{{0, 0, {}, {1}}, {1, 1, {1, 1, 0}, {2, 1, 1}}, {2, 2, {1}, {}}}));
    EXPECT_EQ(log.AssertCount("b_find"), 2);
}

TEST(DependencyGraphTest, ACountReachingTheRoomGivenIsReported)
{
    const struct
    {
        int maxCount;
        // The whole buffer: the count, the ids, then -1 where nothing was written. The count is
        // the full 3 even with room for one id, so a caller must not take it as the number of ids
        // present.
        std::vector<int> written;
        // The limit is strict: 3 dependents with room for 3 are reported though they fit, and room
        // for 4 is needed to stay quiet.
        int reports;
    } cases[] = {
        {1, {3, 4, -1, -1, -1}, 1},
        {3, {3, 4, 3, 2, -1}, 1},
        {4, {3, 4, 3, 2, -1}, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.maxCount);
        ScopedCaptureLog log;
        UGraphStruct g;
        g.Init(8);
        g.AddEdge(2, 1);
        g.AddEdge(3, 1);
        g.AddEdge(4, 1);
        std::vector<int> out(5, -1);
        g.GetTopoSequence(1, out.data(), c.maxCount);
        EXPECT_EQ(out, c.written);
        EXPECT_EQ(log.AssertCount("m_nSize<n_max_arr_size"), c.reports);
    }
}

TEST(DependencyGraphTest, AFullGraphDropsTheEdge)
{
    ScopedCaptureLog log;
    UGraphStruct g;
    g.Init(2);
    g.AddEdge(2, 1);
    g.AddEdge(3, 1); // a third vertex
    g.AddEdge(1, 3); // a known vertex depending on a third one
    const int in[] = {7};
    g.AddInEdgeSetOfVertex(2, in, 1);
    EXPECT_EQ(log.AssertCount("m_nVertexNum <= m_nMaxVertexNum"), 3);
    EXPECT_EQ(Dependents(g, 1), (std::vector<int>{2}));
    const std::vector<ViewNode> view = View(g);
    // The refused calls must leave no half-made link: 1 still has no input, and 2 still has 1 as
    // its sole input.
    EXPECT_EQ(view, (std::vector<ViewNode>{{1, 0, {}, {2}}, {2, 1, {1}, {}}}));
}

TEST(DependencyGraphTest, BadInputIsReportedAndIgnored)
{
    ScopedCaptureLog log;
    UGraphStruct g;
    g.Init(8);
    g.Init(16); // only once
    g.AddEdge(UGraphStruct::kFreeSlot, 1);
    g.AddEdge(1, UGraphStruct::kFreeSlot);
    g.AddInEdgeSetOfVertex(3, nullptr, 2);
    g.AddInEdgeSetOfVertex(3, nullptr);
    const int ids[] = {1};
    g.AddInEdgeSetOfVertex(3, ids, -1);
    g.GetTopoSequence(1, nullptr, 4);
    int out[1] = {-1};
    g.GetTopoSequence(1, out, -1);
    // One each for the second Init, the two edges with kFreeSlot, the three bad sets and the two
    // bad queries: 1 + 2 + 3 + 2.
    EXPECT_EQ(log.AssertCount(), 8);
    EXPECT_EQ(out[0], -1);
    // The rejected edge left only its valid end behind.
    EXPECT_EQ(View(g), (std::vector<ViewNode>{{1, 0, {}, {}}}));

    UGraphStruct negative;
    negative.Init(-3);
    EXPECT_EQ(log.AssertCount(), 9);
}

TEST(DependencyGraphTest, SetsOfTheWalkHoldAtMost450Ids)
{
    ScopedCaptureLog log;
    UGraphStruct g;
    g.Init(500);
    for (int i = 1; i <= 455; ++i)
        g.AddEdge(i, 0);
    const std::vector<int> deps = Dependents(g, 0);
    EXPECT_EQ(deps.size(), 449u); // the changed item takes one place
    // Repeated ids could make up the size, so distinct ids are counted too. 455 dependents less
    // these 449 leaves 6, each refused once by the walk and once by the sort, which gives the 12
    // reports below.
    EXPECT_EQ(std::set<int>(deps.begin(), deps.end()).size(), 449u);
    // The ones the walk could not hold are refused again when the sort
    // reaches them.
    EXPECT_EQ(log.AssertCount("false"), 12);
}

TEST(DependencyGraphTest, OutputGraphDrawsRootsThenTheirDependentsByLevel)
{
    const struct
    {
        const char* name;
        std::vector<Step> steps;
        // Listed in drawing order, with the longest path from a root as level: in the first case 3
        // depends on 1 directly and through 2, so it stands at level 2. In-lists run newest first,
        // hence {2, 1} for 10 in the second case.
        std::vector<ViewNode> expected;
    } cases[] = {
        {"two trees",
         {{2, {1}}, {3, {2}}, {3, {1}}, {5, {4}}},
         {{1, 0, {}, {3, 2}}, {2, 1, {1}, {3}}, {3, 2, {1, 2}, {}}, {4, 0, {}, {5}}, {5, 1, {4}, {}}}},
        // The dependents shared with a later root move behind that root.
        {"shared dependents",
         {{10, {1}}, {10, {2}}, {11, {10}}},
         {{1, 0, {}, {10}}, {2, 0, {}, {10}}, {10, 1, {2, 1}, {11}}, {11, 2, {10}, {}}}},
        {"isolated vertex", {{7, {}, true}}, {{7, 0, {}, {}}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedCaptureLog log;
        UGraphStruct g;
        g.Init(20);
        Apply(g, c.steps);
        EXPECT_EQ(View(g), c.expected);
        EXPECT_EQ(log.AssertCount(), 0);
    }
}

TEST(DependencyGraphTest, OutputGraphCutsWhatDoesNotFitAView)
{
    ScopedCaptureLog log;
    UGraphStruct g;
    g.Init(600);
    std::vector<int> roots(455);
    std::iota(roots.begin(), roots.end(), 1);
    for (int r : roots)
        g.AddInEdgeSetOfVertex(r, nullptr, 0);
    g.AddInEdgeSetOfVertex(1000, roots.data(), 110);
    const std::vector<ViewNode> view = View(g);
    EXPECT_EQ(view.size(), 450u);
    EXPECT_EQ(log.AssertCount("m_nSize<n_max_arr_size"), 1);
    // Vertex 1000 moves behind the last of its 110 inputs and is drawn with
    // as many of them as a node holds.
    ASSERT_EQ(view.size(), 450u);
    EXPECT_EQ(view[109].id, 110);
    EXPECT_EQ(view[110].id, 1000);
    EXPECT_EQ(view[110].level, 1);
    EXPECT_EQ(view[110].in.size(), static_cast<size_t>(UGraphViewNode::kMaxInIds));
    EXPECT_EQ(view[110].in.front(), 110);
    EXPECT_EQ(view[111].id, 111);
    // 449 roots and vertex 1000 fill the 450 places, so roots 450 to 455 are the ones cut.
    EXPECT_EQ(view.back().id, 449);
    EXPECT_EQ(log.AssertCount(), 2);
}

namespace
{
// An independent check of the graph's answers: python3 reads the edges and
// the answers the test wrote, computes reachability and levels itself, and
// prints every disagreement, also counted in <file>.verdict. "dag" files also
// check the order.
const char* const kOracle = R"PY(
import sys
from collections import defaultdict
errors = defaultdict(int)
def fail(path, text):
    errors[path] += 1
    print(f"{path}: {text}", file=sys.stderr)
for path in sys.argv[1:]:
    lines = [l.split() for l in open(path) if l.strip()]
    dag = lines[0] == ["dag"]
    ins, outs, verts = defaultdict(set), defaultdict(set), set()
    for l in lines:
        if l[0] == "V":
            verts.add(int(l[1]))
        if l[0] == "E":
            a, b = int(l[1]), int(l[2])
            ins[a].add(b); outs[b].add(a); verts |= {a, b}
    for l in lines:
        if l[0] != "Q":
            continue
        a, n, got = int(l[1]), int(l[2]), [int(x) for x in l[3:]]
        seen, todo = set(), [a]
        while todo:
            for c in outs[todo.pop()]:
                if c not in seen:
                    seen.add(c); todo.append(c)
        seen.discard(a)
        if n != len(got):
            fail(path, f"{a}: count {n} for {len(got)} ids")
        if len(set(got)) != len(got):
            fail(path, f"{a}: an id listed twice: {got}")
        if set(got) != seen:
            fail(path, f"{a}: listed {sorted(got)}, dependents {sorted(seen)}")
        if dag:
            pos = {v: i for i, v in enumerate(got)}
            for v in got:
                for u in ins[v]:
                    if u in pos and pos[u] > pos[v]:
                        fail(path, f"{a}: {v} comes before its input {u}")
    nodes = [(int(l[1]), int(l[2])) for l in lines if l[0] == "O"]
    if dag and nodes:
        ids = [v for v, _ in nodes]
        if sorted(ids) != sorted(verts) or len(set(ids)) != len(ids):
            fail(path, "the view does not hold every vertex once")
        level, pos = {}, {v: i for i, v in enumerate(ids)}
        def depth(v):
            if v not in level:
                level[v] = 1 + max(depth(u) for u in ins[v]) if ins[v] else 0
            return level[v]
        for v, lv in nodes:
            if any(pos.get(u, -1) > pos[v] for u in ins[v]):
                fail(path, f"view: {v} drawn before an input")
            if depth(v) != lv:
                fail(path, f"view: {v} at level {lv}, longest path {depth(v)}")
    open(path + ".verdict", "w").write(str(errors[path]))
sys.exit(1 if any(errors.values()) else 0)
)PY";

struct RandomGraph
{
    std::vector<int> ids;
    std::vector<std::pair<int, int>> edges; // (a, b): a depends on b
};

// A graph on n distinct random ids whose edges all go from a later to an
// earlier position of a random order (acyclic), or between any two
// different vertices (cyclic allowed).
RandomGraph MakeRandomGraph(std::mt19937& rng, int n, double density, bool acyclic)
{
    RandomGraph g;
    // Seeding the set with kFreeSlot keeps that reserved id from being drawn; AddEdge would refuse
    // it and the graph would then differ from the edges the oracle reads.
    std::set<int> used{UGraphStruct::kFreeSlot};
    std::uniform_int_distribution<int> idDist(-500, 5000);
    while (static_cast<int>(g.ids.size()) < n)
    {
        const int id = idDist(rng);
        if (used.insert(id).second)
            g.ids.push_back(id);
    }
    std::bernoulli_distribution edge(density);
    // With j < i the order of g.ids is itself a valid recalculation order, so no cycle can form.
    // The ids are random, so their numeric order gives no hint of it.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (i != j && (!acyclic || j < i) && edge(rng))
                g.edges.push_back({g.ids[i], g.ids[j]});
    std::shuffle(g.edges.begin(), g.edges.end(), rng);
    return g;
}

// Adds the edges through both ways in: a third of the vertices take their
// in-edges as one set (an empty set still makes the vertex), the others edge
// by edge, some edges twice. Returns the vertices the graph now holds.
std::set<int> Build(UGraphStruct& graph, const RandomGraph& g, std::mt19937& rng)
{
    std::set<int> grouped;
    for (int id : g.ids)
        if (rng() % 3 == 0)
            grouped.insert(id);
    for (int a : grouped)
    {
        std::vector<int> in;
        for (const auto& [x, b] : g.edges)
            if (x == a)
                in.push_back(b);
        graph.AddInEdgeSetOfVertex(a, in.data(), static_cast<int>(in.size()));
    }
    for (const auto& [a, b] : g.edges)
    {
        if (!grouped.count(a))
            graph.AddEdge(a, b);
        // Adds about one edge in eight again, including edges of grouped vertices, whose first
        // copy came from a set. The repeat must not show in the answers.
        if (rng() % 8 == 0)
            graph.AddEdge(a, b);
    }
    // An id with neither an edge nor a set never reaches the graph. Listing it as a vertex would
    // make the oracle expect it in the view.
    std::set<int> vertices = grouped;
    for (const auto& [a, b] : g.edges)
        vertices.insert({a, b});
    return vertices;
}

std::string Describe(UGraphStruct& graph, const RandomGraph& g, const std::set<int>& vertices, bool acyclic)
{
    std::ostringstream text;
    text << (acyclic ? "dag" : "cyclic") << "\n";
    for (int v : vertices)
        text << "V " << v << "\n";
    for (const auto& [a, b] : g.edges)
        text << "E " << a << " " << b << "\n";
    for (int id : g.ids)
    {
        // Ids the graph does not hold are queried too and must give an empty answer. A vertex has
        // at most n - 1 other vertices as dependents, so room for n raises no report.
        std::vector<int> out(g.ids.size() + 1, -1);
        graph.GetTopoSequence(id, out.data(), static_cast<int>(g.ids.size()));
        text << "Q " << id << " " << out[0];
        // The raw count goes into the file as it came, and the min just keeps the loop inside the
        // buffer; the oracle then sees a wrong count as a difference from the ids listed.
        for (int i = 1; i <= std::min<int>(out[0], static_cast<int>(g.ids.size())); ++i)
            text << " " << out[i];
        text << "\n";
    }
    // A longest path is defined only without cycles, so the view is written and checked just for
    // acyclic graphs.
    if (acyclic)
        for (const ViewNode& node : View(graph))
            text << "O " << node.id << " " << node.level << "\n";
    return text.str();
}

void CheckRandomGraphsAgainstPython(bool acyclic, unsigned firstSeed)
{
    ScopedTempDir dir;
    std::vector<std::string> args{"python3", "-c", kOracle};
    ScopedCaptureLog log;
    for (unsigned seed = firstSeed; seed < firstSeed + 24; ++seed)
    {
        // Size and edges follow from the seed, and the file name carries it, so a complaint about
        // graph1007 can be replayed with seed 1007 alone.
        std::mt19937 rng(seed);
        const int n = 2 + static_cast<int>(rng() % 90);
        const double density = (acyclic ? 4.0 : 1.5) / n;
        const RandomGraph g = MakeRandomGraph(rng, n, density, acyclic);
        UGraphStruct graph;
        graph.Init(n + 30);
        const std::set<int> vertices = Build(graph, g, rng);
        const std::string path = dir / ("graph" + std::to_string(seed));
        WriteWholeFile(path, Describe(graph, g, vertices, acyclic));
        args.push_back(path);
    }
    // A view node holds 106 in-neighbours; these graphs stay well below.
    EXPECT_EQ(log.AssertCount(), 0);
    EXPECT_EQ(RunProgram(args), 0) << "python3 found disagreements (printed above)";
}
} // namespace

TEST(DependencyGraphTest, RandomAcyclicGraphsAgreeWithAnIndependentTopologicalCheck)
{
    CheckRandomGraphsAgainstPython(true, 1000);
}

TEST(DependencyGraphTest, RandomCyclicGraphsStillListEveryDependentOnce)
{
    CheckRandomGraphsAgainstPython(false, 5000);
}

TEST(DependencyGraphTest, TheOracleCatchesAWrongOrder)
{
    // Without this, an oracle that accepted everything would go unnoticed.
    ScopedTempDir dir;
    const struct
    {
        // E is an edge, Q a query with its count and ids, O a drawn vertex with its level. The
        // five wrong texts have 3 before its input 2, 3 left out, 3 listed twice, 3 at level 1
        // where its longest path is 2, and vertex 4 not drawn.
        const char* text;
        bool right;
    } cases[] = {
        {"dag\nE 2 1\nE 3 2\nQ 1 2 2 3\nO 1 0\nO 2 1\nO 3 2\n", true},
        {"dag\nE 2 1\nE 3 2\nQ 1 2 3 2\n", false},
        {"dag\nE 2 1\nE 3 2\nQ 1 1 2\n", false},
        {"dag\nE 2 1\nE 3 2\nQ 1 3 2 3 3\n", false},
        {"dag\nE 2 1\nE 3 2\nO 1 0\nO 2 1\nO 3 1\n", false},
        {"dag\nV 4\nE 2 1\nO 1 0\nO 2 1\n", false},
        {"cyclic\nE 2 1\nE 1 2\nQ 1 1 2\nQ 2 1 1\n", true},
    };
    std::vector<std::string> args{"python3", "-c", kOracle};
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        args.push_back(dir / ("graph" + std::to_string(i)));
        WriteWholeFile(args.back(), cases[i].text);
    }
    // The exit code covers the whole run, and python3 also exits with 1 on an error of its own, so
    // the verdict files are needed to tell what was decided for each text.
    EXPECT_EQ(RunProgram(args), 1);
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].text);
        const std::string verdict = ReadWholeFile(dir / ("graph" + std::to_string(i) + ".verdict"));
        ASSERT_FALSE(verdict.empty());
        EXPECT_EQ(verdict == "0", cases[i].right) << verdict;
    }
}
