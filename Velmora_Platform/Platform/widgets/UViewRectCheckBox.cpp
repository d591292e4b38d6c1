/*
 * Builds a check box whose 64 by 32 pixel indicator is drawn from two images, one for checked and
 * one for unchecked.
 */
#include "UViewRectCheckBox.h"

#include "UWidgetStyleTool.h"

// The folder placeholder %1 stands twice, and a single arg call fills both.
QString UViewRectCheckBox::CHECKBOX_RECT_STYLE = QStringLiteral(
    "QCheckBox{background-color:transparent;color:#D2D2D2;}"
    "QCheckBox::indicator{width:64px;height:32px;background-color:transparent;}"
    "QCheckBox::indicator:checked{image:url(%1CheckBox_Selected_Normal.png);}"
    "QCheckBox::indicator:unchecked{image:url(%1CheckBox_Unselected_Normal.png);}");

UViewRectCheckBox::UViewRectCheckBox(QWidget* parent) : QCheckBox(parent)
{
    // The location as configured, separators untouched.
    setStyleSheet(CHECKBOX_RECT_STYLE.arg(UWidgetStyleTool::UiLocation()));
}
