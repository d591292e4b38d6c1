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
#include <cstring>
#include <iterator>
#include <utility>

namespace
{
// Below twice the 64 KiB slice that Qt hands to its pool: converted on the
// calling thread.
constexpr int kBandBytes = 2 * 65536 - 1;
} // namespace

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
    // The pixmap holds premultiplied pixels. Qt converts an image this large
    // in slices handed to its thread pool, one wake-up each, and a frame
    // then waits for threads that a busy machine schedules late; bands
    // small enough for Qt to convert on the calling thread give the same
    // pixels (each is converted on its own) at a steady cost.
    QImage converted(width, height, QImage::Format_ARGB32_Premultiplied);
    if (converted.isNull())
    {
        m_Pixmap = QPixmap();
        return;
    }
    const int rowBytes = width * 4;
    const int bandRows = std::max(1, kBandBytes / rowBytes);
    for (int top = 0; top < height; top += bandRows)
    {
        const int rows = std::min(bandRows, height - top);
        const QImage band(reinterpret_cast<const uchar*>(buffer + static_cast<std::size_t>(top) * stride), width,
                          rows, stride * 4, QImage::Format_ARGB32);
        const QImage done = band.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (int r = 0; r < rows; ++r)
            std::memcpy(converted.scanLine(top + r), done.constScanLine(r), static_cast<std::size_t>(rowBytes));
    }
    // A new pixmap, not one converted in place: the item shares the last
    // one, and converting into it would first copy the old frame only to
    // replace it. The frame has alpha by its format: no scan for it.
    m_Pixmap = QPixmap::fromImage(std::move(converted), Qt::NoOpaqueDetection);
    if (!m_Pixmap.isNull())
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
    const int width = size.GetWidth();
    const int height = size.GetHeight();
    if (buffer == nullptr || width <= 0 || height <= 0)
        return;
    // The cursor's dots cover a small part of the frame and everything else
    // is transparent (0): only the rectangle holding them is converted and
    // drawn, at its place in the frame.
    int left = width, right = -1, top = -1, bottom = -1;
    for (int y = 0; y < height; ++y)
    {
        const unsigned int* row = buffer + static_cast<std::size_t>(y) * width;
        const unsigned int* end = row + width;
        const unsigned int* first = std::find_if(row, end, [](unsigned int p) { return p != 0; });
        if (first == end)
            continue;
        const auto last = std::find_if(std::make_reverse_iterator(end), std::make_reverse_iterator(first),
                                       [](unsigned int p) { return p != 0; });
        left = std::min(left, static_cast<int>(first - row));
        right = std::max(right, static_cast<int>(last.base() - row) - 1);
        if (top < 0)
            top = y;
        bottom = y;
    }
    if (top < 0)
    {
        m_pCursorItem->setPixmap(QPixmap());
        return;
    }
    const QImage dots(reinterpret_cast<const uchar*>(buffer + static_cast<std::size_t>(top) * width + left),
                      right - left + 1, bottom - top + 1, width * 4, QImage::Format_ARGB32);
    QPixmap cursor;
    if (cursor.convertFromImage(dots, Qt::NoOpaqueDetection))
    {
        m_pCursorItem->setOffset(left, top);
        m_pCursorItem->setPixmap(cursor);
    }
}
