#pragma once

#include "UAtomicInt.h"
#include "ZufBaseExport.h"

#include <sys/single_threaded.h>

// Base of reference-counted shared bodies. A new body starts with count 0:
// the handle that keeps it takes the first reference, and the last
// RemoveReference deletes it through the virtual destructor. A body marked
// not shareable is copied by its handles instead of shared.
//
// While the process has a single thread, no other thread can reach a count,
// so it changes with a plain read and write instead of a locked instruction
// (the C library clears its single-thread flag before a second thread
// starts, and that start orders every earlier write before the new thread's
// reads). Copies of shared bodies then cost a few cycles instead of two
// full barriers; with more threads every change is atomic as before.
class ZUF_BASE_EXPORT URCObject
{
public:
    URCObject() = default;
    // A copied body is a new body: it has no references yet and may be shared.
    URCObject(const URCObject&) : m_RefCount(0), m_bShareAble(true) {}
    // The count and the flag belong to the body, not to its contents.
    URCObject& operator=(const URCObject&) { return *this; }
    virtual ~URCObject();

    void AddReference()
    {
        if (__libc_single_threaded)
            m_RefCount.RefAlone();
        else
            m_RefCount.Ref();
    }
    void RemoveReference()
    {
        if (!(__libc_single_threaded ? m_RefCount.DeRefAlone() : m_RefCount.DeRef()))
            delete this;
    }

    // The same for a caller that has seen __libc_single_threaded set.
    void AddReferenceAlone() { m_RefCount.RefAlone(); }
    void RemoveReferenceAlone()
    {
        if (!m_RefCount.DeRefAlone())
            delete this;
    }

    bool IsShared() const { return static_cast<int32_t>(m_RefCount) > 1; }
    bool IsShareAble() const { return m_bShareAble; }
    void MarkUnShareAble(bool shareable) { m_bShareAble = shareable; }

private:
    UAtomicInt m_RefCount{0};
    bool m_bShareAble = true;
};
