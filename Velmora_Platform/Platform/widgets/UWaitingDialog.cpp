/*
 * Lays out a frameless window of fixed size with a title near the top and a message at mid-height.
 * The constructor does the whole set-up, and resizeEvent renews the rounded mask and the title's
 * width for the current size. Both labels are children of the dialog and are deleted with it.
 */
#include "UWaitingDialog.h"

#include "UWidgetStyleTool.h"

#include <QFont>
#include <QLabel>

const int UWaitingDialog::INFORMATION_LABEL_X = 42;
const int UWaitingDialog::INFORMATION_LABEL_Y = 26;
const int UWaitingDialog::INFORMATION_LABEL_HEIGHT = 40;
const int UWaitingDialog::INFO_LABEL_HEIGHT = 80;

UWaitingDialog::UWaitingDialog(QWidget* parent, QString title, QString message, int width, int height)
    : QDialog(parent), m_title(title), m_message(message), m_width(width), m_height(height)
{
    // The dialog is still hidden here, so Qt holds the resize event back until it is shown; by
    // then the title label that resizeEvent uses exists.
    setFixedSize(width, height);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::WindowModal);
    setStyleSheet(QString("UWaitingDialog{padding:0px;background-color:transparent;border:20px;border-bottom:%1px;"
                          "border-image:url('%2Dialog_Background.png') strech;border-radius:0px}")
                      .arg(0)
                      .arg(UWidgetStyleTool::UiFolder()));
    UWidgetStyleTool::SetRoundedMask(this, 5);

    QFont titleFont(UWidgetStyleTool::StandardFontFamily());
    titleFont.setPointSize(21);
    titleFont.setWeight(75);
    m_pTitleLabel = new QLabel(this);
    m_pTitleLabel->setTextFormat(Qt::PlainText);
    m_pTitleLabel->setText(title);
    m_pTitleLabel->setGeometry(INFORMATION_LABEL_X, INFORMATION_LABEL_Y, width, INFORMATION_LABEL_HEIGHT);
    m_pTitleLabel->setStyleSheet("color:#D2D2D2;background-color:transparent;");
    m_pTitleLabel->setFont(titleFont);

    QFont messageFont(UWidgetStyleTool::StandardFontFamily());
    messageFont.setPointSize(15);
    messageFont.setWeight(75);
    m_pMessageLabel = new QLabel(this);
    m_pMessageLabel->setTextFormat(Qt::PlainText);
    m_pMessageLabel->setText(message);
    // For a dialog of 400 by 200, x is 400 / 8 + 50 = 100, y is (200 - 80) / 2 = 60 and the width
    // is 400 - 50 - 50 = 300, so the label ends at the right edge.
    m_pMessageLabel->setGeometry(width / 8 + 50, (height - INFO_LABEL_HEIGHT) / 2, width - width / 8 - 50,
                                 INFO_LABEL_HEIGHT);
    m_pMessageLabel->setStyleSheet("background-color:transparent;color:#D2D2D2;");
    m_pMessageLabel->setFont(messageFont);
    m_pMessageLabel->setWordWrap(true);
}

void UWaitingDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The mask is a bitmap of one size, so a new size needs a new one.
    UWidgetStyleTool::SetRoundedMask(this, 5);
    m_pTitleLabel->setGeometry(INFORMATION_LABEL_X, INFORMATION_LABEL_Y, width(), INFORMATION_LABEL_HEIGHT);
}
