/*
 * Paints a state picture over the normal button, shrunk so that its visible part ends above the
 * caption. paintEvent asks PictureRect for the place, which picks the file by state and gets its
 * pixmap and drawn height from Picture's cache. An empty rectangle means that only the style
 * sheet's look is shown.
 */
#include "UVaveCommandButton.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>

UVaveCommandButton::UVaveCommandButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

void UVaveCommandButton::SetPaintedPictures(const Pictures& pictures, double scale, int captionLine)
{
    m_Pictures = pictures;
    // At most 1, so a picture is not enlarged.
    m_dScale = std::clamp(scale, 0.0, 1.0);
    m_nCaptionLine = captionLine;
    update();
}

// A file that fails to load is cached too and not tried again. The reference points into the hash,
// so it must not be kept past a later insert.
const UVaveCommandButton::Loaded& UVaveCommandButton::Picture(const QString& file) const
{
    const auto found = m_Loaded.constFind(file);
    if (found != m_Loaded.constEnd())
        return *found;
    Loaded loaded;
    const QImage image(file);
    if (!image.isNull())
    {
        loaded.pixmap = QPixmap::fromImage(image);
        loaded.drawnBottom = 0;
        // Searches upwards and stops at the lowest row with a visible pixel; a fully transparent
        // image leaves 0.
        for (int y = image.height() - 1; y >= 0 && loaded.drawnBottom == 0; --y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 0)
                {
                    loaded.drawnBottom = y + 1;
                    break;
                }
    }
    return *m_Loaded.insert(file, loaded);
}

const QString& UVaveCommandButton::CurrentPicture() const
{
    if (!isEnabled())
        return m_Pictures.disabled;
    if (isDown())
        return m_Pictures.pressed;
    return m_Pictures.normal;
}

QRect UVaveCommandButton::PictureRect() const
{
    if (!PaintsPictures())
        return QRect();
    const Loaded& picture = Picture(CurrentPicture());
    // Also keeps the division below from dividing by 0.
    if (picture.pixmap.isNull() || picture.drawnBottom <= 0)
        return QRect();
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    // The caption stands at the bottom of the contents; the picture's
    // drawing ends a pixel above its line.
    const int line = std::max(m_nCaptionLine, QFontMetrics(font()).height());
    const int captionTop = contents.bottom() + 1 - line;
    // With 41 pixels above the caption and a drawing 50 high, room is (41 - 1) / 50 = 0.8.
    const double room = static_cast<double>(captionTop - 1 - contents.top()) / picture.drawnBottom;
    const double scale = std::min(m_dScale, room);
    if (scale <= 0)
        return QRect();
    const QSize size(static_cast<int>(std::floor(picture.pixmap.width() * scale)),
                     static_cast<int>(std::floor(picture.pixmap.height() * scale)));
    return QRect(QPoint(contents.left() + (contents.width() - size.width()) / 2, contents.top()), size);
}

void UVaveCommandButton::paintEvent(QPaintEvent* event)
{
    // The base class draws first, as its background would cover the picture.
    QPushButton::paintEvent(event);
    const QRect place = PictureRect();
    if (place.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(place, Picture(CurrentPicture()).pixmap);
}
