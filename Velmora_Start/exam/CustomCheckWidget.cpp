/*
 * Paints a two-state box and turns a press into a new state, which the table then reads or spreads
 * over its rows. Mouse events are accepted here, which keeps them from going on to the parent
 * widget.
 */
#include "CustomCheckWidget.h"

#include "UExamTableView.h"
#include "UWidgetStyleTool.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

// A parent that is no UExamTableView leaves m_pTable null, and presses then change nothing until
// SetTable is called.
CustomCheckWidget::CustomCheckWidget(QWidget* parent, int examIndex)
    : QWidget(parent), m_pTable(qobject_cast<UExamTableView*>(parent)), m_nExamIndex(examIndex)
{
    setMouseTracking(true);
}

void CustomCheckWidget::setChecked(bool checked)
{
    if (checked == m_bChecked)
        return;
    m_bChecked = checked;
    update();
}

bool CustomCheckWidget::event(QEvent* event)
{
    if (event->type() == QEvent::Polish)
    {
        // What the base does for a polish, without the style's pass.
        setAttribute(Qt::WA_WState_Polished);
        return true;
    }
    return QWidget::event(event);
}

void CustomCheckWidget::paintEvent(QPaintEvent*)
{
    const char* name = m_bChecked ? "CheckBox_selected_Normal.png" : "CheckBox_Unselected_Normal.png";
    // Loaded pixmaps are cached by path, so this reads each image once.
    const QPixmap image(UWidgetStyleTool::UiFolder() + "/" + name);
    if (image.isNull())
        return;
    // The smaller value counts for each side: a 16 by 16 image keeps its size, a 32 by 32 one is
    // scaled to 20 by 20.
    const QSize size = image.size().boundedTo(QSize(20, 20));
    QRect target(QPoint(0, 0), size);
    target.moveCenter(rect().center());
    QPainter painter(this);
    painter.drawPixmap(target, image);
}

void CustomCheckWidget::mousePressEvent(QMouseEvent* event)
{
    if (m_pTable != nullptr)
    {
        setChecked(!m_bChecked);
        // The box has toggled by now, so the rows take its new state.
        if (m_nExamIndex == -1)
            m_pTable->SetAllRowsChecked(m_bChecked);
        m_pTable->UpdateExamButtons();
    }
    event->accept();
}

void CustomCheckWidget::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void CustomCheckWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}

void CustomCheckWidget::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}
