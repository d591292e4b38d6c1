/*
 * Styles a push button once, in its constructor: STYLE gives the colours and the family, while the
 * 14-pixel size comes from the widget font, as the sheet names no size.
 */
#include "UViewMainButton.h"

#include "UWidgetStyleTool.h"

// Where several states apply, the later rule wins: pressed stands after hover, so a button pressed
// under the pointer turns #161616.
const QString UViewMainButton::STYLE = QStringLiteral(
    "QPushButton{background-color:#414141;border:2px;font-family:Roboto;color:#B0B0B0;border-radius:5px;}"
    "QPushButton:focus{background-color:#313131;border:2px;font-family:Roboto;color:#B0B0B0;border-radius:5px;}"
    "QPushButton:hover{background-color:#313131;border:2px;font-family:Roboto;color:#B0B0B0;border-radius:5px;}"
    "QPushButton:pressed{background-color:#161616;border:2px;font-family:Roboto;color:#B0B0B0;border-radius:5px;}"
    "QPushButton:disabled{background-color:#1F1F1F;border:2px;font-family:Roboto;color:#B0B0B0;"
    "border-radius:5px;}");

UViewMainButton::UViewMainButton(QWidget* parent) : QPushButton(parent)
{
    setStyleSheet(STYLE);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_Font.setFamily(UWidgetStyleTool::StandardFontFamily());
    m_Font.setPixelSize(14);
    setFont(m_Font);
}
