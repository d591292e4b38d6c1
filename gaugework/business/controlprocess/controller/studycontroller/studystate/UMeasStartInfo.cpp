/*
 * Keeps the named integer parameters of a start request.
 */
#include "UMeasStartInfo.h"

void UMeasStartInfo::AddParam(const std::string& str_name, int32_t n_value)
{
    m_mapParam.emplace(str_name, n_value);
}

bool UMeasStartInfo::GetParam(const std::string& str_name, int32_t& n_value) const
{
    const auto it = m_mapParam.find(str_name);
    if (it == m_mapParam.end())
    {
        // n_value stays untouched, so a caller's preset survives a missing name.
        return false;
    }
    n_value = it->second;
    return true;
}
