/*
 * Keeps a page's content frame at least as large as the page less 10 pixels; as this is a minimum,
 * longer content can still be larger and scroll.
 */
#include "USettingPageBaseWidget.h"

#include <QFrame>

USettingPageBaseWidget::USettingPageBaseWidget(QWidget* parent) : QScrollArea(parent) {}

USettingPageBaseWidget::~USettingPageBaseWidget() = default;

void USettingPageBaseWidget::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // Null until a page calls SetContentFrame; resizes before that leave the content alone.
    if (m_pContentFrame != nullptr)
        m_pContentFrame->setMinimumSize(width() - 10, height() - 10);
}
