#include "UDBCompatExecutor.h"

#include "UDBCompatCode.h"
#include "UStrLogItem.h"
#include "USysLog.h"

UDBCompatExecutor::UDBCompatExecutor(UDBSession* p_session) : m_pSession(p_session) {}

UDBCompatExecutor::~UDBCompatExecutor() { ReleaseCompatCode(); }

void UDBCompatExecutor::AddCompatCode(UDBCompatCode* p_code) { m_vCodes.push_back(p_code); }

bool UDBCompatExecutor::Execute()
{
    if (m_pSession == nullptr)
        return false;
    const std::int32_t n_total = GetTotalNum();
    for (std::int32_t n_index = 0; n_index < n_total; ++n_index)
    {
        UDBCompatCode* p_code = m_vCodes[static_cast<std::size_t>(n_index)];
        if (p_code == nullptr || p_code->Execute(m_pSession))
            continue;
        USysLog::Instance()->Error("zuvavir.database",
                                   UStrLogItem("UDBCompatExecutor(%d/%d) execution failed!", n_index, n_total));
        return false;
    }
    return true;
}

std::int32_t UDBCompatExecutor::GetTotalNum() const { return static_cast<std::int32_t>(m_vCodes.size()); }

bool UDBCompatExecutor::IsEmpty() const { return m_vCodes.empty(); }

void UDBCompatExecutor::Reset() { ReleaseCompatCode(); }

void UDBCompatExecutor::ReleaseCompatCode()
{
    for (UDBCompatCode* p_code : m_vCodes)
        delete p_code;
    m_vCodes.clear();
}
