/*
 * Turns a check box into a 64 x 32 switch by style sheet alone, with Qt choosing the image from
 * the checked state.
 */
#include "UViewCheckBox.h"

#include "UWidgetStyleTool.h"

// File names follow %1 directly, so the folder must end with a separator.
QString UViewCheckBox::CHECKBOX_STYLE = QStringLiteral(
    "QCheckBox{background-color:transparent;}"
    "QCheckBox::indicator{width:64px;height:32px;background-color:transparent;}"
    "QCheckBox::indicator:checked{image:url(%1ImageParametersButton_Switch_On.png);}"
    "QCheckBox::indicator:unchecked{image:url(%1ImageParametersButton_Switch_Off.png);}"
    "QLabel{font-size:14px;color:#D8D8D8;}");

UViewCheckBox::UViewCheckBox(QWidget* parent) : QCheckBox(parent)
{
    setStyleSheet(CHECKBOX_STYLE.arg(UWidgetStyleTool::UiFolder()));
}
