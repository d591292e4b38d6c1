#include "UThreadFunctionInfo.h"

#include "UScopedLocker.h"

UThreadFunctionInfo::UThreadFunctionInfo() : m_pFilePath(nullptr) {}

UThreadFunctionInfo::~UThreadFunctionInfo()
{
    UScopedLocker guard(&m_Lock);
    for (auto& entry : m_InfoMap)
        delete[] entry.second;
    m_InfoMap.clear();
    delete[] m_pFilePath;
    m_pFilePath = nullptr;
}

UThreadFunctionInfo* UThreadFunctionInfo::Instance()
{
    static UThreadFunctionInfo instance;
    return &instance;
}

void UThreadFunctionInfo::PutInfo(uint32_t /*thread_id*/, const char* /*function_text*/)
{
    // Recording is switched off in this system: the callers stay as they
    // are, and the registry keeps nothing.
}
