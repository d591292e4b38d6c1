#include "UGeneralCommandPanel.h"

#include <QVBoxLayout>

UGeneralCommandPanel::UGeneralCommandPanel(QVector<QWidget*> widgets, QWidget* parent) : QScrollArea(parent)
{
    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addSpacing(10);
    layout->setSpacing(10);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    layout->addStretch();
    setWidget(content);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setStyleSheet("border-radius:12px;background-color:rgba(57,57,59,0.4)");
}

UGeneralCommandPanel::~UGeneralCommandPanel() = default;

void UGeneralCommandPanel::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
}
