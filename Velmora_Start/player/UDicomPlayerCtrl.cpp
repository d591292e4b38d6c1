/*
 * Fills in the player bar for a timeline with gaps: positions on the slider are timeline frames,
 * while the texts use the index among real frames. Frame signals arrive in the slots here, which
 * fetch the picture, pass it on and move the slider handle.
 */
#include "UDicomPlayerCtrl.h"

#include "UDicomPlayerController.h"
#include "UDicomPlayerSlider.h"

#include <QLabel>
#include <QPixmap>

UDicomPlayerCtrl::UDicomPlayerCtrl(UDicomPlayerController* controller, QWidget* parent)
    : UDcmPlayerCtrl(controller, parent), m_pDicomController(controller)
{
}

void UDicomPlayerCtrl::InitSlider()
{
    m_pSlider = new UDicomPlayerSlider(m_pDicomController, this, 10, 700, 8, "#414141", "#BFC3CA");
    m_pSlider->setFocus();
}

int UDicomPlayerCtrl::labelFrameCount()
{
    return m_pDicomController->RealFrameTotal();
}

void UDicomPlayerCtrl::ConnectController(bool withFrames)
{
    ConnectTimelineController(withFrames);
}

void UDicomPlayerCtrl::slotGetFrame(int frameNumber, int frameIndexToShow, bool b_auto_play)
{
    (void)b_auto_play;
    // The pixmap lives on the heap because it outlives this call. A failed decode still sends it,
    // as a null pixmap, so the receiver can clear the old picture.
    auto* pixmap = new QPixmap();
    m_pDicomController->getPixmap(frameNumber, *pixmap, nullptr);
    // Held as a double to keep fractions: index 45 of 91 frames at 30 per second reads 1.50/3.00,
    // and the frame text 46/91.
    const double rate = m_pDicomController->frameRate();
    const int total = labelFrameCount();
    m_pTimeLabel->setText(tr("Time(s):") + QString("%1/%2").arg(QString::number(frameIndexToShow / rate, 'f', 2),
                                                                QString::number((total - 1) / rate, 'f', 2)));
    m_pFrameLabel->setText(tr("Frame:") + QString("%1/%2").arg(frameIndexToShow + 1).arg(total));
    emit sigShowFrame(frameNumber, pixmap);
}

void UDicomPlayerCtrl::slotFrameChanged(int frameNumber, int frameIndexToShow, bool b_auto_play)
{
    (void)frameIndexToShow;
    (void)b_auto_play;
    // A timeline of one frame has no distance to cover.
    const int last = m_pDicomController->frameCount() - 1;
    m_pSlider->setCurValue(last > 0 ? static_cast<float>(frameNumber) / static_cast<float>(last) * 100.0F : 0.0F);
    repaint();
}

void UDicomPlayerCtrl::slotOnLastFrameClicked()
{
    JumpToFrame(m_pDicomController->currentFrameNumber() - 1, -1);
}

void UDicomPlayerCtrl::slotOnNextFrameClicked()
{
    JumpToFrame(m_pDicomController->currentFrameNumber() + 1, 1);
}
