// The sibling searches NextThat and PreviousThat, and the child search
// FirstThat, against the same searches built from the tree's public calls
// (FirstChild, Next, IsLastSibling, Previous, IsFirstSibling): from every
// object of random trees, with random answers, the same sibling found and the
// same siblings asked, in the same order; also while a walk stands on a child
// it deleted (a dead node in the ring).

#include "KernelTestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace
{
class SiblingSearchTest : public MainTaskTest
{
};

// Which objects the test accepts, and every object it was asked about.
struct SearchAnswers
{
    std::set<const UObjectData*> accepted;
    std::vector<UObjectData*> asked;
};

bool AnswerFromSet(UObjectData* obj, void* data)
{
    auto& answers = *static_cast<SearchAnswers*>(data);
    answers.asked.push_back(obj);
    return answers.accepted.count(obj) != 0;
}

UObjectData* NextThatThroughCalls(UObjectData* self, UObjectData::TestFn fn, void* data)
{
    if (self->Parent() == nullptr)
        return nullptr;
    for (UObjectData* s = self; !s->IsLastSibling();)
    {
        s = s->Next();
        if (fn(s, data))
            return s;
    }
    return nullptr;
}

UObjectData* PreviousThatThroughCalls(UObjectData* self, UObjectData::TestFn fn, void* data)
{
    if (self->Parent() == nullptr)
        return nullptr;
    for (UObjectData* s = self; !s->IsFirstSibling();)
    {
        s = s->Previous();
        if (fn(s, data))
            return s;
    }
    return nullptr;
}

UObjectData* FirstThatThroughCalls(UObjectData* parent, UObjectData::TestFn fn, void* data)
{
    if (!parent->HasChildren())
        return nullptr;
    for (UObjectData* s = parent->FirstChild();; s = s->Next())
    {
        if (fn(s, data))
            return s;
        if (s->IsLastSibling())
            return nullptr;
    }
}

void CollectSearchTree(UObjectData* root, std::vector<UObjectData*>& out)
{
    out.push_back(root);
    if (!root->HasChildren())
        return;
    UObjectData* first = root->FirstChild();
    for (UObjectData* c = first;;)
    {
        CollectSearchTree(c, out);
        if (c->IsLastSibling())
            break;
        c = c->Next();
    }
}

std::string AskedNames(const std::vector<UObjectData*>& objects)
{
    std::string text;
    for (UObjectData* o : objects)
        text += NameOf(o) + " ";
    return text;
}

// Both searches from every object of the tree under root, each with answers
// that accept about one object in `oneIn`.
std::string SearchMismatch(UObjectData* root, std::mt19937& rng, int oneIn)
{
    std::vector<UObjectData*> nodes;
    CollectSearchTree(root, nodes);
    for (UObjectData* n : nodes)
    {
        SearchAnswers answers;
        for (UObjectData* o : nodes)
            if (std::uniform_int_distribution<int>(0, oneIn - 1)(rng) == 0)
                answers.accepted.insert(o);
        for (bool towardsLast : {true, false})
        {
            SearchAnswers now = answers;
            SearchAnswers before = answers;
            UObjectData* found = towardsLast ? n->NextThat(&AnswerFromSet, &now) : n->PreviousThat(&AnswerFromSet, &now);
            UObjectData* want = towardsLast ? NextThatThroughCalls(n, &AnswerFromSet, &before)
                                            : PreviousThatThroughCalls(n, &AnswerFromSet, &before);
            const char* which = towardsLast ? "NextThat" : "PreviousThat";
            if (found != want)
                return std::string(which) + " from " + NameOf(n) + ": " + NameOf(found) + " instead of " +
                       NameOf(want);
            if (now.asked != before.asked)
                return std::string(which) + " from " + NameOf(n) + " asked " + AskedNames(now.asked) + "instead of " +
                       AskedNames(before.asked);
        }
        SearchAnswers now = answers;
        SearchAnswers before = answers;
        UObjectData* found = n->FirstThat(&AnswerFromSet, &now);
        UObjectData* want = FirstThatThroughCalls(n, &AnswerFromSet, &before);
        if (found != want)
            return "FirstThat below " + NameOf(n) + ": " + NameOf(found) + " instead of " + NameOf(want);
        if (now.asked != before.asked)
            return "FirstThat below " + NameOf(n) + " asked " + AskedNames(now.asked) + "instead of " +
                   AskedNames(before.asked);
    }
    return "";
}

} // namespace

TEST_F(SiblingSearchTest, SearchesMatchTheSiblingCallsOnRandomTrees)
{
    std::mt19937 rng(7310);
    for (int round = 0; round < 60; ++round)
    {
        auto* root = new NamedObject(nullptr, 0, "root");
        GrowRandomTree(rng, root, 1 + round % 30, 3);
        // None, some and all accepted.
        for (int oneIn : {1000000, 4, 1})
            EXPECT_EQ(SearchMismatch(root, rng, oneIn), "") << "round " << round << ", one in " << oneIn;
        delete root;
    }
}

TEST_F(SiblingSearchTest, SearchesPassOverTheNodeOfAChildDeletedDuringAWalk)
{
    std::mt19937 rng(7311);
    for (int round = 0; round < 40; ++round)
    {
        auto* root = new NamedObject(nullptr, 0, "root");
        GrowRandomTree(rng, root, 4 + round % 16, 3);
        EXPECT_EQ(MismatchDuringDeletingWalk(root, round % 2 == 0, rng, [root, &rng] { return SearchMismatch(root, rng, 3); }),
                  "")
            << "round " << round;
        EXPECT_EQ(SearchMismatch(root, rng, 3), "") << "round " << round << ", after the walk";
        delete root;
    }
}
