#pragma once

#include "UMail.h"
#include "ZufBaseExport.h"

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

    UObjectData* Parent() const;
    UObjectData* GetChildList() const; // the last (backmost) child
    UObjectData* LastChild() const { return GetChildList(); }
    void SetChildList(UObjectData* last);
    bool HasChildren() const;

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

private:
    friend class UObjectDataPrivate;
    UObjectDataPrivate* m_pPrivate;
};
