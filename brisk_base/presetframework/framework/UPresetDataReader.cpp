#include "UPresetDataReader.h"

#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UPersistObject.h"
#include "UQueryExpression.h"

#include <optional>

UPresetDataReader::UPresetDataReader(UPersistObject* p_prototype) : m_pPrototype(p_prototype) {}

UPresetDataReader::~UPresetDataReader()
{
    // Last row first: the allocator then hands the freed blocks out again
    // in the order the next read asks for them, which measured markedly
    // faster for that read. The rows were made one after another and are
    // mostly out of the cache by now, so the ones a few places ahead are
    // fetched while one is freed.
    constexpr std::size_t kAhead = 8;
    for (std::size_t n = m_Rows.size(); n-- > 0;)
    {
        if (n >= kAhead)
        {
            const char* p_ahead = reinterpret_cast<const char*>(m_Rows[n - kAhead]);
            for (int n_line = -1; n_line < 4; ++n_line)
                __builtin_prefetch(p_ahead + 64 * n_line, 1);
        }
        delete m_Rows[n];
    }
}

bool UPresetDataReader::Read(UDBSession* p_session, UQueryExpression* p_query)
{
    if (m_pPrototype == nullptr || p_session == nullptr)
    {
        Reset();
        return false;
    }
    UQueryExpression all(10);
    UQueryExpression* p_fetch = p_query != nullptr ? p_query : &all;
    bool b_read = false;
    // Once the query runs, its connection is held until the last row: the
    // engine then takes its own lock once for the whole read instead of at
    // every step and column. No other code may use the session meanwhile
    // anyway: it would take the rows' record set away from this loop.
    std::optional<UDBRecordSet::ConnectionHold> hold;
    // A null expression asks the session for the next row of the same
    // statement, so only the first fetch names the query.
    for (;;)
    {
        UPersistObject* p_row = m_pPrototype->Clone();
        if (p_row == nullptr)
            break;
        if (!p_session->Get(p_fetch, *p_row))
        {
            delete p_row;
            break;
        }
        m_Rows.push_back(p_row);
        if (!b_read && !p_row->GetNeedSaveSet() && p_session->GetRecordSet() != nullptr)
            hold.emplace(*p_session->GetRecordSet());
        b_read = true;
        p_fetch = nullptr;
    }
    Reset();
    return b_read;
}
