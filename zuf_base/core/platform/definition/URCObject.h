#pragma once

#include "UAtomicInt.h"
#include "ZufBaseExport.h"

// Base of reference-counted shared bodies. A new body starts with count 0:
// the handle that keeps it takes the first reference, and the last
// RemoveReference deletes it through the virtual destructor. A body marked
// not shareable is copied by its handles instead of shared.
class ZUF_BASE_EXPORT URCObject
{
public:
    URCObject() = default;
    // A copied body is a new body: it has no references yet and may be shared.
    URCObject(const URCObject&) : m_RefCount(0), m_bShareAble(true) {}
    // The count and the flag belong to the body, not to its contents.
    URCObject& operator=(const URCObject&) { return *this; }
    virtual ~URCObject();

    void AddReference() { m_RefCount.Ref(); }
    void RemoveReference()
    {
        if (!m_RefCount.DeRef())
            delete this;
    }

    bool IsShared() const { return static_cast<int32_t>(m_RefCount) > 1; }
    bool IsShareAble() const { return m_bShareAble; }
    void MarkUnShareAble(bool shareable) { m_bShareAble = shareable; }

private:
    UAtomicInt m_RefCount{0};
    bool m_bShareAble = true;
};
