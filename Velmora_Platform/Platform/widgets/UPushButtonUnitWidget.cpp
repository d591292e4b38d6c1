#include "UPushButtonUnitWidget.h"

#include "UPushButtonStyles.h"
#include "UWidgetStyleTool.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

const QString UPushButtonUnitWidget::GapLine_Icon = "%1GapLine_Normal.png";

UPushButtonUnitWidget::UPushButtonUnitWidget(QString text, QWidget* parent)
    : QFrame(parent), m_text(text), m_pValueLabel(new QLabel(text, this))
{
    setStyleSheet("UPushButtonUnitWidget{background:transparent;}");
    m_pValueLabel->setTextFormat(Qt::PlainText);
    m_pValueLabel->setStyleSheet(UPushButtonStyles::ValueLabel("#C6C6C6"));
    m_pValueLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
}

void UPushButtonUnitWidget::setText(QString text)
{
    m_text = text;
    m_pValueLabel->setText(text);
}

void UPushButtonUnitWidget::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    m_pValueLabel->setGeometry(0, 0, width(), height() - 2);
}

void UPushButtonUnitWidget::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        const QPixmap line(GapLine_Icon.arg(UWidgetStyleTool::UiFolder()));
        painter.drawPixmap(QRect(0, height() - 1, width(), 1), line);
    }
    QFrame::paintEvent(event);
}
