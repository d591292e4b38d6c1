/*
 * Checks the object tree, its walks, object lifetime, lookup by id and the default message
 * handlers of UObject. Most tree tests build a small family of named objects, change it, and
 * compare the names met on forward and backward walks with the expected order. Parents delete the
 * children linked to them, so a test deletes by hand only roots and nodes it has unlinked. Misuse
 * is tested through captured assertion logs, whose counts add up over the life of one capture. Ids
 * live in an id map or in a separate registry, and the tests show which lookup sees which.
 */
#include "CaptureLogOutput.h"
#include "KernelTestSupport.h"
#include "UID.h"
#include "UChildMessage.h"
#include "UObjectVisitor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <thread>
#include <type_traits>

namespace
{
class UObjectTest : public MainTaskTest
{
};

// A parent P with children added in the order A, B, C (so C is in front).
struct Family
{
    // The order of these members matters: initializers run from top to bottom, and the children
    // need both log and p. Deleting p takes the children still linked to it; one removed by a test
    // must be deleted by that test. The log is still alive then, so the destructors can write to
    // it.
    Names log;
    NamedObject* p = new NamedObject(nullptr, 0, "P", &log);
    NamedObject* a = new NamedObject(p, 0, "A", &log);
    NamedObject* b = new NamedObject(p, 0, "B", &log);
    NamedObject* c = new NamedObject(p, 0, "C", &log);
    ~Family() { delete p; }
};

// Runs a callable for each child through the C-style walk.
using ChildFn = std::function<void(UObjectData*)>;
void Walk(UObjectData* parent, const ChildFn& fn, bool backwards = false)
{
    // A lambda without captures converts to the plain function pointer the walk expects, and the
    // callable travels through the void pointer. The const_cast only fits that parameter type; the
    // thunk puts const back before it calls.
    auto thunk = [](UObjectData* child, void* data) { (*static_cast<const ChildFn*>(data))(child); };
    if (backwards)
        parent->AntiForEach(thunk, const_cast<ChildFn*>(&fn));
    else
        parent->ForEach(thunk, const_cast<ChildFn*>(&fn));
}
} // namespace

static_assert(!std::is_copy_constructible_v<UObject>, "framework objects own their parts: no copies");
static_assert(!std::is_copy_assignable_v<UObject>, "framework objects own their parts: no copies");
static_assert(!std::is_copy_constructible_v<UObjectData>);

// --- the tree ------------------------------------------------------------------

TEST_F(UObjectTest, NewChildrenGoInFrontAndWalksRunBothWays)
{
    Family f;
    EXPECT_EQ(NameOf(f.p->FirstChild()), "C");
    EXPECT_EQ(NameOf(f.p->LastChild()), "A");
    // The child list starts at the back child, the one added first, and not at FirstChild.
    EXPECT_EQ(NameOf(f.p->GetChildList()), "A");
    EXPECT_EQ(ChildNames(f.p), (Names{"C", "B", "A"}));
    EXPECT_EQ(ChildNamesBackwards(f.p), (Names{"A", "B", "C"}));
    EXPECT_TRUE(f.p->HasChildren());
    EXPECT_FALSE(f.a->HasChildren());
    EXPECT_EQ(f.a->Parent(), f.p);
    EXPECT_EQ(f.p->Parent(), nullptr);
}

TEST_F(UObjectTest, NeighboursWrapAroundAndSiblingTests)
{
    Family f;
    // Next runs towards the back, Previous towards the front; both wrap.
    EXPECT_EQ(NameOf(f.c->Next()), "B");
    EXPECT_EQ(NameOf(f.b->Next()), "A");
    EXPECT_EQ(NameOf(f.a->Next()), "C");
    EXPECT_EQ(NameOf(f.a->Previous()), "B");
    EXPECT_EQ(NameOf(f.c->Previous()), "A");
    // A root without siblings is its own neighbour in both directions, so following Next doesn't
    // meet a null pointer.
    EXPECT_EQ(f.p->Next(), f.p);
    EXPECT_EQ(f.p->Previous(), f.p);

    struct Case
    {
        NamedObject* obj;
        bool first, last, single;
    } cases[] = {{f.c, true, false, false}, {f.b, false, false, false}, {f.a, false, true, false},
                 {f.p, true, true, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.obj->Name());
        EXPECT_EQ(c.obj->IsFirstSibling(), c.first);
        EXPECT_EQ(c.obj->IsLastSibling(), c.last);
        EXPECT_EQ(c.obj->IsSingleton(), c.single);
    }

    // Removed children no longer belong to p, hence the two deletes at the end. With B and C gone,
    // A is first, last and single at once.
    f.b->RemoveFromParent();
    f.c->RemoveFromParent();
    EXPECT_TRUE(f.a->IsSingleton());
    EXPECT_TRUE(f.a->IsFirstSibling());
    EXPECT_TRUE(f.a->IsLastSibling());
    EXPECT_EQ(f.a->Next(), f.a);
    delete f.b;
    delete f.c;
}

TEST_F(UObjectTest, TopmostAndBottommostChild)
{
    Family f;
    auto* c1 = new NamedObject(f.c, 0, "C1");
    auto* c2 = new NamedObject(f.c, 0, "C2");
    auto* c21 = new NamedObject(c2, 0, "C21");
    (void)c1;
    // The search goes down through the front child at each level: P to C, C to C2 (added after C1,
    // so in front of it), C2 to C21. A childless node returns itself.
    EXPECT_EQ(f.p->TopmostChild(), c21);
    EXPECT_EQ(f.p->BottommostChild(), f.a);
    EXPECT_EQ(f.a->TopmostChild(), f.a);
    EXPECT_EQ(f.a->BottommostChild(), f.a);
}

TEST_F(UObjectTest, ZOrderMoves)
{
    struct Case
    {
        const char* what;
        // Gets a fresh family and a spare, unlinked object X. Only the insert cases use X.
        std::function<void(Family&, NamedObject*)> move;
        Names order;
        const char* last;
    };
    // The order lists run from front to back. Inserting is relative to the object called:
    // b->InsertBefore(x) turns C, B, A into C, X, B, A, and b->InsertBeyond(x) gives C, B, X, A.
    // ResetParent to the same parent is not a no-op, since it brings the child to the front.
    const Case cases[] = {
        {"PushToBottom on the first", [](Family& f, NamedObject*) { f.c->PushToBottom(); }, {"B", "A", "C"}, "C"},
        {"PushToBottom on the middle", [](Family& f, NamedObject*) { f.b->PushToBottom(); }, {"C", "A", "B"}, "B"},
        {"PushToBottom on the last", [](Family& f, NamedObject*) { f.a->PushToBottom(); }, {"C", "B", "A"}, "A"},
        {"PopToTop on the last", [](Family& f, NamedObject*) { f.a->PopToTop(); }, {"A", "C", "B"}, "B"},
        {"PopToTop on the middle", [](Family& f, NamedObject*) { f.b->PopToTop(); }, {"B", "C", "A"}, "A"},
        {"InsertBefore the middle", [](Family& f, NamedObject* x) { f.b->InsertBefore(x); }, {"C", "X", "B", "A"}, "A"},
        {"InsertBefore the first", [](Family& f, NamedObject* x) { f.c->InsertBefore(x); }, {"X", "C", "B", "A"}, "A"},
        {"InsertBeyond the middle", [](Family& f, NamedObject* x) { f.b->InsertBeyond(x); }, {"C", "B", "X", "A"}, "A"},
        {"InsertBeyond the last", [](Family& f, NamedObject* x) { f.a->InsertBeyond(x); }, {"C", "B", "A", "X"}, "X"},
        {"ResetParent to the same", [](Family& f, NamedObject*) { f.a->ResetParent(f.p); }, {"A", "C", "B"}, "B"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Family f;
        auto* x = new NamedObject(nullptr, 0, "X");
        c.move(f, x);
        // X is still unlinked after the cases that don't insert it and would leak; in the others
        // it belongs to the family.
        if (x->Parent() == nullptr)
            delete x;
        EXPECT_EQ(ChildNames(f.p), c.order);
        Names backwards(c.order.rbegin(), c.order.rend());
        EXPECT_EQ(ChildNamesBackwards(f.p), backwards);
        EXPECT_EQ(NameOf(f.p->LastChild()), c.last);
        EXPECT_EQ(NameOf(f.p->FirstChild()), c.order.front());
        EXPECT_TRUE(f.p->ChildWithId(0) != nullptr);
        // The neighbours agree with the walk.
        UObjectData* n = f.p->FirstChild();
        for (const auto& name : c.order)
        {
            EXPECT_EQ(NameOf(n), name);
            n = n->Next();
        }
        // After as many steps as there are children, Next has to be back at the front, which shows
        // that the ring is closed and holds no extra node.
        EXPECT_EQ(n, f.p->FirstChild());
    }
}

TEST_F(UObjectTest, ResetParentMovesASubtree)
{
    Family f;
    auto* q = new NamedObject(nullptr, 0, "Q");
    auto* b1 = new NamedObject(f.b, 0, "B1");
    f.b->ResetParent(q);
    EXPECT_EQ(ChildNames(f.p), (Names{"C", "A"}));
    EXPECT_EQ(ChildNames(q), (Names{"B"}));
    // Only B's own link changes; B1 stays below B and moves along with it.
    EXPECT_EQ(b1->Parent(), f.b);
    // A null parent turns B into a root. Deleting q then leaves B alone, and B needs its own
    // delete, which also takes B1.
    f.b->ResetParent(nullptr);
    EXPECT_FALSE(q->HasChildren());
    EXPECT_EQ(f.b->Parent(), nullptr);
    delete q;
    delete f.b;
}

TEST_F(UObjectTest, PreconditionsOfLinkingAreReported)
{
    ScopedCaptureLog log;
    Family f;
    auto* q = new NamedObject(nullptr, 0, "Q");

    // Each refused call must log its assertion and leave the tree as it was, so the child order is
    // compared again after every group.
    f.p->AddChild(f.a); // already has a parent
    f.p->AddChild(nullptr);
    EXPECT_EQ(log.AssertCount("child && !child->Parent() && !child->m_pPrivate->mSiblingList"), 2);
    EXPECT_EQ(ChildNames(f.p), (Names{"C", "B", "A"}));

    q->InsertBefore(f.b); // q has no parent
    q->InsertBeyond(f.b);
    EXPECT_EQ(log.AssertCount("Parent() && m_pPrivate->mSiblingList"), 2);
    f.a->InsertBefore(f.b); // b already linked
    // Counts run on for the same condition text: two from the AddChild calls and one from this
    // insert make three.
    EXPECT_EQ(log.AssertCount("child && !child->Parent() && !child->m_pPrivate->mSiblingList"), 3);
    EXPECT_EQ(ChildNames(f.p), (Names{"C", "B", "A"}));
    EXPECT_FALSE(q->HasChildren());

    // No loops: a root below itself or below its own descendant.
    f.p->AddChild(f.p);
    f.a->AddChild(f.p);
    // f.p is an unlinked root, so the check for an existing parent lets it through. Only the loop
    // check stops it from becoming a child of itself beside A.
    f.a->InsertBefore(f.p);
    EXPECT_EQ(log.AssertCount("p != child"), 3);
    EXPECT_EQ(f.p->Parent(), nullptr);
    EXPECT_FALSE(f.a->HasChildren());
    EXPECT_EQ(ChildNames(f.p), (Names{"C", "B", "A"}));
    delete q;
}

// --- safe walks ---------------------------------------------------------------

TEST_F(UObjectTest, WalkSurvivesDeletingTheCurrentChild)
{
    Family f;
    Names visited;
    Walk(f.p, [&](UObjectData* child) {
        visited.push_back(NameOf(child));
        if (child == f.b)
            delete child;
    });
    EXPECT_EQ(visited, (Names{"C", "B", "A"}));
    EXPECT_EQ(ChildNames(f.p), (Names{"C", "A"}));
    // The deleted child was unlinked from its neighbours too, so C now leads straight to A.
    EXPECT_EQ(NameOf(f.c->Next()), "A");
}

TEST_F(UObjectTest, WalkSurvivesDeletingEveryChild)
{
    for (bool backwards : {false, true})
    {
        SCOPED_TRACE(backwards ? "AntiForEach" : "ForEach");
        Family f;
        Names visited;
        Walk(
            f.p,
            [&](UObjectData* child) {
                visited.push_back(NameOf(child));
                // The first callback deletes all three children, the current one included. The
                // walk must then stop without touching them; a second callback would delete them
                // again. The name list shows a single visit, C forwards or A backwards.
                delete f.a;
                delete f.b;
                delete f.c;
            },
            backwards);
        EXPECT_EQ(visited, (Names{backwards ? "A" : "C"}));
        EXPECT_FALSE(f.p->HasChildren());
        EXPECT_EQ(f.p->FirstChild(), nullptr);
        EXPECT_EQ(ChildNames(f.p), Names{});
        // The tree is usable afterwards.
        auto* d = new NamedObject(f.p, 0, "D");
        EXPECT_EQ(ChildNames(f.p), (Names{"D"}));
        EXPECT_EQ(d->Next(), d);
    }
}

TEST_F(UObjectTest, WalkSkipsChildrenRemovedAheadAndVisitsEachLiveOneOnce)
{
    Family f;
    auto* d = new NamedObject(f.p, 0, "D"); // order D, C, B, A
    Names visited;
    Walk(f.p, [&](UObjectData* child) {
        visited.push_back(NameOf(child));
        if (child == d)
        {
            delete f.b;                // ahead of the walk: never visited
            f.a->RemoveFromParent();   // ahead too, and still alive
        }
        if (child == f.c)
            delete d;                  // behind the walk (and the start node)
    });
    EXPECT_EQ(visited, (Names{"D", "C"}));
    EXPECT_EQ(ChildNames(f.p), (Names{"C"}));
    // Taken out of the tree in the walk, so the family's destructor no longer reaches it.
    delete f.a;
}

TEST_F(UObjectTest, NestedWalksThatDeleteChildren)
{
    Family f;
    Names outer, inner;
    Walk(f.p, [&](UObjectData* child) {
        outer.push_back(NameOf(child));
        if (child != f.c)
            return;
        // The inner walk runs backwards, A then B, and deletes C while standing on B. It ends
        // there because C was its next node. The outer walk was standing on C and still has to go
        // on to B and A, so a deletion must be noticed by every walk in progress and not just by
        // the innermost.
        Walk(
            f.p,
            [&](UObjectData* c2) {
                inner.push_back(NameOf(c2));
                if (c2 == f.b)
                    delete f.c; // the node the outer walk stands on
            },
            true);
    });
    EXPECT_EQ(outer, (Names{"C", "B", "A"}));
    EXPECT_EQ(inner, (Names{"A", "B"}));
    EXPECT_EQ(ChildNames(f.p), (Names{"B", "A"}));
}

TEST_F(UObjectTest, MovingChildrenDuringAWalk)
{
    // A child moved during a walk may be met again at its new place; the
    // walk still ends and reaches every child.
    Family f;
    Names visited;
    bool moved = false;
    Walk(f.p, [&](UObjectData* child) {
        visited.push_back(NameOf(child));
        if (child == f.c && !moved)
        {
            // Moves C a single time, even if the walk meets it again at the back.
            moved = true;
            f.c->PushToBottom();
        }
    });
    EXPECT_EQ(visited.front(), "C");
    for (const char* name : {"A", "B", "C"})
        EXPECT_NE(std::find(visited.begin(), visited.end(), name), visited.end()) << name;
    // Three children plus at most one second meeting with C.
    EXPECT_LE(visited.size(), 4u);
    EXPECT_EQ(ChildNames(f.p), (Names{"B", "A", "C"}));
}

// --- lifetime --------------------------------------------------------------------

TEST_F(UObjectTest, DeletingARootDeletesItsSubtreeFirstToLast)
{
    // Counts are compared with this starting value, because other objects may be alive already.
    const int before = UObject::QueryUObjectCount();
    Names log;
    auto* p = new NamedObject(nullptr, 0, "P", &log);
    auto* a = new NamedObject(p, 0, "A", &log);
    new NamedObject(a, 0, "A1", &log);
    new NamedObject(p, 0, "B", &log);
    EXPECT_EQ(UObject::QueryUObjectCount(), before + 4);
    delete p;
    // Each name is logged before the object's children are deleted, so a parent comes before its
    // subtree. Children go from front to back: B was added after A and goes first, and A1 follows
    // A.
    EXPECT_EQ(log, (Names{"~P", "~B", "~A", "~A1"}));
    EXPECT_EQ(UObject::QueryUObjectCount(), before);
}

TEST_F(UObjectTest, DeletingAChildUnlinksIt)
{
    Family f;
    delete f.c;
    EXPECT_EQ(ChildNames(f.p), (Names{"B", "A"}));
    delete f.a;
    EXPECT_EQ(NameOf(f.p->LastChild()), "B");
    EXPECT_TRUE(f.b->IsSingleton());
}

TEST_F(UObjectTest, ConstructionOffTheMainTaskIsReported)
{
    ScopedCaptureLog log;
    std::thread([] { delete new UObject(nullptr, 0); }).join();
    // Building and deleting one object off the main task gives two reports. The same pair on the
    // main task, below, adds none.
    EXPECT_EQ(log.AssertCount("RudevUrudev::MainTaskThreadID == OS_Current_Task_Id()"), 2);
    delete new UObject(nullptr, 0);
    EXPECT_EQ(log.AssertCount(), 2);
}

// --- ids -------------------------------------------------------------------------

TEST_F(UObjectTest, WhichIdsTheIdMapTakes)
{
    // The samples sit at the edges: 1 to 8192 is taken, 8193 is not. Ids are taken again from
    // 0x1000000, with a gap from 0x1004000 to 0x1004FFF, and from 0x1005000 on. Zero and negative
    // ids are left out, though the object keeps the id it was given.
    struct Case
    {
        int id;
        bool entered;
    } cases[] = {{0, false},         {-5, false},        {1, true},          {8192, true},
                 {8193, false},      {0x9000, false},    {0xC000, false},    {0xFFFFFF, false},
                 {0x1000000, true},  {0x1000001, true},  {0x1003FFF, true},  {0x1004000, false},
                 {0x1004FFF, false}, {0x1005000, true},  {0x7FFFFFFF, true}};
    ScopedCaptureLog log;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        auto* obj = new UObject(nullptr, c.id);
        EXPECT_EQ(obj->GetId(), c.id);
        EXPECT_EQ(UObject::IsObjectExistent(c.id), c.entered);
        // GetDestObj reports an unknown negative id as an assertion, so the negative sample is
        // checked through IsObjectExistent only.
        if (c.id >= 0)
        {
            EXPECT_EQ(UObject::GetDestObj(c.id), c.entered ? obj : nullptr);
        }
        delete obj;
        EXPECT_FALSE(UObject::IsObjectExistent(c.id));
    }
}

TEST_F(UObjectTest, GeneratedIdsAreFoundThroughTheIdRegistry)
{
    UID* reg = UID::GetInstance();
    const int id = reg->GetNewGlobalID();
    auto* obj = new UObject(nullptr, id);
    // Constructing an object with a generated id does not make it findable; this separate call
    // does. IsObjectExistent still says false, as it doesn't count registry entries, while
    // GetDestObj finds the object.
    reg->RegisterID(id, obj);
    EXPECT_FALSE(UObject::IsObjectExistent(id));
    EXPECT_EQ(UObject::GetDestObj(id), obj);
    delete obj; // releases the id in the registry
    EXPECT_FALSE(reg->Exist(id));
    EXPECT_EQ(UObject::GetDestObj(id), nullptr);

    const int unregistered = reg->GetNewGlobalID();
    auto* other = new UObject(nullptr, unregistered);
    // Without RegisterID the lookup fails even though an object with this id is alive.
    EXPECT_EQ(UObject::GetDestObj(unregistered), nullptr);
    delete other;
}

TEST_F(UObjectTest, NegativeUnknownIdIsReportedByGetDestObj)
{
    ScopedCaptureLog log;
    EXPECT_EQ(UObject::GetDestObj(-7), nullptr);
    EXPECT_EQ(log.AssertCount("0<=dest_id ||ISEXISTEDID(dest_id)"), 1);
    // An unknown id that isn't negative simply gives null, without a report, so the count stays at
    // one.
    EXPECT_EQ(UObject::GetDestObj(77), nullptr);
    EXPECT_EQ(log.AssertCount(), 1);
}

TEST_F(UObjectTest, ADuplicateIdKeepsTheFirstAndItsDestructionLeavesTheFirstAlone)
{
    ScopedCaptureLog log;
    auto* first = new UObject(nullptr, 0x1000100);
    auto* second = new UObject(nullptr, 0x1000100);
    // The second constructor finds the id held by another object and reports it. The object is
    // still built and has the id, but the map goes on pointing to the first.
    EXPECT_EQ(log.AssertCount("iter->second == obj"), 1);
    EXPECT_EQ(UObject::GetDestObj(0x1000100), first);

    // The destructor must drop a map entry only if it points to the object itself. Going by the id
    // alone would make the first object unreachable while it is still alive.
    delete second;
    EXPECT_TRUE(UObject::IsObjectExistent(0x1000100));
    EXPECT_EQ(UObject::GetDestObj(0x1000100), first);

    delete first;
    EXPECT_FALSE(UObject::IsObjectExistent(0x1000100));
}

TEST_F(UObjectTest, ResetIdMovesTheMapEntry)
{
    ScopedCaptureLog log;
    auto* obj = new UObject(nullptr, 100);
    // The old entry has to go along with the id; otherwise id 100 would still lead to this object,
    // and to freed memory once it is deleted.
    obj->ResetId(200);
    EXPECT_EQ(obj->GetId(), 200);
    EXPECT_FALSE(UObject::IsObjectExistent(100));
    EXPECT_EQ(UObject::GetDestObj(200), obj);

    // Resetting a duplicate's id does not take the holder's entry away.
    auto* dup = new UObject(nullptr, 200);
    dup->ResetId(300);
    EXPECT_EQ(UObject::GetDestObj(200), obj);
    EXPECT_EQ(UObject::GetDestObj(300), dup);
    delete dup;
    delete obj;
    EXPECT_FALSE(UObject::IsObjectExistent(200));
}

TEST_F(UObjectTest, ChildWithIdSearchesDirectChildrenFromTheFront)
{
    auto* p = new UObject(nullptr, 0);
    auto* a = new UObject(p, 7);
    auto* b = new UObject(p, 8);
    auto* b1 = new UObject(b, 9);
    EXPECT_EQ(p->ChildWithId(7), a);
    EXPECT_EQ(p->ChildWithId(8), b);
    // Id 9 belongs to a grandchild, which the search leaves out; asking its parent b finds it.
    EXPECT_EQ(p->ChildWithId(9), nullptr);
    EXPECT_EQ(b->ChildWithId(9), b1);
    EXPECT_EQ(a->ChildWithId(7), nullptr);
    // Shares id 7 with a. The search walks the children and compares their ids, so the nearer one
    // to the front wins, whichever of the two the id map holds.
    auto* a2 = new UObject(nullptr, 7);
    a->InsertBefore(a2); // in front of a, so it is found first
    EXPECT_EQ(p->ChildWithId(7), a2);
    delete p;
}

// --- visitors and defaults ---------------------------------------------------------

TEST_F(UObjectTest, AcceptVisitsAsAnObject)
{
    struct Counting : UObjectVisitor
    {
        std::vector<UObject*> seen;
        void VisitUObject(UObject* o) override { seen.push_back(o); }
    } v;
    UObject obj(nullptr, 0);
    obj.Accept(v);
    // Exactly one visit, with the object itself as the argument.
    EXPECT_EQ(v.seen, (std::vector<UObject*>{&obj}));
}

TEST_F(UObjectTest, DefaultEntryPoints)
{
    struct Recorder : UObject
    {
        bool asOwner = false;
        int syncCalls = 0;
        void HandleSyncMessage(UMessage* m) override
        {
            ++syncCalls;
            m->Result = 42;
        }
        MOUSE_DEAL_RESULT ProcessMouseMsg(UMessage*, bool owner) override
        {
            asOwner = owner;
            return MOUSE_TAKEN;
        }
        GESTURE_DEAL_RESULT ProcessGestureMsg(UMessage*) override { return GESTURE_TAKEN; }
    } r;
    // A bare UObject shows the defaults: messages are not taken, there is no logical parent and it
    // is not a graph object.
    UObject plain(nullptr, 0);
    UMessage m{};
    EXPECT_FALSE(plain.IsGraphObject());
    EXPECT_EQ(plain.GetLogicalparent(), nullptr);
    EXPECT_EQ(plain.DispatchMouseMsg(&m), MOUSE_NOT_TAKEN);
    EXPECT_EQ(plain.DispatchGestureMsg(&m), GESTURE_NOT_TAKEN);
    EXPECT_STREQ(plain.GetClassName(), "UObject");

    EXPECT_EQ(r.DispatchMouseMsg(&m), MOUSE_TAKEN);
    // The default DispatchMouseMsg calls ProcessMouseMsg with owner set to true, so an override
    // can tell that it is addressed as the owner.
    EXPECT_TRUE(r.asOwner);
    EXPECT_EQ(r.DispatchGestureMsg(&m), GESTURE_TAKEN);
    // Not overridden here, so the default passes the message on to HandleSyncMessage. It is the
    // same message object, which is why the 42 written there shows up in m.
    r.HandleSubscribedMessage(&m);
    EXPECT_EQ(r.syncCalls, 1);
    EXPECT_EQ(m.Result, 42);
}

TEST_F(UObjectTest, RequestsGoUpThroughObjectsOnlyAndStopAtABareTreeNode)
{
    // Answers a request with its own mark, or passes it up when it has none.
    struct Answering : UObject
    {
        // The base gets no parent and the link is made by AddChild, since the parent here may be a
        // bare UObjectData and not only a UObject.
        Answering(UObjectData* parent, long long mark) : UObject(nullptr, 0), m_Mark(mark)
        {
            if (parent != nullptr)
                parent->AddChild(this);
        }
        void HandleChildRequest(UChildMessage* request) override
        {
            // A mark of zero means that this object has no answer. It then calls the base handler,
            // which passes the request further up; without that call the request would end here
            // with Result unset.
            if (m_Mark != 0)
                request->Result = m_Mark;
            else
                UObject::HandleChildRequest(request);
        }
        long long Ask() { return RequestToParent(0x1002999, 0); }
        long long m_Mark;
    };
    Answering top(nullptr, 7);
    auto* middle = new Answering(&top, 0);
    auto* asker = new Answering(middle, 0);
    EXPECT_EQ(asker->Ask(), 7); // through an object that passes it on

    // A bare node between them takes no request, and passes none on.
    auto* bare = new UObjectData(&top);
    Answering below(bare, 0);
    // The object top could answer 7, but the request stops at the bare node and the result stays
    // 0.
    EXPECT_EQ(below.Ask(), 0);
    // Taken out of the tree before top is destroyed, because a parent deletes the nodes linked
    // below it and this one lives on the stack.
    below.RemoveFromParent();
}
