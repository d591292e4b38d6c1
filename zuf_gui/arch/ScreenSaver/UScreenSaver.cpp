/*
 * Ties the hidden cursor and the timer to the life of the view: the constructor acquires both and
 * the destructor gives them back.
 */
#include "UScreenSaver.h"

#include "UException.h"
#include "UPainter.h"
#include "UTimerAssist.h"

UScreenSaver::UScreenSaver(UObject* parent, int id, int x, int y, int width, int height)
    : URectView(parent, id, x, y, width, height), m_nWidth(width), m_nHeight(height)
{
    // The callback captures this and ends in a pure virtual method, so it must not fire before the
    // derived constructor is done.
    UTimerAssist* mTimer = new UTimerAssist([this] { OnTimer(); }, "UScreenSaver");
    ZUF_ASSERT(mTimer);
    m_pTimer = mTimer;
    SendSyncMessage(Id_MouseResManager, MSG_HIDE_CURSOR_DIRECT, 1, 1);
    m_nInterval = 1000000;
    PopToTop();
    m_nBgColor = 0x010101;
}

UScreenSaver::~UScreenSaver()
{
    if (m_pTimer != nullptr)
        m_pTimer->Unregister();
    delete m_pTimer;
    m_pTimer = nullptr;
    SendSyncMessage(Id_MouseResManager, MSG_HIDE_CURSOR_DIRECT, 1, 0);
    m_Pictures.clear();
}

void UScreenSaver::Paint(UPainter* painter)
{
    painter->SetBrushColor(m_nBgColor);
    painter->FillRectangle(0, 0, m_nWidth - 1, m_nHeight - 1);
}
