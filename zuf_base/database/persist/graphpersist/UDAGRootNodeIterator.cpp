/*
 * Walks the graph's own root list by index, after making sure the roots are loaded. The private
 * class keeps the child-list lock from construction to destruction, and the public class forwards
 * to it.
 */
#include "UDAGRootNodeIterator.h"

#include "UException.h"
#include "UPersistDAG.h"
#include "UPersistDAGData.h"
#include "UPersistDAGPrivate.h"
#include "UReadWriteLock.h"

#include <cstddef>
#include <vector>

class UDAGRootNodeIteratorPrivate
{
public:
    explicit UDAGRootNodeIteratorPrivate(UPersistDAG* p_dag) : m_pDAG(p_dag), m_nIndex(0), m_bStarted(false)
    {
        if (m_pDAG == nullptr)
        {
            ZUF_ASSERT_MSG(m_pDAG, "root iterator without a graph");
            return;
        }
        ZUF_ASSERT_MSG(m_pDAG->GetAcessor(), "the graph has no accessor to read roots");
        // Loading comes before the read lock because a first load takes the same lock for writing,
        // which would conflict with a read hold already kept by this thread.
        m_pDAG->LoadChildren(nullptr);
        m_pDAG->GetChildListLock()->LockForRead();
    }

    ~UDAGRootNodeIteratorPrivate()
    {
        if (m_pDAG != nullptr)
            m_pDAG->GetChildListLock()->UnLock();
    }

    bool Next()
    {
        if (m_pDAG == nullptr)
            return false;
        // With two roots the index goes 0, 1, 2 and then stays at 2, where Next keeps returning
        // false.
        if (m_bStarted && m_nIndex < Roots().size())
            ++m_nIndex;
        m_bStarted = true;
        return m_nIndex < Roots().size();
    }

    UPersistDAGData* Current() const
    {
        if (m_pDAG == nullptr || m_nIndex >= Roots().size())
        {
            ZUF_ASSERT_MSG(m_pDAG && m_nIndex < Roots().size(), "root iterator past its end");
            return nullptr;
        }
        UPersistDAGData* p = Roots()[m_nIndex];
        ZUF_ASSERT_MSG(p, "null root");
        return p;
    }

private:
    // A reference to the live list, not a copy; AppendRoot and RemoveFromRootList need the write
    // lock, so indexes hold while the iterator lives.
    const std::vector<UPersistDAGData*>& Roots() const { return m_pDAG->m_pPrivate->m_rootList; }

    UPersistDAG* m_pDAG;
    size_t m_nIndex;
    bool m_bStarted;
};

UDAGRootNodeIterator::UDAGRootNodeIterator(UPersistDAG* p_dag) : m_pPrivate(new UDAGRootNodeIteratorPrivate(p_dag)) {}

UDAGRootNodeIterator::~UDAGRootNodeIterator() { delete m_pPrivate; }

bool UDAGRootNodeIterator::Next() { return m_pPrivate->Next(); }

UPersistDAGData* UDAGRootNodeIterator::Current() const { return m_pPrivate->Current(); }
