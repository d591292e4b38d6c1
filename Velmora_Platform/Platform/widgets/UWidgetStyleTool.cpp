/*
 * Supplies widgets with the configured image folder and font family, rounded masks, and fonts
 * reduced until a caption fits. Locations are looked up afresh on each call, and a null value
 * becomes an empty text. FittingPixelSize rests on FittedFont, which measures with CaptionWidth at
 * each step, so shortcut marks and line breaks count the same way in both.
 */
#include "UWidgetStyleTool.h"

#include "UEnvironmentConfig.h"

#include <QBitmap>
#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace
{
QString Location(const char* key)
{
    const char* value = UEnvironmentConfig::GetInstance()->GetLocation(key, true);
    return value ? QString::fromUtf8(value) : QString();
}
} // namespace

QString UWidgetStyleTool::UiLocation()
{
    return Location("UI_PATH");
}

QString UWidgetStyleTool::UiFolder()
{
    return UiLocation().replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString UWidgetStyleTool::StandardFontFamily()
{
    return Location("STANDARD_FONT");
}

void UWidgetStyleTool::SetRoundedMask(QWidget* widget, int radius)
{
    // A widget not laid out yet has no area to mask (and a bitmap of no
    // pixels cannot be painted): its first real size masks it.
    if (widget->size().isEmpty())
    {
        widget->clearMask();
        return;
    }
    QBitmap bitmap(widget->size());
    // In a mask, color1 pixels are visible and color0 pixels are cut away, so the bitmap starts
    // out fully cut.
    bitmap.fill(Qt::color0);
    QPainter painter(&bitmap);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::color1);
    painter.drawRoundedRect(bitmap.rect(), radius, radius, Qt::AbsoluteSize);
    painter.end();
    widget->setMask(bitmap);
}

int UWidgetStyleTool::CaptionWidth(const QFont& font, const QString& text)
{
    const QFontMetrics metrics(font);
    int widest = 0;
    for (QString line : text.split(QLatin1Char('\n')))
    {
        // "&&" shows one "&"; a single "&" marks the shortcut and shows none.
        line.replace(QLatin1String("&&"), QLatin1String("\x01"));
        // Pairs are parked as \x01 by now, or this would remove them too: "Save && E&xit" is
        // measured as "Save & Exit".
        line.remove(QLatin1Char('&'));
        line.replace(QLatin1Char('\x01'), QLatin1Char('&'));
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    return widest;
}

QFont UWidgetStyleTool::FittedFont(QFont font, const QString& text, int room, int smallest)
{
    // Qt reports a pixel size of -1 for a font sized in points, which selects the unit.
    const bool pixels = font.pixelSize() > 0;
    int size = pixels ? font.pixelSize() : font.pointSize();
    // From 12 down to a smallest of 7 takes at most five steps, and the text may still be wider
    // than the room at 7. A font already at or below the smallest size comes back unchanged.
    while (size > smallest && CaptionWidth(font, text) > room)
    {
        --size;
        if (pixels)
            font.setPixelSize(size);
        else
            font.setPointSize(size);
    }
    return font;
}

int UWidgetStyleTool::FittingPixelSize(const QString& family, int largest, const QString& text, int room,
                                       int smallest)
{
    QFont font(family);
    font.setPixelSize(largest);
    return FittedFont(font, text, room, smallest).pixelSize();
}
