#pragma once

#include "VelmoraPlatformExport.h"

#include <QGraphicsView>
#include <QPixmap>
#include <QPoint>
#include <QRect>

#include <memory>
#include <string>

class QGraphicsPixmapItem;
class QGraphicsScene;

// The Qt widget that shows the embedded framework's screen and feeds it:
// the display buffer and the cursor buffer appear as two stacked pixmap
// items stretched over the widget, refreshed through the framework's update
// notifiers; mouse, wheel, key and input-method events become records of the
// framework's key-input queue or synchronous framework messages, after which
// the application object is asked to translate the queued input.
//
// The pointer is the framework cursor: every mouse event first puts the
// framework cursor on the frame pixel under the event's own position (an
// absolute move, which the framework neither accelerates nor reads against
// a position it has not reached yet), and a button then acts there. So a
// press, a release or a click places its point where it happened, whatever
// moves came before it. The view never grabs the pointer: Qt's own grab
// while a button is held keeps a drag in the view, and every click outside
// it goes where it was made. While active the system pointer is hidden over
// the view, where the framework draws its own.
//
// GUI thread only (the framework runs on it too). Only an active view
// forwards input; activation needs the view's render to be registered.
class VELMORA_PLATFORM_EXPORT UViewForZufScreen : public QGraphicsView
{
    Q_OBJECT

public:
    class UZufScreenRender;

    static constexpr int Id_AppBase = 0x1000001;
    static constexpr int Id_Screen = 0x1001001;
    static constexpr int Id_FocusRes = 0x1001008;
    static constexpr int MSG_CREATE_SCREEN = 0x10010B9;
    static constexpr int MSG_TRANSLATE_INPUT = 0x100104C;
    static constexpr int MSG_TEXT = 0x100101E;
    static constexpr int MSG_ESCAPE = 0x1000008;
    static constexpr short kWheelParam = 622;

    UViewForZufScreen(double width, double height, QWidget* parent);
    ~UViewForZufScreen() override;

    // Shows (registering the render, and asking once for a framework screen
    // of the view's size) or stops showing the framework screen.
    void displayZufScreen(bool show);
    // Activation is refused while the render is not registered.
    void setActive(bool active);
    bool isActive() const { return m_bActive; }
    void OnMouseUserChanged(bool free);

    // The framework's local-character-set text of `text`, NUL-terminated,
    // sized for the widest local code of every unit.
    static std::string ToLocalText(const QString& text);

    // The frame pixel under a point of the widget, kept inside the frame.
    QPoint FramePixelAt(const QPoint& widgetPoint) const;
    // Maps the frame as an image view of the same size maps its image: its
    // transform, and the same scene point in the middle of the viewport.
    // From then on the view leaves its mapping to its owner; until then it
    // stretches the frame over itself.
    void FollowMapping(const QTransform& transform, const QPointF& middle);

    // For tests: whether the framework holds the mouse to itself (a ruler
    // being placed), and the view's rectangle on the desktop then.
    bool IsCursorConfined() const { return m_bConfined; }
    QRect GetConfineRect() const { return m_ConfineRect; }
    UZufScreenRender* GetRender() const { return m_pRender.get(); }
    QGraphicsPixmapItem* GetDisplayItem() const { return m_pDisplayItem; }
    QGraphicsPixmapItem* GetCursorItem() const { return m_pCursorItem; }

protected:
    void ResetCursorClipRegion(bool free);
    static unsigned char GetCASState(const QKeyEvent* event);
    static unsigned char GetCASState(const QMouseEvent* event);

    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Press 0, release 1, double click 3; false when the button has no code.
    bool QueueButton(QMouseEvent* event, int action);
    // Queues the framework cursor's move to the frame pixel under the
    // event, unless it was last sent there and `always` is clear; true when
    // a move was queued.
    bool QueueMoveTo(const QMouseEvent* event, bool always);
    void SendText(const QString& text, bool checkPrintable);
    bool IsRegistered() const;
    void Unregister();

    // The frame pixel the framework cursor was last sent to; none (-1, -1)
    // until the first mouse event of an activation.
    QPoint m_LastPixel{-1, -1};
    bool m_bMouseUser = true;
    bool m_bScreenRequested = false;
    double m_dWidth;
    double m_dHeight;
    bool m_bActive = false;
    bool m_bFollowing = false;
    std::unique_ptr<UZufScreenRender> m_pRender;
    QGraphicsPixmapItem* m_pDisplayItem = nullptr;
    QGraphicsPixmapItem* m_pCursorItem = nullptr;
    QGraphicsScene* m_pScene;
    // Whether the framework holds the mouse to itself. The pointer is not
    // kept in the view: a move outside it puts the framework cursor on the
    // nearest frame pixel, and only while a button is held does the view
    // receive such moves.
    bool m_bConfined = false;
    QRect m_ConfineRect;
};
