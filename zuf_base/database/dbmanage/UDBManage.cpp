#include "UDBManage.h"

#include "UDBEventNotify.h"

std::atomic<int32_t> UDBManagePrivate::s_nStmtUniqueID{0};

UDBManagePrivate::~UDBManagePrivate()
{
    delete m_pEventNotify;
    m_pEventNotify = nullptr;
}

UDBManage::UDBManage(UDBEventNotify* notify) : m_pPrivate(new UDBManagePrivate)
{
    m_pPrivate->m_pEventNotify = notify != nullptr ? notify : new UDBEventNotify;
}

UDBManage::~UDBManage()
{
    delete m_pPrivate;
    m_pPrivate = nullptr;
}

int32_t UDBManage::ErrorCode() const { return m_pPrivate->m_pEventNotify->ErrorCode(); }

const char* UDBManage::ErrorMessage() const { return m_pPrivate->m_pEventNotify->ErrorMessage(); }

const char* UDBManage::GetDBFilePath() const { return m_pPrivate->m_szDBFilePath; }

int32_t UDBManage::GetStatementUniqueID() { return UDBManagePrivate::s_nStmtUniqueID.fetch_add(1); }

void UDBManage::SetAutoFinalize(bool autoFinalize) { m_pPrivate->m_bAutoFinalize = autoFinalize; }
