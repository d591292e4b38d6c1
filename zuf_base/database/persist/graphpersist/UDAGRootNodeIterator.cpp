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
            UException::Assert("m_pDAG", "root iterator without a graph", __FILE__, __LINE__);
            return;
        }
        if (m_pDAG->GetAcessor() == nullptr)
            UException::Assert("m_pDAG->GetAcessor()", "the graph has no accessor to read roots", __FILE__, __LINE__);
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
        if (m_bStarted && m_nIndex < Roots().size())
            ++m_nIndex;
        m_bStarted = true;
        return m_nIndex < Roots().size();
    }

    UPersistDAGData* Current() const
    {
        if (m_pDAG == nullptr || m_nIndex >= Roots().size())
        {
            UException::Assert("m_iter != m_end", "root iterator past its end", __FILE__, __LINE__);
            return nullptr;
        }
        UPersistDAGData* p = Roots()[m_nIndex];
        if (p == nullptr)
            UException::Assert("*m_iter", "null root", __FILE__, __LINE__);
        return p;
    }

private:
    const std::vector<UPersistDAGData*>& Roots() const { return m_pDAG->m_pPrivate->m_rootList; }

    UPersistDAG* m_pDAG;
    size_t m_nIndex;
    bool m_bStarted;
};

UDAGRootNodeIterator::UDAGRootNodeIterator(UPersistDAG* p_dag) : m_pPrivate(new UDAGRootNodeIteratorPrivate(p_dag)) {}

UDAGRootNodeIterator::~UDAGRootNodeIterator() { delete m_pPrivate; }

bool UDAGRootNodeIterator::Next() { return m_pPrivate->Next(); }

UPersistDAGData* UDAGRootNodeIterator::Current() const { return m_pPrivate->Current(); }
