/*
 * Styles a combo box from one of two templates chosen at construction, filling in the UI folder as
 * %1 and the standard font family as %2. A non-empty icon path adds a child label over the left
 * end of the box. The rounded mask is set from resizeEvent, so it is renewed with each new size.
 */
#include "UViewComboBox.h"

#include "UWidgetStyleTool.h"

#include <QLabel>
#include <QListView>
#include <QPixmap>

const QString UViewComboBox::COMBOBOX_STYLE = QStringLiteral(
    "QComboBox{border-image:url(%1ButtonGeneral_Normal.png);border-width:6px;font-family:\"%2\";font-size:14px;"
    "color:white;padding-left:30px;}"
    "QComboBox:hover{border-image:url(%1ButtonGeneral_Activated.png);}"
    "QComboBox QAbstractItemView{border-image:url(%1DropDownBox_Background.png);border-color:#D8D8D8;"
    "font-family:\"%2\";font-size:14px;color:#D2D2D2;border:3px;padding:2px;}"
    "QComboBox QAbstractItemView::item{border-image:url(%1Dialog_DropDownBox_Bar_Normal.png);color:#D2D2D2;"
    "margin:1px 0px 1px 0px;height:38px;}"
    "QComboBox QAbstractItemView::item:selected{color:#00FFFF;"
    "border-image:url(%1Dialog_DropDownBox_Bar_Activated.png);}"
    "QComboBox::drop-down{width:30px;border:none;}"
    "QComboBox::down-arrow{image:url(%1DropDownMenuButton_Normal.png);}"
    "QComboBox::down-arrow:hover{image:url(%1DropDownMenuButton_Activated.png);}"
    "QComboBox::down-arrow:pressed{image:url(%1DropDownMenuButton_Activated.png);}");

// Only a non-editable box gets the frame image; an editable one stays transparent. The box itself
// uses a fixed font, so %2 reaches just the popup list, whose rows are 30px high against 38px in
// the general look.
const QString UViewComboBox::COMBOBOX_STYLE_MEDIA = QStringLiteral(
    "QComboBox{background-color:transparent;border:none;font-family:Roboto;font-size:12px;color:#C6C6C6;"
    "text-align:center;}"
    "QComboBox:!editable{border-image:url(%1ButtonGeneral_Normal.png);}"
    "QComboBox:!editable:hover{border-image:url(%1ButtonGeneral_Activated.png);}"
    "QComboBox QAbstractItemView{border-image:url(%1DropDownBox_Background.png);border-color:#D8D8D8;"
    "font-family:\"%2\";font-size:14px;color:#D2D2D2;}"
    "QComboBox QAbstractItemView::item{border-image:url(%1Dialog_DropDownBox_Bar_Normal.png);color:#D2D2D2;"
    "margin:1px 0px 1px 0px;height:30px;}"
    "QComboBox QAbstractItemView::item:selected{color:#00FFFF;"
    "border-image:url(%1Dialog_DropDownBox_Bar_Activated.png);}"
    "QComboBox::drop-down{width:30px;border:none;}"
    "QComboBox::down-arrow{image:url(%1DropDownMenuButton_Normal.png);}"
    "QComboBox::down-arrow:hover{image:url(%1DropDownMenuButton_Activated.png);}"
    "QComboBox::down-arrow:pressed{image:url(%1DropDownMenuButton_Activated.png);}");

namespace
{
const int kCornerRadius = 6;
} // namespace

UViewComboBox::UViewComboBox(QWidget* parent, QString iconPath, bool general) : QComboBox(parent)
{
    // An explicit QListView lets the ::item rules, such as row height and margin, apply to the
    // popup. The combo box takes ownership of it.
    setView(new QListView);
    setStyleSheet((general ? COMBOBOX_STYLE : COMBOBOX_STYLE_MEDIA)
                      .arg(UWidgetStyleTool::UiFolder(), UWidgetStyleTool::StandardFontFamily()));
    if (!iconPath.isEmpty())
    {
        auto* icon = new QLabel(this);
        // Fixed place outside any layout, so the icon does not move when the box is resized.
        icon->setGeometry(8, 5, 25, 25);
        const QPixmap picture(iconPath);
        // An unreadable picture leaves the label empty. A readable one is forced to 25 x 25
        // without keeping its proportions, so a 50 x 100 picture is squeezed to a square.
        if (!picture.isNull())
            icon->setPixmap(picture.scaled(icon->size()));
    }
}

void UViewComboBox::resizeEvent(QResizeEvent* event)
{
    UWidgetStyleTool::SetRoundedMask(this, kCornerRadius);
    QComboBox::resizeEvent(event);
}
