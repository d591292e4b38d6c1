#include "URemindInfoWidget.h"

#include "UEnvironmentConfig.h"

#include <QFont>
#include <QLabel>

URemindInfoWidget::URemindInfoWidget(QWidget* parent) : URemindInfoWidget(parent, QString())
{
    m_pLabel->setTextFormat(Qt::RichText);
    // The colours are the markup's; the words, from the translation, are
    // shown as they are written.
    m_pLabel->setText(QString("<font color='white'>") +
                      tr("Local ROI has been changed.Please click on").toHtmlEscaped() + " '</font>" +
                      "<font color='yellow'>" + tr("Calculate").toHtmlEscaped() + "</font>" + "<font color='white'>' " +
                      tr("to obtain the latest results.").toHtmlEscaped() + "</font>");
}

URemindInfoWidget::URemindInfoWidget(QWidget* parent, const QString& words) : QWidget(parent)
{
    setStyleSheet("background-color:transparent;");
    if (parent != nullptr)
        setGeometry(parent->rect());
    setAttribute(Qt::WA_TransparentForMouseEvents);

    m_pLabel = new QLabel(this);
    const char* family = UEnvironmentConfig::GetInstance()->GetLocation("STANDARD_FONT", false);
    QFont font(QString::fromUtf8(family != nullptr ? family : ""), 12, 75);
    m_pLabel->setFont(font);
    m_pLabel->setStyleSheet("background-color:transparent;color:white;");
    m_pLabel->setTextFormat(Qt::PlainText);
    m_pLabel->setText(words);
    const int w = parent != nullptr ? parent->width() : 0;
    m_pLabel->setGeometry(w / 2, 0, w / 2, 30);
    m_pLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
}
