/*
 * Keeps copies of a table name, the column values and the condition, and turns them into a single
 * Update call on the session when executed.
 */
#include "UDBUpdateDataCode.h"

#include "UDBSession.h"
#include "UException.h"

UDBUpdateDataCode::UDBUpdateDataCode(const char* sz_table, const UDBValuePairContainer& values,
                                     const UQueryExpression& exp)
    : m_Values(values), m_Exp(exp)
{
    if (sz_table == nullptr)
    {
        ZUF_ASSERT(false);
        return;
    }
    m_strTable = sz_table;
}

UDBUpdateDataCode::~UDBUpdateDataCode() = default;

bool UDBUpdateDataCode::Execute(UDBSession* p_session)
{
    if (p_session == nullptr || m_strTable.empty())
        return false;
    std::int32_t n_count = 0;
    // Fetched in its own statement because it fills n_count; inside the Update call the order of
    // evaluating arguments would be unspecified.
    const UDBValuePair* p_pairs = m_Values.GetDBValuePair(n_count);
    return p_session->Update(m_strTable.c_str(), p_pairs, n_count, &m_Exp);
}
