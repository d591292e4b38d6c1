#include "UCursorThread.h"

#include "OSMessagePipe.h"
#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UCommonTimer.h"
#include "UCursor.h"
#include "UCursorOutputDevice.h"
#include "UDixCursorOutputDevice.h"
#include "UException.h"
#include "UMessage.h"
#include "UStandardKio.h"
#include "UWinKiQueue.h"

UCursorThread::UCursorThread(UAbstractScreen* screen, uint32_t busyMilliseconds)
    : m_pScreen(screen), m_pBusyTimer(std::make_unique<UCommonTimer>()), m_BusyDuration(busyMilliseconds)
{
}

UCursorThread::~UCursorThread()
{
    m_bStop = true;
    if (IsRunning())
        End();
}

int UCursorThread::Run()
{
    while (!m_bStop)
    {
        if (RudevUrudev::GetPipeInfoToCursorThread() == nullptr)
        {
            // Nothing can wake the thread: poll at the pipe's pace.
            UThread::Sleep(WAIT_TICKS * 10);
            continue;
        }
        RunOnce(WAIT_TICKS);
    }
    return 0;
}

bool UCursorThread::IsBusyTiming() const
{
    return m_pBusyTimer->Timing();
}

void UCursorThread::RunOnce(uint32_t ticks)
{
    if (void* pipe = RudevUrudev::GetPipeInfoToCursorThread())
    {
        UMessage record{};
        int length = 0;
        if (OS_Receive_From_Pipe(pipe, &record, sizeof record, &length, ticks) == 0)
        {
            if (record.Message == MSG_INPUT_TAKEN)
                OnPortInputReceived(record);
            else if (record.Message == MSG_INPUT_WAITING)
            {
                // Input waits from the first wake-up on; later ones while
                // it still waits must not restart the time.
                if (!m_pBusyTimer->Timing())
                    m_pBusyTimer->StartT();
            }
            else
                ZUF_ASSERT(false);
        }
    }
    if (m_pBusyTimer->Timing() && m_pBusyTimer->Now().ToMillisecond() >= m_BusyDuration)
        OnTimeOut();
}

void UCursorThread::OnTimeOut()
{
    if (!m_bTakenOver)
    {
        UCursor* working_cursor = m_pScreen != nullptr ? m_pScreen->GetCursor() : nullptr;
        ZUF_ASSERT(working_cursor);
        if (working_cursor == nullptr)
            return;
        if (UCursorOutputDevice* device = working_cursor->GetOutputDevice())
            device->ToHideCursor(working_cursor->BoxBound());
        m_nX = working_cursor->GetPosiX();
        m_nY = working_cursor->GetPosiY();
        m_bTakenOver = true;
    }

    int16_t dx = 0;
    int16_t dy = 0;
    UStandardKio ki{};
    while (UWinKiQueue::GetFirstSpecKi(&ki, SKIO_MOUSE_MOVE))
    {
        dx = static_cast<int16_t>(dx + static_cast<int16_t>(ki.value & 0xFFFF));
        dy = static_cast<int16_t>(dy + static_cast<int16_t>((ki.value >> 16) & 0xFFFF));
    }
    if (dx == 0 && dy == 0)
        return;

    if (!m_pOwnCursor)
    {
        const int width = m_pScreen->GetWidth();
        const int height = m_pScreen->GetHeight();
        m_pOwnCursor = std::make_unique<UCursor>(new UDixCursorOutputDevice(0, width, height), width, height);
        m_pOwnCursor->LoadStrategy(IDU_WAIT, 0);
        m_pOwnCursor->Show();
    }
    m_nX = static_cast<int16_t>(m_nX + dx);
    m_nY = static_cast<int16_t>(m_nY + dy);
    m_pOwnCursor->SetPosi(m_nX, m_nY);
}

void UCursorThread::OnPortInputReceived(const UMessage&)
{
    m_pBusyTimer->StopT();
    if (!m_bTakenOver)
        return;
    UMessage back{};
    back.Sender = nullptr;
    back.SetReceiverId(m_pScreen->GetId());
    back.Message = MSG_CURSOR_HANDED_BACK;
    back.WParam = m_nX;
    back.LParam = m_nY;
    // A full pipe loses the hand-back; the screen's cursor then stays put.
    if (void* pipe = RudevUrudev::GetPipeInfoToMainTask())
        OS_Send_To_Pipe(pipe, &back, sizeof back, 0);
    if (m_pOwnCursor)
        m_pOwnCursor->GetOutputDevice()->ToHideCursor(m_pOwnCursor->BoxBound());
    m_bTakenOver = false;
}
