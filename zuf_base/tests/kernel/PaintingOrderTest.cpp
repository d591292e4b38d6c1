// The painting-order step of ZOrder_Iterator against the same step built
// from the tree's public calls (LastChild, IsFirstSibling, Previous), on
// random trees, also while a walk stands on a child it deleted (a dead node
// in the sibling ring).

#include "KernelTestSupport.h"
#include "ZOrder_Iterator.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace
{
class PaintingOrderTest : public MainTaskTest
{
};

// The step as the iterator took it through the tree's public calls.
UObjectData* StepThroughCalls(UObjectData* node)
{
    if (node->HasChildren())
        return node->LastChild();
    UObjectData* cur = node;
    while (cur->Parent() != nullptr && cur->IsFirstSibling())
        cur = cur->Parent();
    return cur->Parent() != nullptr ? cur->Previous() : cur;
}

// Every live node of the tree under root, root first.
void CollectTree(UObjectData* root, std::vector<UObjectData*>& out)
{
    out.push_back(root);
    if (!root->HasChildren())
        return;
    UObjectData* first = root->FirstChild();
    for (UObjectData* c = first;;)
    {
        CollectTree(c, out);
        c = c->Next();
        if (c == first)
            break;
    }
}

std::string StepMismatch(UObjectData* root)
{
    std::vector<UObjectData*> nodes;
    CollectTree(root, nodes);
    for (UObjectData* n : nodes)
    {
        ZOrder_Iterator it(n);
        ++it;
        if (*it != StepThroughCalls(n))
            return "step after " + NameOf(n) + ": " + NameOf(*it) + " instead of " + NameOf(StepThroughCalls(n));
    }
    return "";
}

} // namespace

TEST_F(PaintingOrderTest, StepMatchesTheSiblingCallsOnRandomTrees)
{
    std::mt19937 rng(7308);
    for (int round = 0; round < 60; ++round)
    {
        auto* root = new NamedObject(nullptr, 0, "root");
        GrowRandomTree(rng, root, 1 + round % 25);
        EXPECT_EQ(StepMismatch(root), "") << "round " << round;
        delete root;
    }
}

// A walk over a parent's children keeps the node of a child deleted in its
// callback in the ring, dead, until it moves on: every step taken meanwhile
// must pass over it as the sibling calls do.
TEST_F(PaintingOrderTest, StepPassesOverTheNodeOfAChildDeletedDuringAWalk)
{
    std::mt19937 rng(7309);
    for (int round = 0; round < 40; ++round)
    {
        auto* root = new NamedObject(nullptr, 0, "root");
        std::vector<NamedObject*> all = GrowRandomTree(rng, root, 4 + round % 12);
        std::uniform_int_distribution<size_t> pick(0, all.size() - 1);
        UObjectData* parent = all[pick(rng)];
        while (!parent->HasChildren())
            parent = parent->Parent() != nullptr ? parent->Parent() : root;
        EXPECT_EQ(MismatchDuringDeletingWalk(parent, round % 2 == 0, rng, [root] { return StepMismatch(root); }), "")
            << "round " << round;
        EXPECT_EQ(StepMismatch(root), "") << "round " << round << ", after the walk";
        delete root;
    }
}
