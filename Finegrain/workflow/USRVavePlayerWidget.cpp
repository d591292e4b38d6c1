#include "USRVavePlayerWidget.h"

#include "UPlayerControllerBase.h"

#include <QLabel>

USRVavePlayerWidget::USRVavePlayerWidget(UPlayerControllerBase* controller, QWidget* parent)
    : UDcmPlayerCtrl(controller, parent)
{
}

void USRVavePlayerWidget::slotGetFrame(int frameNumber)
{
    QPixmap first, second;
    m_pController->getPixmap(frameNumber, first, second);
    const int rate = m_pController->frameRate();
    const int count = m_pController->frameCount();
    // Floating point throughout, as the platform bar: a loop without a
    // frame rate shows what the division gives rather than failing.
    const double now = static_cast<double>(frameNumber) / rate;
    const double last = static_cast<double>(count - 1) / rate;
    m_pTimeLabel->setText(QString("Time(s):%1/%2").arg(now, 0, 'f', 2).arg(last, 0, 'f', 2));
    m_pFrameLabel->setText(QString("Frame:%1/%2").arg(frameNumber + 1).arg(count));
    emit sigShowFrame(frameNumber, first, second);
}
