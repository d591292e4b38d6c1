#include "UDicomViewer.h"

#include "UDicomPlayerController.h"
#include "UDicomPlayerCtrl.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

UDicomViewer::UDicomViewer(const std::vector<std::string>& paths, QWidget* parent) : QFrame(parent)
{
    setStyleSheet("background-color:black");
    m_pImageLabel = new QLabel(this);
    m_pImageLabel->setAlignment(Qt::AlignCenter);
    // The bar takes the controller over as its child: both go with the page.
    m_pController = new UDicomPlayerController(paths, this);
    m_pPlayerCtrl = new UDicomPlayerCtrl(m_pController, this);
    m_pPlayerCtrl->Init();
    m_pPlayerCtrl->ConnectController(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pImageLabel, 8);
    layout->addWidget(m_pPlayerCtrl, 1);
    connect(m_pPlayerCtrl, SIGNAL(sigShowFrame(int, QPixmap*)), this, SLOT(slotShowFrame(int, QPixmap*)));
    m_pController->setPaused(false);
}

UDicomViewer::~UDicomViewer() = default;

void UDicomViewer::slotShowFrame(int frameNumber, QPixmap* pixmap)
{
    (void)frameNumber;
    // A frame that was not decoded comes without a picture: the page shows
    // none (its black), never the frame before it.
    if (pixmap->isNull())
        m_pImageLabel->clear();
    else
        m_pImageLabel->setPixmap(pixmap->scaled(m_pImageLabel->size(), Qt::KeepAspectRatio, Qt::FastTransformation));
    repaint();
    QCoreApplication::processEvents();
    delete pixmap;
}
