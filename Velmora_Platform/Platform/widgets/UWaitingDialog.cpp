#include "UWaitingDialog.h"

#include "UWidgetKitConfig.h"

#include <QBitmap>
#include <QFont>
#include <QLabel>
#include <QPainter>

const int UWaitingDialog::INFORMATION_LABEL_X = 42;
const int UWaitingDialog::INFORMATION_LABEL_Y = 26;
const int UWaitingDialog::INFORMATION_LABEL_HEIGHT = 40;
const int UWaitingDialog::INFO_LABEL_HEIGHT = 80;

UWaitingDialog::UWaitingDialog(QWidget* parent, QString title, QString message, int width, int height)
    : QDialog(parent), m_title(title), m_message(message), m_width(width), m_height(height)
{
    setFixedSize(width, height);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::WindowModal);
    setStyleSheet(QString("UWaitingDialog{padding:0px;background-color:transparent;border:20px;border-bottom:%1px;"
                          "border-image:url('%2Dialog_Background.png') strech;border-radius:0px}")
                      .arg(0)
                      .arg(UWidgetKitConfig::UiFolder()));
    ApplyRoundedMask();

    QFont titleFont(UWidgetKitConfig::StandardFont());
    titleFont.setPointSize(21);
    titleFont.setWeight(75);
    m_pTitleLabel = new QLabel(title, this);
    m_pTitleLabel->setGeometry(INFORMATION_LABEL_X, INFORMATION_LABEL_Y, width, INFORMATION_LABEL_HEIGHT);
    m_pTitleLabel->setStyleSheet("color:#D2D2D2;background-color:transparent;");
    m_pTitleLabel->setFont(titleFont);

    QFont messageFont(UWidgetKitConfig::StandardFont());
    messageFont.setPointSize(15);
    messageFont.setWeight(75);
    m_pMessageLabel = new QLabel(message, this);
    m_pMessageLabel->setGeometry(width / 8 + 50, (height - INFO_LABEL_HEIGHT) / 2, width - width / 8 - 50,
                                 INFO_LABEL_HEIGHT);
    m_pMessageLabel->setStyleSheet("background-color:transparent;color:#D2D2D2;");
    m_pMessageLabel->setFont(messageFont);
    m_pMessageLabel->setWordWrap(true);
}

void UWaitingDialog::ApplyRoundedMask()
{
    // The same rounded outline as the styled dialogs: corners of radius 5.
    QBitmap mask(size());
    mask.clear();
    QPainter painter(&mask);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::color1);
    painter.drawRoundedRect(mask.rect(), 5, 5, Qt::AbsoluteSize);
    painter.end();
    setMask(mask);
}

void UWaitingDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    ApplyRoundedMask();
    m_pTitleLabel->setGeometry(INFORMATION_LABEL_X, INFORMATION_LABEL_Y, width(), INFORMATION_LABEL_HEIGHT);
}
