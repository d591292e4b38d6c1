/*
 * Stacks the image view above the player bar and passes frames and the layout choice on to the
 * view; the bar comes from the caller and may be null.
 */
#include "USRVaveBaseWidget.h"

#include "USRVaveImageView.h"

#include <QPainter>
#include <QVBoxLayout>

USRVaveBaseWidget::USRVaveBaseWidget(QWidget* playerWidget, QWidget* parent)
    : QFrame(parent), m_pPlayerWidget(playerWidget)
{
    m_pImageView = new USRVaveImageView(this);
    m_pImageView->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    m_pImageView->setStyleSheet("background-color:transparent;");
    m_pLayout = new QVBoxLayout(this);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pLayout->addWidget(m_pImageView, 9);
    if (m_pPlayerWidget != nullptr)
        m_pLayout->addWidget(m_pPlayerWidget, 1);
}

void USRVaveBaseWidget::SetImageLayout(int nLayout)
{
    m_pImageView->SetImageLayout(nLayout);
}

void USRVaveBaseWidget::RestorePlayerWidget()
{
    if (m_pPlayerWidget == nullptr)
        return;
    m_pLayout->addWidget(m_pPlayerWidget);
    // addWidget puts the bar back with stretch 0, so its share of one against the view's nine is
    // set again at index 1.
    m_pLayout->setStretch(1, 1);
}

void USRVaveBaseWidget::slotShowFrame(int, QPixmap bMode, QPixmap contrast)
{
    m_pImageView->ShowFrame(bMode, contrast);
}
