/*
 * Forwards error queries to the manager's notifier and holds back the removal of files until the
 * deletes that orphaned them are committed. Paths queue up in the private data; a settle leaves
 * them there while a transaction is open, otherwise it takes the whole queue and deletes the
 * files. A rollback has to empty the queue before the next settle, or files of restored rows would
 * be removed.
 */
#include "UDBManage.h"

#include "UDBEventNotify.h"
#include "UFsObj.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <utility>

std::atomic<int32_t> UDBManagePrivate::s_nStmtUniqueID{0};

UDBManagePrivate::~UDBManagePrivate()
{
    delete m_pEventNotify;
    m_pEventNotify = nullptr;
}

UDBManage::UDBManage(UDBEventNotify* notify) : m_pPrivate(new UDBManagePrivate)
{
    // Given null, the manager makes its own notifier, so the error getters can use the pointer
    // unchecked; the private data deletes it either way.
    m_pPrivate->m_pEventNotify = notify != nullptr ? notify : new UDBEventNotify;
}

UDBManage::~UDBManage()
{
    delete m_pPrivate;
    m_pPrivate = nullptr;
}

int32_t UDBManage::ErrorCode() const { return m_pPrivate->m_pEventNotify->ErrorCode(); }

const char* UDBManage::ErrorMessage() const { return m_pPrivate->m_pEventNotify->ErrorMessage(); }

const char* UDBManage::FirstErrorWords() const { return m_pPrivate->m_pEventNotify->FirstErrorWords(); }

int32_t UDBManage::FirstErrorCode() const { return m_pPrivate->m_pEventNotify->FirstErrorCode(); }

int UDBManage::FirstSystemErrno() const { return m_pPrivate->m_pEventNotify->FirstSystemErrno(); }

void UDBManage::ForgetFirstError() { m_pPrivate->m_pEventNotify->ForgetFirstError(); }

const char* UDBManage::GetDBFilePath() const { return m_pPrivate->m_szDBFilePath; }

// fetch_add answers the value before the addition: the first caller gets 0, the next 1.
int32_t UDBManage::GetStatementUniqueID() { return UDBManagePrivate::s_nStmtUniqueID.fetch_add(1); }

void UDBManage::SetAutoFinalize(bool autoFinalize) { m_pPrivate->m_bAutoFinalize = autoFinalize; }

void UDBManage::DeleteFilesAfterCommit(const std::vector<std::string>& files)
{
    std::vector<std::string>& pending = m_pPrivate->m_vFilesAfterCommit;
    pending.insert(pending.end(), files.begin(), files.end());
    SettleFilesAfterCommit();
}

void UDBManage::SettleFilesAfterCommit()
{
    if (m_pPrivate->m_vFilesAfterCommit.empty() || IsDBInTransaction())
        return;
    // Taken out first: a file that cannot be removed is not tried again at
    // the next commit, which would be no better placed to remove it.
    const std::vector<std::string> files = std::exchange(m_pPrivate->m_vFilesAfterCommit, {});
    UFsObj fs;
    for (const std::string& path : files)
    {
        if (!fs.DeleteFile(path.c_str()))
            USysLog::Instance()->Error("zuvavir.database",
                                       UStrLogItem("UDBManage, linked file not deleted(%s)", path.c_str()));
    }
}

void UDBManage::ForgetFilesAfterCommit()
{
    m_pPrivate->m_vFilesAfterCommit.clear();
}
