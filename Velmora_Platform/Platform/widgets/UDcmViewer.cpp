/*
 * Builds a black frame with an image label over a player bar, taking eight and one parts of the
 * stretch. The controller is made first because the bar needs it, and Init follows the bar's
 * construction.
 */
#include "UDcmViewer.h"

#include "UDcmPlayerController.h"
#include "UDcmPlayerCtrl.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

UDcmViewer::UDcmViewer(const char* file, QWidget* parent) : QFrame(parent)
{
    setStyleSheet("background-color:black");
    m_pImageLabel = new QLabel(this);
    m_pImageLabel->setAlignment(Qt::AlignCenter);
    auto* controller = new UDcmPlayerController(file, this);
    m_pPlayerCtrl = new UDcmPlayerCtrl(controller, this);
    m_pPlayerCtrl->Init();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pImageLabel, 8);
    layout->addWidget(m_pPlayerCtrl, 1);
    connect(m_pPlayerCtrl, SIGNAL(sigShowFrame(int, QPixmap*)), this, SLOT(slotShowFrame(int, QPixmap*)));
    m_pPlayerCtrl->slotOnPlayClicked();
}

void UDcmViewer::slotShowFrame(int frameNumber, QPixmap* pixmap)
{
    (void)frameNumber;
    // With a 800 by 600 label, a 1000 by 1000 picture is shown as 600 by 600, centred.
    m_pImageLabel->setPixmap(pixmap->scaled(m_pImageLabel->size(), Qt::KeepAspectRatio, Qt::FastTransformation));
}
