#include "CustomCheckWidget.h"

#include "UExamTableView.h"
#include "UWidgetStyleTool.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

CustomCheckWidget::CustomCheckWidget(QWidget* parent, int examIndex)
    : QWidget(parent), m_pTable(qobject_cast<UExamTableView*>(parent)), m_nExamIndex(examIndex)
{
    m_pImage = new QLabel(this);
    m_pImage->setScaledContents(true);
    m_pImage->setMaximumSize(20, 20);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_pImage, 0, Qt::AlignCenter);
    setMouseTracking(true);
    ShowImage();
}

void CustomCheckWidget::setChecked(bool checked)
{
    if (checked == m_bChecked)
        return;
    m_bChecked = checked;
    ShowImage();
}

void CustomCheckWidget::ShowImage()
{
    const char* name = m_bChecked ? "CheckBox_selected_Normal.png" : "CheckBox_Unselected_Normal.png";
    m_pImage->setPixmap(QPixmap(UWidgetStyleTool::UiFolder() + "/" + name));
}

void CustomCheckWidget::mousePressEvent(QMouseEvent* event)
{
    if (m_pTable != nullptr)
    {
        setChecked(!m_bChecked);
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
