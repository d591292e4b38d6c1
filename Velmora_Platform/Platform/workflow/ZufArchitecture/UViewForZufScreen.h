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
    static constexpr int MSG_SET_CURSOR_POSI = 0x1001026;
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

    // For tests: whether the system cursor is confined, and where.
    bool IsCursorConfined() const { return m_bConfined; }
    QRect GetConfineRect() const { return m_ConfineRect; }
    UZufScreenRender* GetRender() const { return m_pRender.get(); }
    QGraphicsPixmapItem* GetDisplayItem() const { return m_pDisplayItem; }
    QGraphicsPixmapItem* GetCursorItem() const { return m_pCursorItem; }

protected:
    void ResetCursorClipRegion(bool free);
    bool ValidMouseMove(int dx, int dy) const;
    static unsigned char GetCASState(const QKeyEvent* event);
    static unsigned char GetCASState(const QMouseEvent* event);

    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Press 0, release 1, double click 3; false when the button has no code.
    bool QueueButton(QMouseEvent* event, int action);
    void SendText(const QString& text, bool checkPrintable);
    bool IsRegistered() const;
    void Unregister();

    QPoint m_LastPos;
    bool m_bMouseUser = true;
    bool m_bScreenRequested = false;
    double m_dWidth;
    double m_dHeight;
    bool m_bActive = false;
    std::unique_ptr<UZufScreenRender> m_pRender;
    QGraphicsPixmapItem* m_pDisplayItem = nullptr;
    QGraphicsPixmapItem* m_pCursorItem = nullptr;
    QGraphicsScene* m_pScene;
    // The system cursor's confinement (no system call here: the view keeps
    // the pointer inside itself while confined).
    bool m_bConfined = false;
    QRect m_ConfineRect;
};
