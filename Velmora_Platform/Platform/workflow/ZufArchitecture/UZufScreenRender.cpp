#include "UZufScreenRender.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UBufferDevice.h"
#include "UVelmoraCursorOutputDevice.h"

#include <QCoreApplication>
#include <QGraphicsPixmapItem>
#include <QImage>
#include <QPointer>
#include <QThread>

#include <algorithm>

UViewForZufScreen::UZufScreenRender::UZufScreenRender(QObject* context, QGraphicsPixmapItem* display,
                                                      QGraphicsPixmapItem* cursor, int width, int height)
    : m_pContext(context), m_pDisplayItem(display), m_pCursorItem(cursor), m_nWidth(width), m_nHeight(height)
{
}

UViewForZufScreen::UZufScreenRender::~UZufScreenRender()
{
    if (RudevUrudev::GetUpdateNotifier() == this)
        RudevUrudev::SetUpdateNotifier(nullptr);
    if (UVelmoraCursorOutputDevice::m_pUZuvavirCursorOutputNotify == this)
        UVelmoraCursorOutputDevice::m_pUZuvavirCursorOutputNotify = nullptr;
}

void UViewForZufScreen::UZufScreenRender::Notify()
{
    const std::uint32_t* buffer = RudevUrudev::GetDisplayBuff();
    UAbstractScreen* screen = RudevUrudev::GetScreen();
    if (buffer == nullptr || screen == nullptr || m_pDisplayItem == nullptr)
        return;
    // The buffer holds the created screen's width x height pixels: a frame
    // rounded up, or of a view whose size differs, is cut to it.
    const int stride = screen->GetWidth();
    const int width = std::min(m_nWidth, stride);
    const int height = std::min(m_nHeight, static_cast<int>(screen->GetHeight()));
    if (width <= 0 || height <= 0)
        return;
    const QImage frame(reinterpret_cast<const uchar*>(buffer), width, height, stride * 4, QImage::Format_ARGB32);
    if (m_Pixmap.convertFromImage(frame))
        m_pDisplayItem->setPixmap(m_Pixmap);
}

void UViewForZufScreen::UZufScreenRender::CursorNotify()
{
    if (QThread::currentThread() == m_pContext->thread())
    {
        ConvertCursor();
        return;
    }
    // The cursor thread draws too: the items belong to the GUI thread.
    QMetaObject::invokeMethod(
        m_pContext,
        [context = QPointer<QObject>(m_pContext), this] {
            if (context != nullptr)
                ConvertCursor();
        },
        Qt::QueuedConnection);
}

void UViewForZufScreen::UZufScreenRender::ConvertCursor()
{
    UBufferDevice* device = UVelmoraCursorOutputDevice::m_pOutputDev;
    if (device == nullptr || m_pCursorItem == nullptr)
        return;
    const USize size = device->GetSize();
    const unsigned int* buffer = device->GetBuffer();
    if (buffer == nullptr || size.GetWidth() <= 0 || size.GetHeight() <= 0)
        return;
    const QImage frame(reinterpret_cast<const uchar*>(buffer), size.GetWidth(), size.GetHeight(),
                       size.GetWidth() * 4, QImage::Format_ARGB32);
    QPixmap cursor;
    if (cursor.convertFromImage(frame))
        m_pCursorItem->setPixmap(cursor);
}
