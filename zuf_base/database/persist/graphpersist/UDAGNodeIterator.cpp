/*
 * Steps through a sorted copy of the graph's node cache, made once in the constructor. The public
 * class only forwards to the private one, which takes the node-list lock on construction and gives
 * it back on destruction. The filter runs in Next alone, so Current may be asked only after Next
 * has returned true.
 */
#include "UDAGNodeIterator.h"

#include "UException.h"
#include "UPersistDAG.h"
#include "UPersistDAGData.h"
#include "UPersistDAGPrivate.h"
#include "UReadWriteLock.h"

#include <algorithm>
#include <utility>
#include <vector>

class UDAGNodeIteratorPrivate
{
public:
    using Entry = std::pair<int32_t, UPersistDAGData*>;

    UDAGNodeIteratorPrivate(UPersistDAG* p_dag, UDAGNodeIterator::Filter filter)
        : m_pDAG(p_dag), m_filter(filter), m_bStarted(false)
    {
        if (m_pDAG == nullptr)
        {
            ZUF_ASSERT_MSG(m_pDAG, "node iterator without a graph");
            return;
        }
        m_pDAG->GetNodeListLock()->LockForRead();
        // The cache is a hash; the walk goes by ascending id over a sorted
        // copy, taken under the lock the iterator holds for its life.
        const UDAGNodeIndex& cache = m_pDAG->m_pPrivate->m_nodeCache;
        m_entries.reserve(cache.Size());
        cache.ForEach([this](int32_t n_id, UPersistDAGData* p_node) { m_entries.emplace_back(n_id, p_node); });
        std::sort(m_entries.begin(), m_entries.end(),
                  [](const Entry& a, const Entry& b) { return a.first < b.first; });
        // Set after the sort, and the vector is not changed again, so both iterators stay valid.
        m_iter = m_entries.begin();
        m_end = m_entries.end();
    }

    ~UDAGNodeIteratorPrivate()
    {
        // Without a graph the constructor took no lock, so there is none to release.
        if (m_pDAG != nullptr)
            m_pDAG->GetNodeListLock()->UnLock();
    }

    bool Next()
    {
        if (m_pDAG == nullptr)
            return false;
        // With ids 3, 5, 9 and a filter that refuses 3, the first call lands on 5, the second on
        // 9, and the third reaches the end and returns false, as do later calls.
        if (m_bStarted && m_iter != m_end)
            ++m_iter;
        m_bStarted = true;
        while (m_iter != m_end && m_filter != nullptr && !m_filter(m_iter->second))
            ++m_iter;
        return m_iter != m_end;
    }

    UPersistDAGData* Current() const
    {
        if (m_pDAG == nullptr || m_iter == m_end)
        {
            ZUF_ASSERT_MSG(m_iter != m_end, "node iterator past its end");
            return nullptr;
        }
        ZUF_ASSERT_MSG(m_iter->second, "null node in the cache");
        return m_iter->second;
    }

private:
    UPersistDAG* m_pDAG;
    UDAGNodeIterator::Filter m_filter;
    bool m_bStarted;
    std::vector<Entry> m_entries;
    std::vector<Entry>::const_iterator m_iter;
    std::vector<Entry>::const_iterator m_end;
};

UDAGNodeIterator::UDAGNodeIterator(UPersistDAG* p_dag, Filter filter)
    : m_pPrivate(new UDAGNodeIteratorPrivate(p_dag, filter))
{
}

UDAGNodeIterator::~UDAGNodeIterator() { delete m_pPrivate; }

bool UDAGNodeIterator::Next() { return m_pPrivate->Next(); }

UPersistDAGData* UDAGNodeIterator::Current() const { return m_pPrivate->Current(); }
