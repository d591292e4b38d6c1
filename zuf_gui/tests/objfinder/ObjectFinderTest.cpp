// Object finders: whether an object lies in the subtrees of the handle
// objects.

#include "CaptureLogOutput.h"
#include "UChildObjectFinder.h"
#include "UObject.h"

#include <gtest/gtest.h>

#include <list>
#include <string>

namespace
{
// root
//  +- a
//  |   +- a1
//  |   |   +- a11
//  |   |        +- a111
//  |   +- a2
//  +- b
//      +- b1
struct FinderTree
{
    UObject root{nullptr, 0};
    UObject* a = new UObject(&root, 0);
    UObject* a1 = new UObject(a, 0);
    UObject* a11 = new UObject(a1, 0);
    UObject* a111 = new UObject(a11, 0);
    UObject* a2 = new UObject(a, 0);
    UObject* b = new UObject(&root, 0);
    UObject* b1 = new UObject(b, 0);
};

std::string Found(UAbstractObjectFinder& finder, FinderTree& t)
{
    const std::pair<const char*, UObject*> all[] = {{"root", &t.root}, {"a", t.a},     {"a1", t.a1},
                                                    {"a11", t.a11},    {"a111", t.a111}, {"a2", t.a2},
                                                    {"b", t.b},        {"b1", t.b1}};
    std::string out;
    for (const auto& [name, object] : all)
        if (finder.FindTargetObject(object))
            out += std::string(out.empty() ? "" : " ") + name;
    return out;
}
} // namespace

// A handle object finds itself and all of its descendants, at any depth,
// and neither its parent nor its siblings' subtrees.
TEST(ObjectFinderTest, HandleSubtreesOnly)
{
    FinderTree t;
    struct Case
    {
        const char* what;
        std::list<UObject*> handles;
        const char* found;
    };
    const Case cases[] = {
        {"empty finder", {}, ""},
        {"a leaf", {t.a111}, "a111"},
        {"a middle node", {t.a1}, "a1 a11 a111"},
        {"a subtree with two branches", {t.a}, "a a1 a11 a111 a2"},
        {"two subtrees", {t.a2, t.b}, "a2 b b1"},
        {"null handles skipped", {nullptr, t.b1, nullptr}, "b1"},
        {"nested handles", {t.a11, t.a}, "a a1 a11 a111 a2"},
    };
    for (const Case& c : cases)
    {
        UChildObjectFinder finder;
        finder.AddHandleObject(c.handles);
        EXPECT_EQ(Found(finder, t), c.found) << c.what;
    }
}

// The root of a tree has no end past it; its whole tree is walked. A null
// target is never found.
TEST(ObjectFinderTest, RootHandleAndNullTarget)
{
    ScopedCaptureLog log;
    FinderTree t;
    UChildObjectFinder finder;
    finder.AddHandleObject(&t.root);
    EXPECT_EQ(Found(finder, t), "root a a1 a11 a111 a2 b b1");
    EXPECT_FALSE(finder.FindTargetObject(nullptr));
    EXPECT_GT(log.AssertCount("r_end != NULL"), 0);
    EXPECT_EQ(log.AssertCount("iter != NULL"), 0);
}

// Handles are appended one by one or as a list, in order; clearing empties
// the finder; copies keep their own lists.
TEST(ObjectFinderTest, AddClearAndCopy)
{
    FinderTree t;
    UChildObjectFinder finder;
    finder.AddHandleObject(t.a2);
    finder.AddHandleObject(std::list<UObject*>{t.b1, t.a11});
    EXPECT_EQ(Found(finder, t), "a11 a111 a2 b1");

    UChildObjectFinder copy(finder);
    UChildObjectFinder assigned;
    assigned.AddHandleObject(t.a);
    assigned = finder;
    finder.ClearAllHandleObject();
    EXPECT_EQ(Found(finder, t), "");
    EXPECT_EQ(Found(copy, t), "a11 a111 a2 b1");
    EXPECT_EQ(Found(assigned, t), "a11 a111 a2 b1");

    finder.AddHandleObject(t.b);
    EXPECT_EQ(Found(finder, t), "b b1");
}
