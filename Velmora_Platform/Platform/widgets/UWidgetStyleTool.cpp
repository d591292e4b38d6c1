#include "UWidgetStyleTool.h"

#include "UEnvironmentConfig.h"

#include <QBitmap>
#include <QPainter>
#include <QWidget>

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
    QBitmap bitmap(widget->size());
    bitmap.fill(Qt::color0);
    QPainter painter(&bitmap);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::color1);
    painter.drawRoundedRect(bitmap.rect(), radius, radius, Qt::AbsoluteSize);
    painter.end();
    widget->setMask(bitmap);
}
