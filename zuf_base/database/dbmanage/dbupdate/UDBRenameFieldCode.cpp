/*
 * Turns two parallel lists of column names into the pointer arrays that the session's
 * AlterTableColumnName takes, and returns its result.
 */
#include "UDBRenameFieldCode.h"

#include "UDBSession.h"

UDBRenameFieldCode::UDBRenameFieldCode(const char* sz_table, const std::vector<std::string>& vec_old,
                                       const std::vector<std::string>& vec_new)
    : m_strTable(sz_table != nullptr ? sz_table : ""), m_vOld(vec_old), m_vNew(vec_new)
{
}

UDBRenameFieldCode::~UDBRenameFieldCode() = default;

bool UDBRenameFieldCode::Execute(UDBSession* p_session)
{
    // One count is passed for both arrays, so lists of unequal length are refused: three old names
    // with two new ones would leave the third without a partner.
    if (p_session == nullptr || m_strTable.empty() || m_vOld.empty() || m_vOld.size() != m_vNew.size())
        return false;
    std::vector<const char*> old_names, new_names;
    for (std::size_t i = 0; i < m_vOld.size(); ++i)
    {
        // The pointers borrow from the member strings, which stay unchanged during the call.
        old_names.push_back(m_vOld[i].c_str());
        new_names.push_back(m_vNew[i].c_str());
    }
    return p_session->AlterTableColumnName(m_strTable.c_str(), old_names.data(), new_names.data(),
                                           static_cast<std::int32_t>(old_names.size()));
}
