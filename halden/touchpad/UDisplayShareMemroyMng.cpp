/*
 * Carries pixels, flags and a dirty rectangle between processes through one mapped block, with a
 * named lock and a semaphore beside it. The single instance connects in its constructor, and what
 * could not be opened stays absent, so the methods test for the view, lock or semaphore before
 * they use it. The buffer methods do not take the lock themselves; bracketing them with Lock and
 * Unlock is left to the caller. ReleaseSema gives the signal that WaitSema waits for. The SetCoord
 * and capture rectangles live in this process alone.
 */
#include "UDisplayShareMemroyMng.h"

#include "UDisplayShareMemroyMngPrivate.h"
#include "UNameMutex.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace
{
constexpr const char* kDisplayShareLogger = "zuvavir.zuf.gui";

void DisplayShareReportOnce(bool& reported, const char* what)
{
    // The flag lives with the connection, and WaitSema and ReleaseSema share one, so a missing
    // semaphore gives one log line however often either is called.
    if (reported)
        return;
    reported = true;
    USysLog::Instance()->Error(kDisplayShareLogger, UStrLogItem("UDisplayShareMemroyMng: %s", what));
}

bool DisplayShareSemaOpen(const UDisplayShareSema* sema)
{
    return sema != nullptr && sema->handle != SEM_FAILED;
}
} // namespace

UDisplayShareMemroyMng* UDisplayShareMemroyMng::Instance()
{
    static UDisplayShareMemroyMng instance;
    return &instance;
}

UDisplayShareMemroyMng::UDisplayShareMemroyMng() : m_d(new UDisplayShareMemroyMngPrivate(this))
{
    m_d->Connect();
}

UDisplayShareMemroyMng::~UDisplayShareMemroyMng()
{
    delete m_d;
}

UDisplayShareMemroyMng& UDisplayShareMemroyMng::operator=(const UDisplayShareMemroyMng& other)
{
    // There is one instance; assigning it to itself keeps its connection.
    if (this != &other)
        m_d = other.m_d;
    return *this;
}

bool UDisplayShareMemroyMng::Lock()
{
    if (m_d->m_mutex == nullptr || !m_d->m_mutex->IsOpen())
    {
        DisplayShareReportOnce(m_d->m_reportedNoMutex, "no lock \"ImgVisitMutex\"; the buffer is not locked");
        return false;
    }
    m_d->m_mutex->Lock();
    return true;
}

void UDisplayShareMemroyMng::Unlock()
{
    if (m_d->m_mutex != nullptr)
        m_d->m_mutex->Unlock();
}

void UDisplayShareMemroyMng::WaitSema()
{
    if (!DisplayShareSemaOpen(m_d->m_sema))
    {
        DisplayShareReportOnce(m_d->m_reportedNoSema, "no semaphore \"ImgVisitSema\"; no signal can arrive");
        return;
    }
    // A signal handler that interrupts the wait sets EINTR, and the wait starts again; another
    // error ends it without a signal taken.
    while (sem_wait(m_d->m_sema->handle) != 0 && errno == EINTR)
    {
    }
}

void UDisplayShareMemroyMng::ReleaseSema()
{
    if (!DisplayShareSemaOpen(m_d->m_sema))
    {
        DisplayShareReportOnce(m_d->m_reportedNoSema, "no semaphore \"ImgVisitSema\"; no signal can arrive");
        return;
    }
    // Take every pending signal, then give one: one signal pending at most.
    while (sem_trywait(m_d->m_sema->handle) == 0)
    {
    }
    sem_post(m_d->m_sema->handle);
}

int* UDisplayShareMemroyMng::GetMemroy(int index)
{
    if (index != 0 || m_d->m_view == nullptr)
        return nullptr;
    return m_d->m_view->pixels;
}

void UDisplayShareMemroyMng::CopyImageOnShareBuf(const int* pixels, RECT* rect)
{
    UDisplayShareBlock* view = m_d->m_view;
    if (view == nullptr || pixels == nullptr || rect == nullptr)
        return;
    // The subtraction is done in 64 bits, as a right edge far above a negative left would overflow
    // 32.
    const int64_t width = static_cast<int64_t>(rect->right) - rect->left;
    const int64_t height = static_cast<int64_t>(rect->bottom) - rect->top;
    // Two negative sides would multiply to a count of pixels that were
    // never given.
    if (width < 0 || height < 0)
        return;
    // A picture larger than the buffer is cut to the whole rows that fit,
    // and the published rectangle says so: a reader must never take rows
    // that were not written for it.
    constexpr uint64_t capacity = sizeof(view->pixels) / sizeof(int32_t);
    // For 1920 by 1200 pixels, 2,304,000 exceed the capacity of 2,073,600, so rows becomes
    // 2,073,600 / 1920 = 1080 and the published bottom is top + 1080. A width of 0 skips the
    // division.
    uint64_t rows = static_cast<uint64_t>(height);
    if (width > 0 && static_cast<uint64_t>(width) * rows > capacity)
        rows = capacity / static_cast<uint64_t>(width);
    const uint64_t bytes = static_cast<uint64_t>(width) * rows * sizeof(int32_t);
    // memmove allows a source inside the shared buffer itself, such as the pointer from GetMemroy.
    std::memmove(view->pixels, pixels, static_cast<size_t>(bytes));
    RECT published = *rect;
    published.bottom = static_cast<decltype(published.bottom)>(published.top + static_cast<int64_t>(rows));
    view->dirtyRect = published;
}

void UDisplayShareMemroyMng::ClearBuf()
{
    UDisplayShareBlock* view = m_d->m_view;
    if (view == nullptr)
        return;
    std::memset(view->pixels, 0, sizeof(view->pixels));
    // m_coord is all zeros until SetCoord is called, so a clear before that publishes an empty
    // rectangle.
    view->dirtyRect = m_d->m_coord;
    view->dirty = 0;
    view->canUse = 0;
}

long UDisplayShareMemroyMng::GetDirty(int /*index*/)
{
    return m_d->m_view != nullptr ? m_d->m_view->dirty : 0;
}

void UDisplayShareMemroyMng::SetDirty(long dirty)
{
    if (m_d->m_view != nullptr)
        m_d->m_view->dirty = static_cast<int32_t>(dirty);
}

RECT UDisplayShareMemroyMng::GetDirtyRect(int index)
{
    if (index != 0 || m_d->m_view == nullptr)
        return RECT{0, 0, 0, 0};
    return m_d->m_view->dirtyRect;
}

bool UDisplayShareMemroyMng::GetCanUse()
{
    return m_d->m_view != nullptr && m_d->m_view->canUse != 0;
}

void UDisplayShareMemroyMng::SetCanUse(bool canUse)
{
    if (m_d->m_view != nullptr)
        m_d->m_view->canUse = canUse ? 1 : 0;
}

void UDisplayShareMemroyMng::SetCoord(int left, int right, int top, int bottom)
{
    // The arguments come as left, right, top, bottom but RECT is filled left, top, right, bottom:
    // (0, 1920, 0, 1080) is stored as {0, 0, 1920, 1080}.
    m_d->m_coord = RECT{left, top, right, bottom};
}

void UDisplayShareMemroyMng::SetCaptureRect(int left, int right, int top, int bottom)
{
    m_d->m_capture = RECT{left, top, right, bottom};
}

RECT* UDisplayShareMemroyMng::GetCaptureRect()
{
    return &m_d->m_capture;
}
