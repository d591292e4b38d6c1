#include "UVavePlayerCtrl.h"

#include "UVaveExamDataMng.h"
#include "UVavePlayerSlider.h"

#include <QLabel>
#include <QPixmap>
#include <QRegion>

#include <memory>

namespace
{
QString TwoDecimals(double value)
{
    return QString::number(value, 'f', 2);
}
} // namespace

UVavePlayerCtrl::UVavePlayerCtrl(UPlayerControllerBase* controller, QWidget* parent)
    : UDcmPlayerCtrl(controller, parent)
{
    // The exam owns its player and both panels' bars share it: as the bar's
    // child it would die with the first bar, then again with the exam.
    controller->setParent(nullptr);
}

void UVavePlayerCtrl::InitSlider()
{
    m_pSlider = new UVavePlayerSlider(this, 10.0F, 700.0F, 8.0F, "#414141", "#BFC3CA");
    m_pSlider->setFocus(Qt::OtherFocusReason);
}

int UVavePlayerCtrl::labelFrameCount()
{
    return UVaveExamDataMng::GetInstance()->GetTotalFrames();
}

void UVavePlayerCtrl::ConnectController(bool showFrames)
{
    ConnectTimelineController(showFrames);
}

void UVavePlayerCtrl::slotGetFrame(int frameNumber, int frameIndexToShow, bool b_auto_play)
{
    (void)b_auto_play;
    // A frame that cannot be read leaves the picture empty; it is shown
    // all the same.
    auto pixmap = std::make_unique<QPixmap>();
    m_pController->getPixmap(frameNumber, *pixmap, nullptr);
    const int rate = m_pController->frameRate();
    const int frames = labelFrameCount();
    // A loop without a frame rate has no time to show but its start.
    const auto seconds = [rate](int frame) { return rate > 0 ? static_cast<double>(frame) / rate : 0.0; };
    const QString time = QString("%1/%2").arg(TwoDecimals(seconds(frameIndexToShow)), TwoDecimals(seconds(frames - 1)));
    m_pTimeLabel->setText(tr("Time(s):") + time);
    m_pFrameLabel->setText(tr("Frame:") + QString("%1/%2").arg(frameIndexToShow + 1).arg(frames));
    // As the platform bar's: receivers copy the picture (a shallow, shared
    // copy) and never keep the pointer, so a bar without a receiver leaks
    // nothing.
    emit sigShowFrame(frameNumber, pixmap.get());
}

void UVavePlayerCtrl::slotFrameChanged(int frameNumber, int frameIndexToShow, bool b_auto_play)
{
    (void)frameIndexToShow;
    (void)b_auto_play;
    // A loop of one frame has no distance to cover: the handle stays at 0.
    const int last = m_pController->frameCount() - 1;
    const float position = last > 0 ? static_cast<float>(frameNumber) / static_cast<float>(last) * 100.0F : 0.0F;
    m_pSlider->setCurValue(position);
    repaint(ChangingPart());
}

QRegion UVavePlayerCtrl::ChangingPart() const
{
    // The whole bar is brought up to date at once, but a frame changes only
    // the slider and the labels: the rest of the bar is what it was, pixel
    // for pixel, in the window's picture. The buttons ask for their own
    // paint when their look changes (a new icon, the mouse over them), and
    // whatever asked for a paint is painted in the same pass.
    QRegion part(m_pSlider->geometry());
    for (const QLabel* label : {m_pTimeLabel, m_pFrameLabel})
    {
        const QWidget* holder = label->parentWidget();
        part += holder == this ? label->geometry() : QRect(holder->mapTo(this, QPoint(0, 0)), holder->size());
    }
    return part;
}

void UVavePlayerCtrl::slotOnLastFrameClicked()
{
    JumpToFrame(m_pController->currentFrameNumber() - 1, -1);
}

void UVavePlayerCtrl::slotOnNextFrameClicked()
{
    JumpToFrame(m_pController->currentFrameNumber() + 1, 1);
}
