#include "KernelTestSupport.h"
#include "CaptureLogOutput.h"
#include "UObjectUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <random>

namespace
{
class TreeWalkTest : public MainTaskTest
{
};

// G holds P (children A, B, C added in this order, so C is in front) and a
// sibling Q added after P, so Q is in front of P.
struct Tree
{
    NamedObject* g = new NamedObject(nullptr, 0, "G");
    NamedObject* p = new NamedObject(g, 0, "P");
    NamedObject* a = new NamedObject(p, 0, "A");
    NamedObject* b = new NamedObject(p, 0, "B");
    NamedObject* c = new NamedObject(p, 0, "C");
    NamedObject* q = new NamedObject(g, 0, "Q");
    ~Tree() { delete g; }
};

template <typename It>
Names Walk(It begin, It end, size_t limit = 1000)
{
    Names names;
    for (It it = begin; it != end && names.size() < limit; ++it)
        names.push_back(NameOf(*it));
    return names;
}

bool NameIs(UObjectData* obj, void* name)
{
    return NameOf(obj) == *static_cast<std::string*>(name);
}

bool Always(const UObjectData*, void*)
{
    return true;
}

// Records the names it is asked about; true for the name in `match`.
struct Probe
{
    std::string match;
    Names asked;
    static bool Test(UObjectData* obj, void* data)
    {
        auto* self = static_cast<Probe*>(data);
        self->asked.push_back(NameOf(obj));
        return NameOf(obj) == self->match;
    }
};
} // namespace

// --- the examples of a small tree ------------------------------------------------------

TEST_F(TreeWalkTest, SubtreeWalksRunInPaintingOrderAndItsReverse)
{
    Tree t;
    EXPECT_EQ(Walk(t.p->Begin(), t.p->End()), (Names{"P", "A", "B", "C"}));
    EXPECT_EQ(NameOf(*t.p->End()), "Q");
    EXPECT_EQ(Walk(t.p->RBegin(), t.p->REnd()), (Names{"C", "B", "A", "P"}));
    EXPECT_EQ(NameOf(*t.p->REnd()), "G");
    EXPECT_EQ(Walk(t.q->RBegin(), t.q->REnd()), (Names{"Q"}));
    EXPECT_EQ(NameOf(*t.q->REnd()), "C"); // the deepest first object behind Q
    // A leaf walks itself.
    EXPECT_EQ(Walk(t.b->Begin(), t.b->End()), (Names{"B"}));
    EXPECT_EQ(Walk(t.b->RBegin(), t.b->REnd()), (Names{"B"}));
}

TEST_F(TreeWalkTest, TheWalkFromTheWholeTreesRootIsEmptyButItsReverseIsNot)
{
    Tree t;
    EXPECT_EQ(*t.g->End(), t.g);
    EXPECT_TRUE(t.g->Begin() == t.g->End());
    EXPECT_EQ(Walk(t.g->RBegin(), t.g->REnd()), (Names{"Q", "C", "B", "A", "P", "G"}));
    EXPECT_EQ(*t.g->REnd(), nullptr);
}

TEST_F(TreeWalkTest, LevelWalksVisitDirectChildrenOnly)
{
    Tree t;
    EXPECT_EQ(Walk(t.p->LBegin(), t.p->LEnd()), (Names{"A", "B", "C"}));
    EXPECT_EQ(Walk(t.p->RLBegin(), t.p->RLEnd()), (Names{"C", "B", "A"}));
    EXPECT_EQ(Walk(t.g->LBegin(), t.g->LEnd()), (Names{"P", "Q"}));

    // Without children both level walks are empty.
    EXPECT_TRUE(t.a->LBegin() == t.a->LEnd());
    EXPECT_TRUE(t.a->RLBegin() == t.a->RLEnd());
}

TEST_F(TreeWalkTest, LevelWalksFromADeeperObjectClimbThroughTheAncestors)
{
    Tree t;
    // In front of A: its siblings in front, the parent, the parent's
    // sibling in front, up to the reference G.
    EXPECT_EQ(Walk(Level_Iterator(t.a, t.g), Level_Iterator(t.g, t.g)), (Names{"A", "B", "C", "P", "Q"}));

    // Behind C: its siblings behind, then the parent; only the steps up
    // say they were steps up.
    Level_Reverse_Iterator it(t.c);
    std::vector<std::pair<std::string, bool>> steps;
    for (int i = 0; i < 4; ++i)
    {
        ++it;
        steps.emplace_back(NameOf(*it), it.Ancestral());
    }
    EXPECT_EQ(steps, (std::vector<std::pair<std::string, bool>>{{"B", false}, {"A", false}, {"P", true}, {"G", true}}));
}

TEST_F(TreeWalkTest, SearchesFindTheFirstMatchFromEitherEnd)
{
    Tree t;
    EXPECT_EQ(NameOf(t.p->FirstThat(&Always, nullptr)), "C");
    EXPECT_EQ(NameOf(t.p->LastThat(&Always, nullptr)), "A");
    const UObjectData* constP = t.p;
    EXPECT_EQ(NameOf(constP->FirstThat(&Always, nullptr)), "C");
    EXPECT_EQ(NameOf(constP->LastThat(&Always, nullptr)), "A");

    std::string b = "B", x = "X";
    EXPECT_EQ(t.p->FirstThat(&NameIs, &b), t.b);
    EXPECT_EQ(t.p->LastThat(&NameIs, &b), t.b);
    EXPECT_EQ(t.p->FirstThat(&NameIs, &x), nullptr);
    EXPECT_EQ(t.p->LastThat(&NameIs, &x), nullptr);
    EXPECT_EQ(t.a->FirstThat(&Always, nullptr), nullptr);
    EXPECT_EQ(t.a->LastThat(&Always, nullptr), nullptr);
}

TEST_F(TreeWalkTest, FirstPrevSiblingAsksTheSiblingsInFrontLevelByLevel)
{
    Tree t;
    struct Case
    {
        NamedObject* Tree::*from;
        std::string match;
        Names asked;
        std::string found;
    };
    const Case cases[] = {
        {&Tree::a, "X", {"C", "B", "Q"}, "null"},
        {&Tree::a, "B", {"C", "B"}, "B"},
        {&Tree::a, "Q", {"C", "B", "Q"}, "Q"},
        {&Tree::c, "X", {"Q"}, "null"},
        {&Tree::q, "X", {}, "null"},
        {&Tree::g, "X", {}, "null"},
    };
    for (const Case& k : cases)
    {
        Probe probe{k.match, {}};
        UObjectData* found = (t.*k.from)->FirstPrevSibling(&Probe::Test, &probe);
        EXPECT_EQ(probe.asked, k.asked) << (t.*k.from)->Name() << " " << k.match;
        EXPECT_EQ(NameOf(found), k.found) << (t.*k.from)->Name() << " " << k.match;
    }
}

TEST_F(TreeWalkTest, ZOrderComparisonOfTheExamples)
{
    Tree t;
    struct Case
    {
        NamedObject* Tree::*lhs;
        NamedObject* Tree::*rhs;
        bool less;
    };
    const Case cases[] = {
        {&Tree::b, &Tree::b, false}, // itself
        {&Tree::p, &Tree::a, true},  // parent below the root before its child
        {&Tree::a, &Tree::p, false},
        {&Tree::a, &Tree::c, true}, // siblings: the one behind first
        {&Tree::c, &Tree::a, false},
        {&Tree::a, &Tree::q, true}, // decided by the ancestors' order
        {&Tree::q, &Tree::c, false},
        {&Tree::g, &Tree::a, false}, // the root against anything
        {&Tree::a, &Tree::g, true},
    };
    for (const Case& k : cases)
        EXPECT_EQ(ZOrder_LessThan(t.*k.lhs, t.*k.rhs, t.g), k.less) << (t.*k.lhs)->Name() << " < " << (t.*k.rhs)->Name();
}

TEST_F(TreeWalkTest, BadArgumentsAreReportedWithoutACrash)
{
    Tree t;
    ScopedCaptureLog log;
    EXPECT_FALSE(ZOrder_LessThan(nullptr, t.a, t.g));
    EXPECT_FALSE(ZOrder_LessThan(t.a, nullptr, t.g));
    EXPECT_FALSE(ZOrder_LessThan(t.a, t.b, nullptr));
    EXPECT_EQ(log.AssertCount("lhs && rhs && root"), 3);

    // Objects that do not lie under the given root cannot be ordered.
    NamedObject stranger(nullptr, 0, "S");
    EXPECT_FALSE(ZOrder_LessThan(t.a, &stranger, t.p));
    EXPECT_EQ(log.AssertCount("false"), 1);

    // Stepping past the end of a walk.
    ZOrder_Reverse_Iterator r = t.g->REnd();
    ++r;
    ZOrder_Iterator z(nullptr);
    ++z;
    Level_Iterator l(t.g, t.p);
    ++l;
    Level_Reverse_Iterator rl(nullptr);
    ++rl;
    EXPECT_EQ(*r, nullptr);
    EXPECT_EQ(*z, nullptr);
    EXPECT_EQ(*l, nullptr);
    EXPECT_EQ(*rl, nullptr);
    EXPECT_EQ(log.AssertCount(), 8);
}

// --- a random tree against recursive reference walks -----------------------------------------

namespace
{
std::vector<UObjectData*> Children(UObjectData* obj, bool backwards)
{
    std::vector<UObjectData*> children;
    auto collect = [](UObjectData* c, void* d) { static_cast<std::vector<UObjectData*>*>(d)->push_back(c); };
    if (backwards)
        obj->AntiForEach(collect, &children);
    else
        obj->ForEach(collect, &children);
    return children;
}

// Painting order by recursion: the object, then each child from the last to
// the first with its subtree. The children come from the safe walk, which
// shares no code with the iterators.
void PaintOrder(UObjectData* obj, Names& out)
{
    out.push_back(NameOf(obj));
    for (UObjectData* c : Children(obj, true))
        PaintOrder(c, out);
}

// Input order: each child from the first to the last with its subtree, then
// the object.
void InputOrder(UObjectData* obj, Names& out)
{
    for (UObjectData* c : Children(obj, false))
        InputOrder(c, out);
    out.push_back(NameOf(obj));
}

// A tree of `count` objects below a root; each new object goes below a
// random earlier one: in front of its siblings, at the back, or just behind
// the first sibling.
struct RandomTree
{
    explicit RandomTree(unsigned seed, int count)
    {
        std::mt19937 rng(seed);
        all.push_back(root);
        for (int i = 1; i < count; ++i)
        {
            UObject* parent = all[std::uniform_int_distribution<size_t>(0, all.size() - 1)(rng)];
            auto* obj = new NamedObject(nullptr, 0, "N" + std::to_string(i));
            const int how = std::uniform_int_distribution<int>(0, 2)(rng);
            if (how == 1 && parent->HasChildren())
            {
                static_cast<UObjectData*>(parent)->FirstChild()->InsertBeyond(obj);
            }
            else
            {
                parent->AddChild(obj);
                if (how == 2)
                    obj->PushToBottom();
            }
            all.push_back(obj);
        }
    }
    ~RandomTree() { delete root; }

    NamedObject* root = new NamedObject(nullptr, 0, "R");
    std::vector<UObject*> all;
};
} // namespace

TEST_F(TreeWalkTest, IteratorsMatchRecursiveWalksOnRandomTrees)
{
    for (unsigned seed : {1u, 7u, 42u, 2024u})
    {
        RandomTree t(seed, 60);
        for (UObject* obj : t.all)
        {
            Names paint, input;
            PaintOrder(obj, paint);
            InputOrder(obj, input);
            if (obj != t.root)
            {
                EXPECT_EQ(Walk(obj->Begin(), obj->End()), paint) << seed << " " << NameOf(obj);
            }
            EXPECT_EQ(Walk(obj->RBegin(), obj->REnd()), input) << seed << " " << NameOf(obj);
            EXPECT_EQ(Walk(obj->LBegin(), obj->LEnd()), ChildNamesBackwards(obj)) << seed << " " << NameOf(obj);
            EXPECT_EQ(Walk(obj->RLBegin(), obj->RLEnd()), ChildNames(obj)) << seed << " " << NameOf(obj);
        }
        // The root's own painting walk is empty; below it the order is the
        // recursive one without the root.
        Names all;
        PaintOrder(t.root, all);
        ASSERT_EQ(all.size(), t.all.size());
        EXPECT_TRUE(t.root->Begin() == t.root->End());
    }
}

TEST_F(TreeWalkTest, ZOrderComparisonMatchesThePaintingOrderOnRandomTrees)
{
    for (unsigned seed : {3u, 99u})
    {
        RandomTree t(seed, 40);
        Names paint;
        PaintOrder(t.root, paint);
        std::map<std::string, size_t> rank;
        for (size_t i = 0; i < paint.size(); ++i)
            rank[paint[i]] = i;

        // The root itself compares by its own rule (the examples above).
        ScopedCaptureLog log;
        for (UObject* lhs : t.all)
        {
            for (UObject* rhs : t.all)
            {
                if (lhs == t.root || rhs == t.root)
                    continue;
                ASSERT_EQ(ZOrder_LessThan(lhs, rhs, t.root), rank[NameOf(lhs)] < rank[NameOf(rhs)])
                    << seed << " " << NameOf(lhs) << " < " << NameOf(rhs);
            }
        }
        EXPECT_EQ(log.AssertCount(), 0);
    }
}
