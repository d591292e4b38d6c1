/*
 * Copies one value range and unit at construction, then paints the gradients directly from the
 * bars' colour tables, so the bar pointers are read again at each paint. With a range, the columns
 * give up room for text at both ends; without one they fill the height. A resize only requests a
 * repaint, because paintEvent works out every position from the current size.
 */
#include "USRVaveColorBarWidget.h"

#include "UEnvironmentConfig.h"
#include "UFinegrainPackRecords.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>
#include <utility>

namespace {

constexpr float kUnset = -9999.0f;
// The stops drawn: map values 0, 254 and 255 are left out of the scale.
constexpr int kFirstStop = 1;
constexpr int kLastStop = 253;

} // namespace

USRVaveColorBarWidget::USRVaveColorBarWidget(QWidget* parent, std::vector<const UFinegrainMapBarParam*> mapBars)
    : QWidget(parent), m_vecMapBars(std::move(mapBars))
{
    setFixedHeight(kHeight);
    // Maximum, minimum and unit come from the same bar; with no such bar the maximum stays unset
    // and paintEvent leaves out the text.
    for (const UFinegrainMapBarParam* bar : m_vecMapBars)
        if (!IsUnset(bar->Max)) {
            m_fMaxValue = bar->Max;
            m_fMinValue = bar->Min;
            m_strUnit = bar->Unit;
            break;
        }
}

bool USRVaveColorBarWidget::IsUnset(float value)
{
    // Floats near 9999 lie about 0.001 apart, so in effect this tolerance accepts only exactly
    // -9999.
    return std::fabs(value - kUnset) < 1e-6f;
}

void USRVaveColorBarWidget::paintEvent(QPaintEvent* event)
{
    (void)event;
    QPainter painter(this);
    const float height = float(this->height());
    const float x0 = float(width() - kStripWidth) * 0.5f;
    float top = 0.0f;
    float columnHeight = height;
    painter.save();
    if (!IsUnset(m_fMaxValue)) {
        const QString unit = QString::fromUtf8(m_strUnit.c_str());
        const QString topText = QString::number(double(m_fMaxValue), 'f', 2) + unit;
        const QString bottomText = QString::number(double(m_fMinValue), 'f', 2) + unit;
        painter.setPen(QColor("#C6C6C6"));
        const char* family = UEnvironmentConfig::GetInstance()->GetLocation("STANDARD_FONT", true);
        QFont font(family != nullptr ? QString::fromUtf8(family) : QString());
        font.setPointSize(10);
        painter.setFont(font);
        const int h = QFontMetrics(font).height();
        painter.drawText(QPoint(int(x0), int(float(h) * 0.5f + 5.0f)), topText);
        painter.drawText(QPoint(int(x0), int(height - float(h / 2))), bottomText);
        top = float(h);
        // With a height of 200 and h = 15 the columns run from 15 to 180, and the lower text has
        // its baseline at 193.
        columnHeight = height - float(2 * h + 5);
    }
    // Back to the default pen: the columns are outlined in black.
    painter.restore();
    const std::size_t n = m_vecMapBars.size();
    for (std::size_t i = 0; i < n; ++i) {
        const UFinegrainMapBarParam* bar = m_vecMapBars[i];
        // Three bars in a widget 100 wide give x0 = 38 and columns 8 wide at 38, 46 and 54. An
        // empty list skips the loop, so nothing is divided by zero.
        const QRectF rect(double(x0) + double(kStripWidth) * double(i) / double(n), double(top),
                          double(kStripWidth) / double(n), double(columnHeight));
        QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
        for (int j = kFirstStop; j <= kLastStop; ++j)
            gradient.setColorAt(double(j) / double(kLastStop), QColor::fromRgb(bar->MapValue[j]));
        painter.setBrush(gradient);
        painter.drawRect(rect);
    }
}

void USRVaveColorBarWidget::resizeEvent(QResizeEvent* event)
{
    (void)event;
    update();
}
