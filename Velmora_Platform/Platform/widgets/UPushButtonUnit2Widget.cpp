#include "UPushButtonUnit2Widget.h"

#include "UException.h"
#include "UPushButtonLabel.h"
#include "UPushButtonStyles.h"
#include "UWidgetStyleTool.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>

namespace
{
QString StepperArrowStyle(const QString& name)
{
    const QString folder = UWidgetStyleTool::UiFolder();
    return QString("UPushButtonLabel{background:transparent;border-top:1px solid #000000;"
                   "border-image:url(%1%2_Button_Normal.png);}"
                   "UPushButtonLabel:hover{background:transparent;border-top:1px solid #000000;"
                   "border-image:url(%1%2_Button_Activated.png);}"
                   "UPushButtonLabel:pressed{background:transparent;border-top:1px solid #000000;"
                   "border-image:url(%1%2_Button_Activated.png);}")
        .arg(folder, name);
}
} // namespace

UPushButtonUnit2Widget::UPushButtonUnit2Widget(int index, const QVector<QString>& items, QWidget* parent)
    : QFrame(parent), m_items(items), m_pValueLabel(new QLabel(this)), m_pBackward(new UPushButtonLabel(this)),
      m_pForward(new UPushButtonLabel(this))
{
    setStyleSheet("background:transparent;");
    m_pValueLabel->setTextFormat(Qt::PlainText);
    SelectIndex(index);
    m_pValueLabel->setStyleSheet(UPushButtonStyles::ValueLabel("#C6C6C6"));
    m_pValueLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_pForward->setAttribute(Qt::WA_Hover);
    m_pBackward->setAttribute(Qt::WA_Hover);
    m_pForward->setStyleSheet(StepperArrowStyle("Forward"));
    m_pBackward->setStyleSheet(StepperArrowStyle("Backward"));

    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pForward, 1);
    layout->addWidget(m_pValueLabel, 5);
    layout->addWidget(m_pBackward, 1);

    connect(m_pForward, SIGNAL(clicked()), this, SLOT(SlotForward()));
    connect(m_pBackward, SIGNAL(clicked()), this, SLOT(SlotBackward()));
}

void UPushButtonUnit2Widget::setChildStyle(bool highlighted)
{
    m_pValueLabel->setStyleSheet(UPushButtonStyles::ValueLabel(highlighted ? "rgb(0,255,255)" : "#C6C6C6"));
}

void UPushButtonUnit2Widget::setDisabledChildStyle()
{
    m_pValueLabel->setStyleSheet(UPushButtonStyles::ValueLabel("rgba(240,248,255,0.20)"));
}

void UPushButtonUnit2Widget::setCurValue(QString value, int& index)
{
    const int found = m_items.indexOf(value);
    if (found < 0)
        return;
    SelectIndex(found);
    index = found;
}

void UPushButtonUnit2Widget::setMenu(QVector<QString>& items, int& index)
{
    if (&items != &m_items)
        m_items = items;
    SelectIndex(m_index >= 0 && m_index < m_items.size() ? m_index : 0);
    index = m_index;
    if (m_index >= 0)
        emit ValueChange(m_text);
}

void UPushButtonUnit2Widget::SlotBackward()
{
    if (m_index >= 0 && m_index < m_items.size() - 1)
        Step(1);
}

void UPushButtonUnit2Widget::SlotForward()
{
    if (m_index > 0 && m_index < m_items.size())
        Step(-1);
}

void UPushButtonUnit2Widget::SelectIndex(int index)
{
    const bool valid = index >= 0 && index < m_items.size();
    ZUF_ASSERT(valid);
    m_index = valid ? index : -1;
    m_text = valid ? m_items.at(index) : QString();
    m_pValueLabel->setText(m_text);
}

void UPushButtonUnit2Widget::Step(int delta)
{
    SelectIndex(m_index + delta);
    QCoreApplication::processEvents();
    emit ValueChange(m_text);
}
