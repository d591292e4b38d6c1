#include "UObjectData.h"
#include "UObjectDataOrder.h"

#include "UException.h"

#include <cstdint>
#include <new>
#include <vector>

namespace
{
// One node per child in the parent's ring. next runs towards the front and
// wraps from the frontmost node to the backmost; prev runs towards the back.
// A node whose object is null is dead: it stays in the ring while a walk
// stands on it (lockCount > 0) and is skipped by every navigation.
//
// record is the object's private record, kept beside it so that a walk can
// ask for the record of a sibling ahead without first loading the object
// (a dead node's may be gone: it is only ever prefetched, which never
// faults).
struct USiblingNode
{
    int32_t lockCount = 0;
    UObjectData* object = nullptr;
    USiblingNode* next = nullptr;
    USiblingNode* prev = nullptr;
    const void* record = nullptr;
};

void Unlink(USiblingNode* node)
{
    node->prev->next = node->next;
    node->next->prev = node->prev;
    delete node;
}

// Leaves a node a walk stood on; the last one to leave a dead node frees it.
void Release(USiblingNode* node)
{
    if (--node->lockCount == 0 && node->object == nullptr)
        Unlink(node);
}
} // namespace

class UObjectDataPrivate
{
public:
    explicit UObjectDataPrivate(UObjectData* owner) : mOwner(owner) {}
    virtual ~UObjectDataPrivate() = default;


    static UObjectDataPrivate* Of(const UObjectData* obj) { return obj->m_pPrivate; }
    static USiblingNode* NodeOf(const UObjectData* obj) { return obj->m_pPrivate->mSiblingList; }
    static UObjectData* ParentOf(const UObjectData* obj) { return obj->m_pTreeParent; }
    static UObjectData* LastOf(const UObjectData* obj) { return obj->m_pLastChild; }
    // Whether child may be linked below parent; reported when it may not.
    static bool CanBeLinked(UObjectData* parent, UObjectData* child);

    UObjectData* mOwner;
    USiblingNode* mSiblingList = nullptr; // this object's node in its parent's ring
};

UObjectData* NextInPaintingOrder(UObjectData* node)
{
    // LastChild, IsFirstSibling and Previous in one. The live node in front
    // of an object is the backmost one exactly when the object is the
    // frontmost.
    if (UObjectData* last = UObjectDataPrivate::LastOf(node))
        return last;
    UObjectData* cur = node;
    for (;;)
    {
        const UObjectDataPrivate* p = UObjectDataPrivate::Of(cur);
        UObjectData* parent = UObjectDataPrivate::ParentOf(cur);
        USiblingNode* sibling = p->mSiblingList;
        if (parent == nullptr || sibling == nullptr)
            return cur;
        USiblingNode* n = sibling->next;
        while (n->object == nullptr)
            n = n->next;
        if (n->object != UObjectDataPrivate::LastOf(parent))
        {
            // The walk goes on from this sibling, mostly to the one in front
            // of it: this one's record and the next one's object and record
            // are asked for now, while the caller looks at this one, and the
            // node after that, whose fields the next step reads.
            const USiblingNode* after = n->next;
            __builtin_prefetch(n->record);
            __builtin_prefetch(after->object);
            __builtin_prefetch(after->record);
            __builtin_prefetch(after->next);
            return n->object;
        }
        cur = parent;
    }
}

namespace
{
USiblingNode* LastNode(const UObjectData* parent)
{
    UObjectData* last = UObjectDataPrivate::LastOf(parent);
    return last ? UObjectDataPrivate::NodeOf(last) : nullptr;
}

// The frontmost live node: the child list always names a live child, so the
// search backwards from it ends at the latest on the last child itself.
USiblingNode* FrontmostLive(USiblingNode* last)
{
    USiblingNode* n = last->prev;
    while (n->object == nullptr)
        n = n->prev;
    return n;
}

void LinkAfter(USiblingNode* at, USiblingNode* node)
{
    node->prev = at;
    node->next = at->next;
    at->next->prev = node;
    at->next = node;
}

void LinkBefore(USiblingNode* at, USiblingNode* node)
{
    node->next = at;
    node->prev = at->prev;
    at->prev->next = node;
    at->prev = node;
}

USiblingNode* NewNode(UObjectData* child)
{
    USiblingNode* node = new (std::nothrow) USiblingNode;
    if (node == nullptr)
    {
        ZUF_ASSERT(node);
        return nullptr;
    }
    node->object = child;
    node->record = UObjectDataPrivate::Of(child);
    return node;
}
} // namespace

bool UObjectDataPrivate::CanBeLinked(UObjectData* parent, UObjectData* child)
{
    if (!(child && !child->Parent() && !NodeOf(child)))
    {
        ZUF_ASSERT(child && !child->Parent() && !child->m_pPrivate->mSiblingList);
        return false;
    }
    // A root linked below itself or below one of its descendants would close
    // a loop that deletes its objects twice.
    for (UObjectData* p = parent; p != nullptr; p = p->Parent())
    {
        if (p == child)
        {
            ZUF_ASSERT_MSG(p != child, "child != parent && child is no ancestor of parent");
            return false;
        }
    }
    return true;
}

UObjectData::UObjectData() : m_pPrivate(new UObjectDataPrivate(this))
{
}

UObjectData::UObjectData(UObjectData* parent) : m_pPrivate(new UObjectDataPrivate(this))
{
    if (parent)
        parent->AddChild(this);
}

UObjectData::~UObjectData()
{
    UObjectData::RemoveFromParent();

    // A framework object deletes its children before it gets here. Children
    // still linked (a bare tree node) are let go, so that none keeps a
    // pointer to a parent that no longer exists.
    if (USiblingNode* last = LastNode(this))
    {
        std::vector<USiblingNode*> ring;
        USiblingNode* n = last;
        do
        {
            ring.push_back(n);
            n = n->next;
        } while (n != last);
        m_pLastChild = nullptr;
        for (USiblingNode* node : ring)
        {
            if (UObjectData* child = node->object)
            {
                child->m_pTreeParent = nullptr;
                child->m_pPrivate->mSiblingList = nullptr;
                node->object = nullptr;
            }
            if (node->lockCount == 0)
                Unlink(node);
        }
    }
    delete m_pPrivate;
}

const char* UObjectData::GetClassName() const
{
    return "UObject";
}

void UObjectData::AddChild(UObjectData* child)
{
    if (!UObjectDataPrivate::CanBeLinked(this, child))
        return;
    USiblingNode* node = NewNode(child);
    if (node == nullptr)
        return;

    if (USiblingNode* last = LastNode(this))
    {
        LinkAfter(FrontmostLive(last), node);
    }
    else
    {
        node->next = node;
        node->prev = node;
        m_pLastChild = child;
    }
    child->m_pTreeParent = this;
    child->m_pPrivate->mSiblingList = node;
}

void UObjectData::RemoveFromParent()
{
    UObjectData* parent = m_pTreeParent;
    if (parent == nullptr)
        return;
    USiblingNode* node = m_pPrivate->mSiblingList;

    if (parent->m_pLastChild == this)
    {
        USiblingNode* n = node->next;
        while (n != node && n->object == nullptr)
            n = n->next;
        parent->m_pLastChild = (n == node) ? nullptr : n->object;
    }

    node->object = nullptr;
    m_pPrivate->mSiblingList = nullptr;
    m_pTreeParent = nullptr;
    if (node->lockCount == 0)
        Unlink(node);
}

void UObjectData::ResetParent(UObjectData* parent)
{
    if (m_pTreeParent)
        RemoveFromParent();
    if (parent)
        parent->AddChild(this);
}

void UObjectData::PopToTop()
{
    UObjectData* parent = m_pTreeParent;
    if (parent == nullptr)
        return;
    RemoveFromParent();
    parent->AddChild(this);
}

void UObjectData::PushToBottom()
{
    UObjectData* parent = m_pTreeParent;
    if (parent == nullptr)
        return;
    RemoveFromParent();
    parent->AddChild(this);
    if (m_pTreeParent == parent)
        parent->SetChildList(this);
}

void UObjectData::InsertBefore(UObjectData* other)
{
    if (!(m_pTreeParent && m_pPrivate->mSiblingList))
    {
        ZUF_ASSERT(Parent() && m_pPrivate->mSiblingList);
        return;
    }
    if (!UObjectDataPrivate::CanBeLinked(m_pTreeParent, other))
        return;
    USiblingNode* node = NewNode(other);
    if (node == nullptr)
        return;
    LinkAfter(m_pPrivate->mSiblingList, node);
    other->m_pTreeParent = m_pTreeParent;
    other->m_pPrivate->mSiblingList = node;
}

void UObjectData::InsertBeyond(UObjectData* other)
{
    if (!(m_pTreeParent && m_pPrivate->mSiblingList))
    {
        ZUF_ASSERT(Parent() && m_pPrivate->mSiblingList);
        return;
    }
    if (!UObjectDataPrivate::CanBeLinked(m_pTreeParent, other))
        return;
    USiblingNode* node = NewNode(other);
    if (node == nullptr)
        return;
    UObjectData* parent = m_pTreeParent;
    LinkBefore(m_pPrivate->mSiblingList, node);
    other->m_pTreeParent = parent;
    other->m_pPrivate->mSiblingList = node;
    if (parent->m_pLastChild == this)
        parent->m_pLastChild = other;
}

void UObjectData::SetChildList(UObjectData* last)
{
    m_pLastChild = last;
}

UObjectData* UObjectData::FirstChild() const
{
    USiblingNode* last = LastNode(this);
    return last ? FrontmostLive(last)->object : nullptr;
}

UObjectData* UObjectData::BottommostChild()
{
    return m_pLastChild ? m_pLastChild : this;
}

UObjectData* UObjectData::TopmostChild()
{
    UObjectData* obj = this;
    while (obj->HasChildren())
        obj = obj->FirstChild();
    return obj;
}

UObjectData* UObjectData::Next()
{
    USiblingNode* node = m_pPrivate->mSiblingList;
    if (m_pTreeParent == nullptr || node == nullptr)
        return this;
    USiblingNode* n = node->prev;
    while (n->object == nullptr)
        n = n->prev;
    return n->object;
}

UObjectData* UObjectData::Previous()
{
    USiblingNode* node = m_pPrivate->mSiblingList;
    if (m_pTreeParent == nullptr || node == nullptr)
        return this;
    USiblingNode* n = node->next;
    while (n->object == nullptr)
        n = n->next;
    return n->object;
}

bool UObjectData::IsFirstSibling() const
{
    UObjectData* parent = m_pTreeParent;
    return parent == nullptr || parent->FirstChild() == this;
}

bool UObjectData::IsLastSibling() const
{
    UObjectData* parent = m_pTreeParent;
    return parent == nullptr || parent->m_pLastChild == this;
}

bool UObjectData::IsSingleton() const
{
    return m_pTreeParent == nullptr || const_cast<UObjectData*>(this)->Next() == this;
}

namespace
{
// The safe walk. The start node stays locked for the whole walk, so the walk
// always finds its way back to it, whatever the callbacks unlink meanwhile;
// every other node is locked only while its callback runs.
template <bool Forward>
void Walk(UObjectData* parent, UObjectData::ForEachFn fn, void* data)
{
    USiblingNode* last = LastNode(parent);
    if (last == nullptr)
        return;
    USiblingNode* start = Forward ? last->prev : last;
    ++start->lockCount;

    USiblingNode* cur = start;
    for (;;)
    {
        USiblingNode* neighbour;
        if (cur->object != nullptr)
        {
            // The callback mostly looks at the child's object: asking for the
            // next one now overlaps its load with this call. A prefetch never
            // faults, whatever the callback does to that node meanwhile.
            const USiblingNode* ahead = Forward ? cur->prev : cur->next;
            __builtin_prefetch(ahead->object);
            __builtin_prefetch(Forward ? ahead->prev : ahead->next);
            ++cur->lockCount;
            fn(cur->object, data);
            neighbour = Forward ? cur->prev : cur->next;
            if (cur != start)
                Release(cur);
            else
                --cur->lockCount;
        }
        else
        {
            neighbour = Forward ? cur->prev : cur->next;
            if (cur->lockCount == 0)
                Unlink(cur);
        }
        if (UObjectDataPrivate::LastOf(parent) == nullptr || neighbour == start)
            break;
        cur = neighbour;
    }
    Release(start);
}
} // namespace

void UObjectData::ForEach(ForEachFn fn, void* data)
{
    Walk<true>(this, fn, data);
}

void UObjectData::AntiForEach(ForEachFn fn, void* data)
{
    Walk<false>(this, fn, data);
}

// --- searches and iterators ----------------------------------------------------

namespace
{
// The live children from the first towards the last, or the reverse; the
// walk stops at the first child fn accepts.
template <typename Fn, typename Obj>
UObjectData* Search(const UObjectData* parent, bool fromFirst, Fn fn, void* data)
{
    if (!parent->HasChildren())
        return nullptr;
    UObjectData* const first = parent->FirstChild();
    UObjectData* const last = parent->LastChild();
    UObjectData* const stop = fromFirst ? last : first;
    for (UObjectData* c = fromFirst ? first : last;; c = fromFirst ? c->Next() : c->Previous())
    {
        if (fn(static_cast<Obj>(c), data))
            return c;
        if (c == stop)
            return nullptr;
    }
}
} // namespace

UObjectData* UObjectData::FirstThat(ConstTestFn fn, void* data) const
{
    return Search<ConstTestFn, const UObjectData*>(this, true, fn, data);
}

UObjectData* UObjectData::LastThat(TestFn fn, void* data)
{
    return Search<TestFn, UObjectData*>(this, false, fn, data);
}

UObjectData* UObjectData::LastThat(ConstTestFn fn, void* data) const
{
    return Search<ConstTestFn, const UObjectData*>(this, false, fn, data);
}

UObjectData* UObjectData::FirstPrevSibling(TestFn fn, void* data)
{
    for (UObjectData* obj = this; obj->Parent() != nullptr; obj = obj->Parent())
    {
        for (UObjectData* s = obj->Parent()->FirstChild(); s != obj; s = s->Next())
        {
            if (fn(s, data))
                return s;
        }
    }
    return nullptr;
}

namespace
{
// The live node after n towards the last child (prev) or towards the first
// (next); the ring always holds the live node n stands beside.
template <bool TowardsLast>
USiblingNode* LiveAfter(USiblingNode* n)
{
    do
        n = TowardsLast ? n->prev : n->next;
    while (n->object == nullptr);
    return n;
}

constexpr int kScoutDistance = 4;

template <bool TowardsLast>
UObjectData* SiblingThat(UObjectData* self, UObjectData::TestFn fn, void* data)
{
    const UObjectDataPrivate* p = UObjectDataPrivate::Of(self);
    UObjectData* parent = UObjectDataPrivate::ParentOf(self);
    USiblingNode* n = p->mSiblingList;
    if (parent == nullptr || n == nullptr)
        return nullptr;
    // Towards the last child the walk ends on it; towards the first it ends
    // on the frontmost, after which the ring wraps to the last child.
    UObjectData* const last = UObjectDataPrivate::LastOf(parent);
    if (TowardsLast && self == last)
        return nullptr;
    n = LiveAfter<TowardsLast>(n);
    if (!TowardsLast && n->object == last)
        return nullptr;
    // A scout runs a few nodes ahead, asking for their objects: a test
    // takes less time than a load, so one sibling ahead is not enough. It
    // may pass dead nodes and the end of the walk; a prefetch never faults.
    const USiblingNode* scout = n;
    for (int i = 0; i < kScoutDistance; ++i)
        scout = TowardsLast ? scout->prev : scout->next;
    for (;;)
    {
        UObjectData* object = n->object;
        if (TowardsLast && object == last)
            return fn(object, data) ? object : nullptr;
        USiblingNode* ahead = LiveAfter<TowardsLast>(n);
        if (!TowardsLast && ahead->object == last)
            return fn(object, data) ? object : nullptr;
        __builtin_prefetch(scout->object);
        scout = TowardsLast ? scout->prev : scout->next;
        __builtin_prefetch(scout);
        if (fn(object, data))
            return object;
        n = ahead;
    }
}
} // namespace

UObjectData* UObjectData::FirstThat(TestFn fn, void* data)
{
    // The first child, then the siblings after it in one search of the ring
    // read in place: the mouse walk starts one at every object it enters.
    UObjectData* const first = FirstChild();
    if (first == nullptr)
        return nullptr;
    return fn(first, data) ? first : SiblingThat<true>(first, fn, data);
}

UObjectData* UObjectData::NextThat(TestFn fn, void* data)
{
    return SiblingThat<true>(this, fn, data);
}

UObjectData* UObjectData::PreviousThat(TestFn fn, void* data)
{
    return SiblingThat<false>(this, fn, data);
}

ZOrder_Iterator UObjectData::Begin()
{
    return ZOrder_Iterator(this);
}

ZOrder_Iterator UObjectData::End()
{
    ZOrder_Iterator it(TopmostChild());
    return ++it;
}

ZOrder_Reverse_Iterator UObjectData::RBegin()
{
    return ZOrder_Reverse_Iterator(TopmostChild());
}

ZOrder_Reverse_Iterator UObjectData::REnd()
{
    ZOrder_Reverse_Iterator it(this);
    return ++it;
}

Level_Iterator UObjectData::LBegin()
{
    // Without children the walk starts where it ends.
    return Level_Iterator(BottommostChild(), this);
}

Level_Iterator UObjectData::LEnd()
{
    return Level_Iterator(this, this);
}

Level_Reverse_Iterator UObjectData::RLBegin()
{
    return Level_Reverse_Iterator(HasChildren() ? FirstChild() : this);
}

Level_Reverse_Iterator UObjectData::RLEnd()
{
    return Level_Reverse_Iterator(this);
}
