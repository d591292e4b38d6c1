#include "UDisplayShareMemroyMngPrivate.h"

#include "UDisplayShareMemroyMng.h"
#include "UNameMutex.h"
#include "UOwnerOnlySemaphore.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr const char* kShareMemLogger = "zuvavir.zuf.gui";

void ShareMemLogError(const char* what, const char* name)
{
    USysLog::Instance()->Error(kShareMemLogger, UStrLogItem("UDisplayShareMemroyMng: %s %s", what, name));
}
} // namespace

UDisplayShareMemroyMngPrivate::UDisplayShareMemroyMngPrivate(UDisplayShareMemroyMng* owner) : m_owner(owner)
{
}

UDisplayShareMemroyMngPrivate::~UDisplayShareMemroyMngPrivate()
{
    Disconnect();
}

void UDisplayShareMemroyMngPrivate::Connect()
{
    if (m_initialised)
        return;

    // The lock and the semaphore are taken only when this user alone owns
    // them, as the mapping is: another account that made them first could
    // otherwise hold the lock for ever or take the signals.
    m_mutex = new UNameMutex(UDisplayShareMemroyMng::kMutexName);
    if (m_mutex->IsRefused())
        ShareMemLogError("refuses a lock it does not own alone:", UDisplayShareMemroyMng::kMutexName);

    m_sema = new UDisplayShareSema;
    std::snprintf(m_sema->name, sizeof(m_sema->name), "%s", UDisplayShareMemroyMng::kSemaName);
    UOwnerOnlySemaphore::Result opened = UOwnerOnlySemaphore::kFailed;
    m_sema->handle = UOwnerOnlySemaphore::Open(m_sema->name, 0, &opened);
    if (opened == UOwnerOnlySemaphore::kNotOwned)
        ShareMemLogError("refuses a semaphore it does not own alone:", UDisplayShareMemroyMng::kSemaName);

    constexpr size_t size = sizeof(UDisplayShareBlock);
    const int fd = shm_open(UDisplayShareMemroyMng::kMappingName, O_RDWR | O_CREAT, 0600);
    if (fd < 0)
    {
        ShareMemLogError("cannot open the mapping", UDisplayShareMemroyMng::kMappingName);
        m_initialised = true;
        return;
    }
    struct stat st = {};
    bool usable = fstat(fd, &st) == 0;
    // Another user's block, or one any other user may write, is not ours to
    // display from.
    if (usable && (st.st_uid != geteuid() || (st.st_mode & 077) != 0))
    {
        ShareMemLogError("refuses a mapping it does not own alone:", UDisplayShareMemroyMng::kMappingName);
        usable = false;
    }
    // A new block has no size yet; a shorter one is not the layout
    // both sides agree on, and mapping past its end would fault.
    if (usable && st.st_size == 0)
        usable = ftruncate(fd, static_cast<off_t>(size)) == 0;
    else if (usable && static_cast<size_t>(st.st_size) < size)
    {
        ShareMemLogError("refuses a mapping of the wrong size:", UDisplayShareMemroyMng::kMappingName);
        usable = false;
    }
    if (usable)
    {
        void* view = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (view == MAP_FAILED)
            ShareMemLogError("cannot map", UDisplayShareMemroyMng::kMappingName);
        else
        {
            m_view = static_cast<UDisplayShareBlock*>(view);
            std::memset(m_view, 0, size);
        }
    }
    if (m_view != nullptr)
        m_mapping = fd;
    else
        close(fd);
    m_initialised = true;
}

void UDisplayShareMemroyMngPrivate::Disconnect()
{
    if (m_view != nullptr)
    {
        munmap(m_view, sizeof(UDisplayShareBlock));
        m_view = nullptr;
    }
    if (m_mapping >= 0)
    {
        close(m_mapping);
        m_mapping = -1;
    }
    delete m_mutex;
    m_mutex = nullptr;
    if (m_sema != nullptr)
    {
        if (m_sema->handle != SEM_FAILED)
            UOwnerOnlySemaphore::Close(m_sema->handle);
        delete m_sema;
        m_sema = nullptr;
    }
}
