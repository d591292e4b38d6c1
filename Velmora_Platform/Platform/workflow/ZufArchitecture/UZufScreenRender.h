#pragma once

#include "UViewForZufScreen.h"
#include "UZuvavirCursorOutputNotifyBase.h"
#include "UZuvavirOutputNotifyBase.h"

#include <QPixmap>

class QGraphicsPixmapItem;
class QObject;

// Converts the framework's buffers into the view's two pixmap items: the
// display buffer on every display notify, the shared cursor buffer on every
// cursor notify. Each buffer is wrapped as a straight-alpha ARGB image (no
// copy) for the one conversion into a pixmap. Registered with the framework
// by the view; unregisters itself when deleted.
class VELMORA_PLATFORM_EXPORT UViewForZufScreen::UZufScreenRender : public UZuvavirOutputNotifyBase,
                                                                   public UZuvavirCursorOutputNotifyBase
{
public:
    // `context` is the view: a cursor notify from another thread is handed
    // to its thread.
    UZufScreenRender(QObject* context, QGraphicsPixmapItem* display, QGraphicsPixmapItem* cursor, int width,
                     int height);
    ~UZufScreenRender() override;

    void Notify() override;
    void CursorNotify() override;

    int GetFrameWidth() const { return m_nWidth; }
    int GetFrameHeight() const { return m_nHeight; }

private:
    void ConvertCursor();

    QObject* m_pContext;
    QGraphicsPixmapItem* m_pDisplayItem;
    QGraphicsPixmapItem* m_pCursorItem;
    QPixmap m_Pixmap;
    int m_nWidth;
    int m_nHeight;
};
