#include "UViewForZufScreen.h"

#include "RudevUrudev.h"
#include "UCentreSampledPixmapItem.h"
#include "UKioQueue.h"
#include "UMessage.h"
#include "UObject.h"
#include "UPeriPALImp.h"
#include "UVelmoraCursorOutputDevice.h"
#include "UZufScreenRender.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
// The framework object that sends the view's synchronous messages: no
// parent, id 0, made once (on the main task) and kept for the process's life.
UObject* Sender()
{
    static UObject* sender = new UObject(nullptr, 0);
    return sender;
}

long long SendToFramework(int dest, int message, long long lParam)
{
    return Sender()->SendSyncMessage(dest, message, 0, lParam);
}

void TranslateInput()
{
    SendToFramework(UViewForZufScreen::Id_AppBase, UViewForZufScreen::MSG_TRANSLATE_INPUT, 0);
}

// The C locale's printable characters: 7-bit ASCII from space to tilde.
bool IsPrintable(unsigned char byte)
{
    return byte >= 0x20 && byte < 0x7F;
}
} // namespace

UViewForZufScreen::UViewForZufScreen(double width, double height, QWidget* parent)
    : QGraphicsView(parent), m_dWidth(width), m_dHeight(height), m_pScene(new QGraphicsScene(this))
{
    setScene(m_pScene);
    m_pScene->setSceneRect(0, 0, width, height);
    setStyleSheet("background: transparent;border-style: none;");
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, true);
    setRenderHint(QPainter::SmoothPixmapTransform, true);
}

UViewForZufScreen::~UViewForZufScreen()
{
    // The render's destructor unregisters it from both hooks.
    m_pRender.reset();
    ResetCursorClipRegion(true);
}

bool UViewForZufScreen::IsRegistered() const
{
    return m_pRender != nullptr && RudevUrudev::GetUpdateNotifier() == m_pRender.get() &&
           UVelmoraCursorOutputDevice::m_pUZuvavirCursorOutputNotify == m_pRender.get();
}

void UViewForZufScreen::Unregister()
{
    if (m_pRender == nullptr)
        return;
    if (RudevUrudev::GetUpdateNotifier() == m_pRender.get())
        RudevUrudev::SetUpdateNotifier(nullptr);
    if (UVelmoraCursorOutputDevice::m_pUZuvavirCursorOutputNotify == m_pRender.get())
        UVelmoraCursorOutputDevice::m_pUZuvavirCursorOutputNotify = nullptr;
}

void UViewForZufScreen::displayZufScreen(bool show)
{
    if (show && m_pRender == nullptr)
    {
        // The frame and the cursor are shown pixel for pixel as the image
        // under them is, and smoothly where the view shows them smaller
        // than their size, so that no thin line of them is lost there.
        if (m_pDisplayItem == nullptr)
        {
            m_pDisplayItem = new UCentreSampledPixmapItem(UCentreSampledPixmapItem::BelowSize::Smooth);
            m_pDisplayItem->setTransformationMode(Qt::SmoothTransformation);
            m_pScene->addItem(m_pDisplayItem);
        }
        if (m_pCursorItem == nullptr)
        {
            m_pCursorItem = new UCentreSampledPixmapItem(UCentreSampledPixmapItem::BelowSize::Smooth);
            m_pCursorItem->setTransformationMode(Qt::SmoothTransformation);
            m_pScene->addItem(m_pCursorItem);
        }
        m_pRender = std::make_unique<UZufScreenRender>(this, m_pDisplayItem, m_pCursorItem,
                                                       static_cast<int>(m_dWidth + 0.5),
                                                       static_cast<int>(m_dHeight + 0.5));
    }
    if (m_pRender == nullptr)
        return;
    if (!show)
    {
        Unregister();
        return;
    }
    RudevUrudev::SetUpdateNotifier(m_pRender.get());
    UVelmoraCursorOutputDevice::m_pUZuvavirCursorOutputNotify = m_pRender.get();
    if (!m_bScreenRequested)
    {
        const auto packed = (static_cast<std::uint32_t>(static_cast<int>(m_dWidth)) << 16) |
                            (static_cast<std::uint32_t>(static_cast<int>(m_dHeight)) & 0xFFFF);
        SendToFramework(Id_AppBase, MSG_CREATE_SCREEN, packed);
        m_bScreenRequested = true;
    }
    // The framework draws only what changes: a view that takes over the
    // screen (another panel's, or this one shown again) shows the frame and
    // the cursor as they stand now, not what it showed last or nothing.
    m_pRender->Notify();
    m_pRender->CursorNotify();
}

void UViewForZufScreen::setActive(bool active)
{
    if (active && !IsRegistered())
        return;
    m_bActive = active;
    setMouseTracking(active);
    setAttribute(Qt::WA_TransparentForMouseEvents, !active);
    // The framework draws its own cursor over the view while it has the
    // mouse; the next activation starts from wherever the pointer is then.
    if (active)
        viewport()->setCursor(Qt::BlankCursor);
    else
        viewport()->unsetCursor();
    m_LastPixel = QPoint(-1, -1);
}

void UViewForZufScreen::OnMouseUserChanged(bool free)
{
    if (free == m_bMouseUser)
        return;
    m_bMouseUser = free;
    ResetCursorClipRegion(free);
}

void UViewForZufScreen::ResetCursorClipRegion(bool free)
{
    m_bConfined = !free;
    m_ConfineRect = free ? QRect() : QRect(mapToGlobal(QPoint(0, 0)), QSize(width(), height()));
}

QPoint UViewForZufScreen::FramePixelAt(const QPoint& widgetPoint) const
{
    // The frame pixel under the middle of the widget's pixel: the one the
    // frame's item shows there, by the same arithmetic.
    const QTransform t = viewportTransform();
    int x = 0, y = 0;
    if (t.type() <= QTransform::TxScale && t.m11() > 0 && t.m22() > 0)
    {
        x = UCentreSampledPixmapItem::SourcePixel(widgetPoint.x(), t.m11(), t.dx());
        y = UCentreSampledPixmapItem::SourcePixel(widgetPoint.y(), t.m22(), t.dy());
    }
    else
    {
        const QPointF s = t.inverted().map(QPointF(widgetPoint) + QPointF(0.5, 0.5));
        x = static_cast<int>(std::clamp(std::floor(s.x()), -1.0, m_dWidth));
        y = static_cast<int>(std::clamp(std::floor(s.y()), -1.0, m_dHeight));
    }
    const int maxX = std::max(0, static_cast<int>(m_dWidth) - 1);
    const int maxY = std::max(0, static_cast<int>(m_dHeight) - 1);
    return QPoint(std::clamp(x, 0, maxX), std::clamp(y, 0, maxY));
}

unsigned char UViewForZufScreen::GetCASState(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers held = event->modifiers();
    return static_cast<unsigned char>((held & Qt::ControlModifier ? 4 : 0) | (held & Qt::AltModifier ? 2 : 0) |
                                      (held & Qt::ShiftModifier ? 1 : 0));
}

unsigned char UViewForZufScreen::GetCASState(const QMouseEvent* event)
{
    const Qt::KeyboardModifiers held = event->modifiers();
    return static_cast<unsigned char>((held & Qt::ControlModifier ? 4 : 0) | (held & Qt::ShiftModifier ? 1 : 0));
}

std::string UViewForZufScreen::ToLocalText(const QString& text)
{
    // A unit outside 7-bit ASCII takes up to three bytes in the local
    // character set (UTF-8 once the platform has set its language).
    const int units = text.size();
    std::string local(static_cast<std::size_t>(units) * 3 + 1, '\0');
    PeriPAL* pal = GetPeriPAL();
    if (pal == nullptr || pal->UnicodeToMultiByte == nullptr)
        return std::string(1, '\0');
    // Little-endian UTF-16 bytes, as the conversion reads them.
    std::string source(static_cast<std::size_t>(units) * 2, '\0');
    for (int i = 0; i < units; ++i)
    {
        const char16_t unit = text.at(i).unicode();
        source[2 * i] = static_cast<char>(unit & 0xFF);
        source[2 * i + 1] = static_cast<char>(unit >> 8);
    }
    pal->UnicodeToMultiByte(source.data(), static_cast<int32_t>(source.size()), local.data(),
                            static_cast<int32_t>(local.size()), false);
    local.resize(std::char_traits<char>::length(local.c_str()) + 1);
    return local;
}

void UViewForZufScreen::SendText(const QString& text, bool checkPrintable)
{
    const std::string local = ToLocalText(text);
    if (checkPrintable && text.size() == 1 && !IsPrintable(static_cast<unsigned char>(local[0])))
        return;
    SendToFramework(Id_FocusRes, MSG_TEXT, static_cast<long long>(reinterpret_cast<intptr_t>(local.c_str())));
}

void UViewForZufScreen::keyPressEvent(QKeyEvent* event)
{
    QGraphicsView::keyPressEvent(event);
    if (!m_bActive)
        return;
    const int cas = GetCASState(event);
    if (!event->text().isEmpty())
    {
        switch (event->key())
        {
        case Qt::Key_Escape:
            Sender()->PostMessage(ID_MSG_SUBSCRIBER, MSG_ESCAPE, 0, 0);
            break;
        case Qt::Key_Backspace:
            UKioQueue::PutKi(SKIO_KEY, cas * 256 + 0x08, 0, 0);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            UKioQueue::PutKi(SKIO_KEY, cas * 256 + 0x0D, 0, 0);
            break;
        case Qt::Key_Delete:
            UKioQueue::PutKi(SKIO_KEY, cas * 256 + 0x7F, 0, 0);
            break;
        default:
            SendText(event->text(), true);
            break;
        }
        TranslateInput();
        return;
    }
    if (event->modifiers() & Qt::AltModifier)
        return;
    int code = 0;
    switch (event->key())
    {
    case Qt::Key_Home: code = 0x96; break;
    case Qt::Key_End: code = 0x97; break;
    case Qt::Key_Left: code = 0x93; break;
    case Qt::Key_Up: code = 0x90; break;
    case Qt::Key_Right: code = 0x99; break;
    case Qt::Key_Down: code = 0x91; break;
    default: return;
    }
    // Translated with the next input that asks for a translation.
    UKioQueue::PutKi(SKIO_KEY, cas * 256 + code, 0, 0);
}

void UViewForZufScreen::inputMethodEvent(QInputMethodEvent* event)
{
    if (!event->commitString().isEmpty())
        SendText(event->commitString(), false);
    event->accept();
}

bool UViewForZufScreen::QueueMoveTo(const QMouseEvent* event, bool always)
{
    const QPoint pixel = FramePixelAt(event->pos());
    if (pixel == m_LastPixel && !always)
        return false;
    m_LastPixel = pixel;
    // Head 3 with a parameter: an absolute position, y in the high half.
    const auto packed =
        static_cast<int32_t>((static_cast<uint32_t>(pixel.y() & 0xFFFF) << 16) | (static_cast<uint32_t>(pixel.x()) & 0xFFFF));
    UKioQueue::PutKi(SKIO_MOUSE_MOVE, packed, 1, 0);
    return true;
}

bool UViewForZufScreen::QueueButton(QMouseEvent* event, int action)
{
    // Button codes: left 0/1/2, right 3/4/5, middle 6/7 (press, release,
    // double click); the middle double click has none.
    int base = 0;
    switch (event->button())
    {
    case Qt::LeftButton: base = 0; break;
    case Qt::RightButton: base = 3; break;
    case Qt::MiddleButton:
        if (action == 3)
            return false;
        base = 6;
        break;
    default: return false;
    }
    const int offset = action == 3 ? 2 : action;
    // The button acts where it was pressed or let go, even where the
    // framework has put its cursor elsewhere since the last move.
    QueueMoveTo(event, true);
    UKioQueue::PutKi(SKIO_MOUSE_BUTTON, action, static_cast<short>(base + offset), GetCASState(event));
    TranslateInput();
    return true;
}

void UViewForZufScreen::mousePressEvent(QMouseEvent* event)
{
    if (!m_bActive)
    {
        QGraphicsView::mousePressEvent(event);
        return;
    }
    QueueButton(event, 0);
    event->accept();
}

void UViewForZufScreen::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_bActive)
    {
        QGraphicsView::mouseReleaseEvent(event);
        return;
    }
    QueueButton(event, 1);
    event->accept();
}

void UViewForZufScreen::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!m_bActive)
    {
        QGraphicsView::mouseDoubleClickEvent(event);
        return;
    }
    QueueButton(event, 3);
    event->accept();
}

void UViewForZufScreen::mouseMoveEvent(QMouseEvent* event)
{
    QGraphicsView::mouseMoveEvent(event);
    if (!m_bActive)
        return;
    if (QueueMoveTo(event, false))
        TranslateInput();
}

void UViewForZufScreen::wheelEvent(QWheelEvent* event)
{
    QGraphicsView::wheelEvent(event);
    if (!m_bActive)
        return;
    const QPoint angle = event->angleDelta();
    const int delta = std::abs(angle.x()) > std::abs(angle.y()) ? angle.x() : angle.y();
    UKioQueue::PutKi(SKIO_HEAD_7, delta > 0 ? 1 : -1, kWheelParam, 0);
}

void UViewForZufScreen::hideEvent(QHideEvent* event)
{
    Unregister();
    QGraphicsView::hideEvent(event);
}

void UViewForZufScreen::FollowMapping(const QTransform& transform, const QPointF& middle)
{
    m_bFollowing = true;
    setTransform(transform);
    centerOn(middle);
}

void UViewForZufScreen::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    if (m_bFollowing)
        return;
    // The frame covers the whole viewport, pixel for pixel at its edges (Qt's
    // own fitting leaves a margin).
    if (m_dWidth <= 0 || m_dHeight <= 0)
        return;
    setTransform(QTransform::fromScale(viewport()->width() / m_dWidth, viewport()->height() / m_dHeight));
    centerOn(m_dWidth / 2, m_dHeight / 2);
}
