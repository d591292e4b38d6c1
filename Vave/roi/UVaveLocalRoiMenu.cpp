/*
 * Builds a styled menu whose coloured entries are labels embedded through widget actions, since a
 * style sheet gives plain menu items one common text colour. The constructor styles the menu
 * itself, AddColoredItem appends one label, and AddLocalRoiItems calls it for the studies it
 * finds, in rising index order.
 */
#include "UVaveLocalRoiMenu.h"

#include "UVaveExamDataMng.h"
#include "UVaveLocalROIStudy.h"
#include "UWidgetStyleTool.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QWidgetAction>

namespace
{
const QString kIndent = QStringLiteral("    ");

// %1 item width, %2 item height, %3 the interface images' folder, %4 the
// font size, %5 the font family.
const char* const kMenuStyle =
    "QMenu{background-color:black;border-image:url(%3DropDownBox_Background);border:6px;padding:4px;"
    "font-size:%4pt;font-family:\"%5\";}"
    "QMenu::item{width:%1px;height:%2px;font-size:%4pt;font-family:\"%5\";color:#D2D2D2;"
    "border-image:url(%3Dialog_DropDownBox_Bar_Normal.png);margin:1px 0px 1px 0px;}"
    "QMenu::item:selected{color:#00FFFF;border-image:url(%3Dialog_DropDownBox_Bar_Activated.png);}"
    "QMenu::icon:checked{background:transparent;position:absolute;}"
    "QMenu::icon:checked:selected{background:transparent;position:absolute;}"
    "QMenu::separator{height:2px;background:transparent;margin-left:10px;margin-right:10px;}"
    "QMenu::right-arrow{width:6px;height:12px;margin:6px;background:transparent;"
    "border-image:url(%3Backward_Button_Normal.png);}"
    "QMenu::right-arrow:selected{border-image:url(%3Backward_Button_Activated.png);}";

// %1 %2 %3 the colour's red, green and blue, %4 the images' folder, %5 the
// font size, %6 the font family.
const char* const kLabelStyle =
    "QLabel{background:transparent;font-size:%5pt;font-family:\"%6\";color:rgb(%1,%2,%3);"
    "qproperty-alignment:AlignCenter;border-image:url(%4Dialog_DropDownBox_Bar_Normal.png);"
    "margin:1px 0px 1px 0px;}"
    "QLabel:hover{border-image:url(%4Dialog_DropDownBox_Bar_Activated.png);}";
} // namespace

UVaveLocalRoiMenu::UVaveLocalRoiMenu(const QString& title, QWidget* parent) : QMenu(parent)
{
    // Each arg() call fills the lowest number still left in the text, at all its places, so the
    // calls must keep the order of the numbers: the first turns %1 into 225, the second %2 into
    // 60.
    setStyleSheet(QString::fromLatin1(kMenuStyle)
                      .arg(kItemWidth)
                      .arg(kItemHeight)
                      .arg(UWidgetStyleTool::UiFolder())
                      .arg(kFontSize)
                      .arg(UWidgetStyleTool::StandardFontFamily()));
    setTitle(kIndent + title);
    setFont(QFont(UWidgetStyleTool::StandardFontFamily(), kFontSize));
}

void UVaveLocalRoiMenu::AddColoredItem(const QString& text, const QColor& colour)
{
    auto* action = new QWidgetAction(this);
    // The label starts without a parent; setDefaultWidget below hands it to the action, and the
    // action belongs to the menu, so both go with the menu.
    auto* label = new QLabel(kIndent + text);
    // Left to its default, QLabel would guess the format and could read a text containing tags as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFixedSize(kItemWidth, kItemHeight);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QString::fromLatin1(kLabelStyle)
                             .arg(colour.red())
                             .arg(colour.green())
                             .arg(colour.blue())
                             .arg(UWidgetStyleTool::UiFolder())
                             .arg(kFontSize)
                             .arg(UWidgetStyleTool::StandardFontFamily()));
    action->setDefaultWidget(label);
    addAction(action);
}

void UVaveLocalRoiMenu::AddLocalRoiItems()
{
    // Indexes without a study leave no gap in the menu: with studies at 2 and 5 alone, two entries
    // appear, numbered by the studies' own GetIndex().
    for (int index = 1; index <= 12; ++index)
        if (UVaveLocalROIStudy* study = UVaveExamDataMng::GetInstance()->FindLocalStudy(index); study != nullptr)
            AddColoredItem(tr("Local ROI") + " " + QString::number(study->GetIndex()), study->GetColor());
}
