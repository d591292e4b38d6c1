/*
 * Speeds up repeated painting of plain text by keeping, per text, the pixels that painting it
 * changed. A paint first finds the raster image behind the label, then compares the label's look
 * and the pixels beneath it with those remembered. If both match and the text is known, its pixels
 * are copied back; if they match but the text is new, it is painted and recorded. A different look
 * or background drops everything kept, and labels that do not qualify go through QLabel's own
 * painting.
 */
#include "UKeptTextLabel.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPicture>
#include <QPixmap>
#include <QTextDocument>
#include <QTransform>

#include <algorithm>
#include <cstring>

namespace
{
// Packed into Look::states, so that a change in one of these conditions makes the looks differ.
enum StateBits : unsigned
{
    kEnabled = 1U << 0,
    kActiveWindow = 1U << 1,
    kFocus = 1U << 2,
    kUnderMouse = 1U << 3,
    kHover = 1U << 4,
    kWordWrap = 1U << 5,
};

// The 32-bit pixels of `area` on `image` against `kept` (its copy, at 0,0).
bool SamePixels(const QImage& image, const QRect& area, const QImage& kept)
{
    // Size and format must agree first, because the loop below compares raw bytes for the whole of
    // the area.
    if (kept.size() != area.size() || kept.format() != image.format())
        return false;
    const size_t bytes = static_cast<size_t>(area.width()) * 4;
    for (int y = 0; y < area.height(); ++y)
    {
        const uchar* now = image.constScanLine(area.top() + y) + static_cast<size_t>(area.left()) * 4;
        if (std::memcmp(now, kept.constScanLine(y), bytes) != 0)
            return false;
    }
    return true;
}

// The smallest rectangle of `area` on `image` holding every pixel that
// differs from `before` (its copy, at 0,0); empty when none does.
QRect ChangedBox(const QImage& image, const QRect& area, const QImage& before)
{
    // The edges start inside out, so the first differing pixel sets them all. Differences in row 2
    // at columns 1 to 2 and in row 4 at column 3 give left 1, right 3, top 2, bottom 4; with the
    // area at (10, 20) the box runs from (11, 22) to (13, 24), both corners included.
    int left = area.width();
    int right = -1;
    int top = area.height();
    int bottom = -1;
    for (int y = 0; y < area.height(); ++y)
    {
        const auto* now =
            reinterpret_cast<const quint32*>(image.constScanLine(area.top() + y)) + area.left();
        const auto* was = reinterpret_cast<const quint32*>(before.constScanLine(y));
        int x = 0;
        while (x < area.width() && now[x] == was[x])
            ++x;
        if (x == area.width())
            continue;
        int last = area.width() - 1;
        // Needs no bound of its own: the row is known to differ at x, so the search stops there at
        // the latest.
        while (now[last] == was[last])
            --last;
        left = std::min(left, x);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    if (right < 0)
        return QRect();
    return QRect(QPoint(left, top), QPoint(right, bottom)).translated(area.topLeft());
}
} // namespace

// Every field CurrentLook fills in has to be compared here; one left out would let pixels kept for
// another look be copied back.
bool UKeptTextLabel::Look::operator==(const Look& other) const
{
    return style == other.style && states == other.states && rect == other.rect && contents == other.contents &&
           alignment == other.alignment && indent == other.indent && margin == other.margin &&
           frameStyle == other.frameStyle && lineWidth == other.lineWidth && midLineWidth == other.midLineWidth &&
           direction == other.direction && interaction == other.interaction && buddy == other.buddy &&
           ratio == other.ratio && offset == other.offset && format == other.format && region == other.region &&
           font == other.font && palette == other.palette && styleSheet == other.styleSheet;
}

UKeptTextLabel::UKeptTextLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    // Fonts added or removed may change which font the same description
    // gives.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::fontDatabaseChanged, this, [this] { Forget(); });
}

void UKeptTextLabel::SetKeeping(bool keep)
{
    // Whichever way keeping is switched, it starts again with nothing remembered.
    m_bKeep = keep;
    Forget();
}

void UKeptTextLabel::Forget()
{
    m_bHaveLook = false;
    m_Before = QImage();
    m_Texts.clear();
}

void UKeptTextLabel::changeEvent(QEvent* event)
{
    // Font, palette, style, states, language: whatever changed, what was
    // kept may no longer be what painting gives.
    Forget();
    QLabel::changeEvent(event);
}

bool UKeptTextLabel::ShowsPlainText() const
{
    const Qt::TextFormat format = textFormat();
    const bool plain = format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text()));
    // Selectable or editable text is drawn by a text control.
    const Qt::TextInteractionFlags controlled =
        Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable;
    // A picture, pixmap or movie is not described by text(), which is the key the pixels are kept
    // under, so such labels are excluded.
    return plain && (textInteractionFlags() & controlled) == 0 && pixmap(Qt::ReturnByValue).isNull() &&
           picture(Qt::ReturnByValue).isNull() && movie() == nullptr;
}

bool UKeptTextLabel::FindTarget(QImage*& image, QPoint& offset) const
{
    // Where a painter of this label draws now: the window's image when the
    // label is painted for the screen.
    QPainter probe(const_cast<UKeptTextLabel*>(this));
    if (!probe.isActive())
        return false;
    const QPaintEngine* engine = probe.paintEngine();
    // Only the raster engine drawing on a QImage gives pixels that can be read and written
    // directly.
    if (engine == nullptr || engine->type() != QPaintEngine::Raster)
        return false;
    QPaintDevice* device = engine->paintDevice();
    if (device == nullptr || device->devType() != QInternal::Image)
        return false;
    auto* target = static_cast<QImage*>(device);
    const QTransform toDevice = probe.deviceTransform();
    // The copying and comparing count four bytes to a pixel and take the label's rectangle as it
    // is, so other depths and any scaling or rotation are refused.
    if (target->depth() != 32 || toDevice.type() > QTransform::TxTranslate)
        return false;
    const QPoint shift(static_cast<int>(toDevice.dx()), static_cast<int>(toDevice.dy()));
    // A shift of 10.5 truncates to 10 and is refused, since the label would not start on a whole
    // pixel. The label must also lie wholly within the image, or the row access would run past its
    // edges.
    if (shift.x() != toDevice.dx() || shift.y() != toDevice.dy() || !target->rect().contains(QRect(shift, size())))
        return false;
    image = target;
    offset = shift;
    return true;
}

UKeptTextLabel::Look UKeptTextLabel::CurrentLook(const QPaintEvent* event, const QPoint& offset,
                                                 const QImage& image) const
{
    Look look;
    look.font = font();
    look.palette = palette();
    look.style = style();
    look.styleSheet = styleSheet();
    look.states = (isEnabled() ? kEnabled : 0U) | (isActiveWindow() ? kActiveWindow : 0U) |
                  (hasFocus() ? kFocus : 0U) | (underMouse() ? kUnderMouse : 0U) |
                  (testAttribute(Qt::WA_Hover) ? kHover : 0U) | (wordWrap() ? kWordWrap : 0U);
    look.rect = rect();
    look.contents = contentsRect();
    look.alignment = static_cast<int>(alignment());
    look.indent = indent();
    look.margin = margin();
    look.frameStyle = frameStyle();
    look.lineWidth = lineWidth();
    look.midLineWidth = midLineWidth();
    look.direction = static_cast<int>(layoutDirection());
    look.interaction = static_cast<int>(textInteractionFlags());
    look.buddy = buddy();
    look.ratio = devicePixelRatioF();
    // The region is part of the look because a partial repaint changes only some of the text's
    // pixels, which must not be replayed for a full one.
    look.region = event->region();
    look.offset = offset;
    look.format = static_cast<int>(image.format());
    return look;
}

void UKeptTextLabel::paintEvent(QPaintEvent* event)
{
    QImage* image = nullptr;
    QPoint offset;
    if (!m_bKeep || !ShowsPlainText() || !FindTarget(image, offset))
    {
        QLabel::paintEvent(event);
        return;
    }
    const QRect area(offset, size());
    Look look = CurrentLook(event, offset, *image);
    // The pixels under the label are compared too: smoothed letters blend with their background,
    // so kept pixels hold only over the same one.
    if (m_bHaveLook && look == m_Look && SamePixels(*image, area, m_Before))
    {
        const auto kept = m_Texts.constFind(text());
        if (kept != m_Texts.constEnd())
        {
            // What painting the same text over the same pixels gives.
            const size_t bytes = static_cast<size_t>(kept->box.width()) * 4;
            // The box is in image coordinates, which stay valid because the offset belongs to the
            // look. An empty box has no rows and copies nothing.
            for (int y = 0; y < kept->box.height(); ++y)
                std::memcpy(image->scanLine(kept->box.top() + y) + static_cast<size_t>(kept->box.left()) * 4,
                            kept->pixels.constScanLine(y), bytes);
            ++m_nKeptPaints;
            return;
        }
    }
    else
    {
        // The texts kept so far were painted over another background or in another look, so they
        // go before the new state is stored.
        Forget();
        m_Look = std::move(look);
        m_bHaveLook = true;
        // Has to be copied before QLabel paints, as ChangedBox later needs the untouched
        // background.
        m_Before = image->copy(area);
    }
    QLabel::paintEvent(event);
    // Once the limit is reached, further texts are painted normally without being kept, while
    // those already held are still replayed.
    if (m_Texts.size() < kMaxTexts)
    {
        // m_Before is right for both ways of getting here: it was either just copied or found
        // equal to the image. A text that changed no pixel is recorded with an empty box, so it
        // too is found next time.
        const QRect box = ChangedBox(*image, area, m_Before);
        m_Texts.insert(text(), {box, box.isEmpty() ? QImage() : image->copy(box)});
    }
}
