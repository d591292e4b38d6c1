#pragma once

#include "Level_Iterator.h"
#include "Level_Reverse_Iterator.h"
#include "UMail.h"
#include "ZOrder_Iterator.h"
#include "ZOrder_Reverse_Iterator.h"
#include "ZufBaseExport.h"

#include <cstdint>

class UObjectDataPrivate;

// The object tree. A parent owns an ordered ring of its children; the order
// is the z-order. "First" is the frontmost child (painted last, first to get
// input), "last" the backmost; a new child becomes the first.
//
// Each child sits on a sibling node of its parent's ring. A walk over the
// children locks the nodes it stands on, so a callback may remove or delete
// any child (itself, others, all of them): removal only marks the node dead,
// and the last walk to leave a dead node frees it.
//
// Main task only; nothing here is locked.
class ZUF_BASE_EXPORT UObjectData : public UMail
{
public:
    using ForEachFn = void (*)(UObjectData* child, void* data);
    using TestFn = bool (*)(UObjectData* obj, void* data);
    using ConstTestFn = bool (*)(const UObjectData* obj, void* data);

    UObjectData();
    explicit UObjectData(UObjectData* parent);
    ~UObjectData() override;

    UObjectData(const UObjectData&) = delete;
    UObjectData& operator=(const UObjectData&) = delete;

    virtual void PopToTop();
    virtual void InsertBefore(UObjectData* other);
    virtual void InsertBeyond(UObjectData* other);
    virtual void ResetParent(UObjectData* parent);
    virtual const char* GetClassName() const;
    virtual void PushToBottom();
    virtual void RemoveFromParent();

    // Links a parentless child in as the first child.
    void AddChild(UObjectData* child);

    UObjectData* Parent() const { return m_pTreeParent; }
    UObjectData* GetChildList() const { return m_pLastChild; } // the last (backmost) child
    UObjectData* LastChild() const { return GetChildList(); }
    void SetChildList(UObjectData* last);
    bool HasChildren() const { return m_pLastChild != nullptr; }

    UObjectData* FirstChild() const;
    UObjectData* BottommostChild();
    UObjectData* TopmostChild();
    UObjectData* Next();
    UObjectData* Previous();
    bool IsFirstSibling() const;
    bool IsLastSibling() const;
    bool IsSingleton() const;

    // Calls fn for every live child, first to last (ForEach) or last to first
    // (AntiForEach); safe against the callback removing or deleting children.
    void ForEach(ForEachFn fn, void* data);
    void AntiForEach(ForEachFn fn, void* data);

    // The searches and iterators below lock no node: the tree must not change
    // while they run.

    // The first child, searched from the first towards the last (FirstThat)
    // or from the last towards the first (LastThat), for which fn is true;
    // null when none is.
    UObjectData* FirstThat(TestFn fn, void* data);
    UObjectData* FirstThat(ConstTestFn fn, void* data) const;
    UObjectData* LastThat(TestFn fn, void* data);
    UObjectData* LastThat(ConstTestFn fn, void* data) const;
    // Asks fn about every sibling in front of this object, from the first
    // child down, then about those in front of the parent, and so on up to
    // the root; the first sibling for which it is true, null when none is.
    UObjectData* FirstPrevSibling(TestFn fn, void* data);
    // The nearest sibling after this object in the order of Next() (towards
    // the last child, which is the end) for which fn is true (NextThat), or
    // in the order of Previous() (towards the first child) (PreviousThat);
    // null when none is up to the end, or when the object has no parent.
    // One call reads the parent's ring in place and asks for the coming
    // siblings ahead, where a step through Next() takes several dependent
    // loads: the walks of clipping and hiding pass most of a long list.
    UObjectData* NextThat(TestFn fn, void* data);
    UObjectData* PreviousThat(TestFn fn, void* data);

    // This object and its subtree in painting order. The position after the
    // walk from the root of the whole tree is the root itself: that walk is
    // empty.
    ZOrder_Iterator Begin();
    ZOrder_Iterator End();
    // The reverse of that order: the order in which input is offered.
    ZOrder_Reverse_Iterator RBegin();
    ZOrder_Reverse_Iterator REnd();
    // The direct children from the last to the first.
    Level_Iterator LBegin();
    Level_Iterator LEnd();
    // The direct children from the first to the last.
    Level_Reverse_Iterator RLBegin();
    Level_Reverse_Iterator RLEnd();

    // Whether this node is a framework object (a UObject), and whether a
    // graphic one, at this moment: each answers as a cast to UObject or a
    // call of UObject::IsGraphObject would, without searching the class
    // hierarchy or making a virtual call. Kept in the node itself, as the
    // mouse walk asks it of every child it passes and every request up the
    // tree asks it at each step.
    bool IsFrameworkNode() const { return (m_nNodeKind & kFrameworkKind) != 0; }
    bool IsGraphNode() const { return (m_nNodeKind & kGraphKind) != 0; }

protected:
    static constexpr uint8_t kFrameworkKind = 1;
    static constexpr uint8_t kGraphKind = 2;
    // Set by the constructor of the class that makes the node that kind,
    // cleared at the end of its destructor.
    void SetNodeKind(uint8_t kind, bool is)
    {
        m_nNodeKind = static_cast<uint8_t>(is ? (m_nNodeKind | kind) : (m_nNodeKind & ~kind));
    }

private:
    friend class UObjectDataPrivate;
    UObjectDataPrivate* m_pPrivate;
    // In the node itself, read inline: every request up the tree and every
    // climb to the screen takes the parent at each step, and every walk
    // into an object asks for its children.
    UObjectData* m_pTreeParent = nullptr;
    UObjectData* m_pLastChild = nullptr; // the last (backmost) child
    uint8_t m_nNodeKind = 0;
};
