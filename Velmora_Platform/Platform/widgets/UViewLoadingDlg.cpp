/*
 * Shows progress as a percentage text and a bar that setProgress() updates together, then
 * announces the end with a signal. Both children are placed by resizeEvent in proportion to the
 * dialog.
 */
#include "UViewLoadingDlg.h"

#include "ProgressBar.h"
#include "UWidgetStyleTool.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>

UViewLoadingDlg::UViewLoadingDlg(QWidget* parent) : DialogFrame(parent, tr("Loading"), false, 620, 320)
{
    m_pPercentLabel = new QLabel(tr("Loading"), this);
    m_pPercentLabel->setTextFormat(Qt::PlainText);
    m_pPercentLabel->setStyleSheet("color:#D2D2D2;background-color:transparent;");
    QFont font(UWidgetStyleTool::StandardFontFamily());
    font.setPointSize(21);
    font.setWeight(75);
    m_pPercentLabel->setFont(font);
    m_pPercentLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // Measured once from the label's font, as resizeEvent uses it for the label height.
    m_lineHeight = QFontMetrics(font).height();
    m_pProgressBar = new ProgressBar(this);
    connect(this, SIGNAL(signalDone()), this, SLOT(slotDone()));
}

void UViewLoadingDlg::setProgress(int value)
{
    m_pPercentLabel->setText(QString("%1%").arg(value));
    m_pProgressBar->setValue(value);
    // Text and bar are already at 100 when the signal goes out; each further call with 100 emits
    // it again.
    if (value == 100)
        emit signalDone();
}

void UViewLoadingDlg::slotDone() {}

void UViewLoadingDlg::resizeEvent(QResizeEvent* event)
{
    DialogFrame::resizeEvent(event);
    const int w = width();
    const int h = height();
    // At 620 x 320 the label starts at y 128 and the bar at (31, 192), 558 wide.
    m_pPercentLabel->setGeometry(0, 2 * h / 5, w, m_lineHeight);
    m_pProgressBar->setGeometry(w / 20, 3 * h / 5, 9 * w / 10, 11);
}
