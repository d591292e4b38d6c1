/*
 * Builds a pop-up menu from plain actions and sub-menus, which the menu's own sheet styles, and
 * from widget entries, where a QWidgetAction carries a label or a container holding one. Labels
 * made by makeLabelEntry are kept in m_Labels and pass their events through eventFilter, which has
 * LabelEvent light one of them and set the others back. Icon and coloured entries stay outside
 * that list and light up through the hover rules of their sheets alone.
 */
#include "UViewMenu.h"

#include "UViewCheckBox.h"
#include "UWidgetStyleTool.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidgetAction>

// Placeholders %1 to %3 are item width, item height and image folder. File names follow the folder
// directly, so it has to end in a slash.
const QString UViewMenu::MENU_STYLE1 = QStringLiteral(
    "QMenu{background-color:black;border-image:url(%3DropDownBox_Background);border:6px;padding:4px;}"
    "QMenu::item{width:%1px;height:%2px;font-size:18pt;color:#D2D2D2;"
    "border-image:url(%3Dialog_DropDownBox_Bar_Normal.png);margin:1px 0px 1px 0px;}"
    "QMenu::item:selected{color:#00FFFF;border-image:url(%3Dialog_DropDownBox_Bar_Activated.png);}"
    "QMenu::icon:checked{background-color:transparent;}"
    "QMenu::separator{height:2px;background-color:transparent;margin-left:10px;margin-right:10px;}"
    "QMenu::right-arrow{width:6px;height:12px;margin:6px;border-image:url(%3Backward_Button_Normal.png);}"
    "QMenu::right-arrow:selected{border-image:url(%3Backward_Button_Activated.png);}");

// Here %4 is the folder and %5 the arrow's file name without extension; both arrow rules use %5,
// so selecting an entry doesn't change its arrow image.
const QString UViewMenu::MENU_STYLE2 = QStringLiteral(
    "QMenu{background-color:black;border-image:url(%4DropDownBox_Background);border:2px;padding:1px;}"
    "QMenu::item{width:%1px;height:%2px;font-size:%3pt;color:#D2D2D2;"
    "border-image:url(%4Dialog_DropDownBox_Bar_Normal.png);margin:1px 0px 1px 0px;}"
    "QMenu::item:selected{color:#00FFFF;border-image:url(%4Dialog_DropDownBox_Bar_Activated.png);}"
    "QMenu::icon:checked{background-color:transparent;}"
    "QMenu::separator{height:2px;background-color:transparent;margin-left:10px;margin-right:10px;}"
    "QMenu::right-arrow{width:2px;height:4px;margin:2px;border-image:url(%4%5.png);}"
    "QMenu::right-arrow:selected{border-image:url(%4%5.png);}");

const QString UViewMenu::QLabel_STYLE2 = QStringLiteral(
    "QLabel{width:%1px;height:%2px;qproperty-alignment:AlignCenter;font-family:Roboto;font-size:%3pt;"
    "color:#D2D2D2;border-image:url(%4Dialog_DropDownBox_Bar_Normal.png);margin:1px 0px 1px 0px;}"
    "QLabel:hover{width:%1px;height:%2px;qproperty-alignment:AlignCenter;font-family:Roboto;font-size:%3pt;"
    "color:#D2D2D2;border-image:url(%4Dialog_DropDownBox_Bar_Activated.png);margin:1px 0px 1px 0px;}");

// Both rules name the activated bar, so a label with this sheet looks lit with or without the
// pointer; QLabel_STYLE2 shows that bar only on hover.
const QString UViewMenu::QLabel_STYLE3 = QStringLiteral(
    "QLabel{width:%1px;height:%2px;qproperty-alignment:AlignCenter;font-family:Roboto;font-size:%3pt;"
    "color:#D2D2D2;border-image:url(%4Dialog_DropDownBox_Bar_Activated.png);margin:1px 0px 1px 0px;}"
    "QLabel:hover{width:%1px;height:%2px;qproperty-alignment:AlignCenter;font-family:Roboto;font-size:%3pt;"
    "color:#D2D2D2;border-image:url(%4Dialog_DropDownBox_Bar_Activated.png);margin:1px 0px 1px 0px;}");

const QString UViewMenu::LABEL_STYLE = QStringLiteral(
    "QLabel{background-color:transparent;font-size:18pt;color:rgb(%1,%2,%3);qproperty-alignment:AlignCenter;"
    "font-family:Roboto;border-image:url(%4Dialog_DropDownBox_Bar_Normal.png);margin:1px 0px 1px 0px;}"
    "QLabel:hover{border-image:url(%4Dialog_DropDownBox_Bar_Activated.png);}");

const QString UViewMenu::LABEL_ICON_STYLE = QStringLiteral(
    "QLabel{border-image:url(%1Dialog_DropDownBox_Bar_Normal.png);margin:1px 0px 1px 0px;}"
    "QLabel:hover{border-image:url(%1Dialog_DropDownBox_Bar_Activated.png);}");

namespace
{
// Becomes part of a plain action's text and of a sub-menu's title, so code that compares those
// texts must allow for the four spaces.
const QString kIndent = QStringLiteral("    ");
const int kFixedItemWidth = 225;
const int kFixedItemHeight = 60;
const int kIconWidth = 120;
} // namespace

UViewMenu::UViewMenu(const QString& title, QWidget* parent) : QMenu(title, parent)
{
    // The defaults of 225 by 60 are already in place, since member initialisers run before this
    // body. The folder goes in last, so a % sequence in it isn't taken for a placeholder.
    setStyleSheet(MENU_STYLE1.arg(m_nItemWidth).arg(m_nItemHeight).arg(UWidgetStyleTool::UiFolder()));
    setFont(QFont(UWidgetStyleTool::StandardFontFamily(), 18));
}

UViewMenu::UViewMenu(int itemWidth, int itemHeight, int fontSize, QWidget* parent)
    : QMenu(parent), m_nItemWidth(itemWidth), m_nItemHeight(itemHeight), m_nFontSize(fontSize)
{
    // The last call fills %4 and %5 in one pass, so a %5 inside the folder text would stay as it
    // is. The arrow image becomes the folder followed by 1.png.
    setStyleSheet(MENU_STYLE2.arg(itemWidth)
                      .arg(itemHeight)
                      .arg(fontSize)
                      .arg(UWidgetStyleTool::UiFolder(), QStringLiteral("1")));
}

UViewMenu::UViewMenu(QWidget* parent) : UViewMenu(QString(), parent)
{
}

UViewMenu::~UViewMenu() = default;

QString UViewMenu::labelStyle(const QString& templateText) const
{
    return templateText.arg(m_nItemWidth).arg(m_nItemHeight).arg(m_nFontSize).arg(UWidgetStyleTool::UiFolder());
}

QAction* UViewMenu::addNormalAction(const QString& text)
{
    return QMenu::addAction(kIndent + text);
}

QLabel* UViewMenu::makeLabelEntry(const QString& text)
{
    auto* label = new QLabel(text, this);
    label->setTextFormat(Qt::PlainText);
    label->installEventFilter(this);
    // LabelEvent restyles the labels through these pointers, so a label must stay alive for as
    // long as it is listed.
    m_Labels.append(label);
    label->setStyleSheet(labelStyle(QLabel_STYLE2));
    label->setAlignment(Qt::AlignCenter);
    label->setFixedSize(m_nItemWidth, m_nItemHeight);
    return label;
}

QAction* UViewMenu::addNormalAction(const QString& text, bool)
{
    QLabel* label = makeLabelEntry(text);
    auto* action = new QWidgetAction(this);
    // The label draws the entry; this text, without the indent, is what a handler of triggered can
    // read from the action.
    action->setText(text);
    action->setDefaultWidget(label);
    QMenu::addAction(action);
    return action;
}

// Returns the check box rather than the action, so callers follow its state through the box's own
// signals. The box is a child of the label and is deleted with it.
QCheckBox* UViewMenu::addCheckBoxAction(const QString& text)
{
    QLabel* label = makeLabelEntry(text);
    auto* layout = new QHBoxLayout(label);
    layout->setAlignment(Qt::AlignRight);
    auto* checkBox = new UViewCheckBox(label);
    layout->addWidget(checkBox);
    auto* action = new QWidgetAction(this);
    action->setDefaultWidget(label);
    QMenu::addAction(action);
    return checkBox;
}

QAction* UViewMenu::addIconAction(const QString& iconPath)
{
    auto* container = new QWidget(this);
    container->setFixedSize(kIconWidth, kFixedItemHeight);
    auto* layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* icon = new QLabel;
    icon->setAlignment(Qt::AlignCenter);
    icon->setFixedSize(kIconWidth, kFixedItemHeight);
    icon->setStyleSheet(LABEL_ICON_STYLE.arg(UWidgetStyleTool::UiFolder()));
    icon->setPixmap(QPixmap(iconPath));
    layout->addWidget(icon, 4);
    auto* action = new QWidgetAction(this);
    action->setDefaultWidget(container);
    QMenu::addAction(action);
    return action;
}

// Only red, green and blue reach the sheet: QColor(255, 128, 0, 40) gives rgb(255,128,0). The
// entry is 225 by 60 whatever item size this menu was given.
QAction* UViewMenu::addLabelAction(const QString& text, QColor colour)
{
    auto* label = new QLabel(kIndent + text);
    label->setTextFormat(Qt::PlainText);
    label->setFixedSize(kFixedItemWidth, kFixedItemHeight);
    label->setStyleSheet(
        LABEL_STYLE.arg(colour.red()).arg(colour.green()).arg(colour.blue()).arg(UWidgetStyleTool::UiFolder()));
    auto* action = new QWidgetAction(this);
    action->setDefaultWidget(label);
    QMenu::addAction(action);
    return action;
}

// The sub-menu gets items of 225 by 60 and doesn't take over a size given to this menu.
UViewMenu* UViewMenu::addMenu(const QString& title)
{
    auto* menu = new UViewMenu(this);
    QMenu::addMenu(menu);
    menu->setStyleSheet(MENU_STYLE1.arg(kFixedItemWidth).arg(kFixedItemHeight).arg(UWidgetStyleTool::UiFolder()));
    menu->setTitle(kIndent + title);
    return menu;
}

// The overload that takes a title hides QMenu's own addMenu overloads, so this forwarder is what
// lets a ready-made menu be added through a UViewMenu. QMenu takes no ownership of it.
QAction* UViewMenu::addMenu(QMenu* menu)
{
    return QMenu::addMenu(menu);
}

// Matches by address: with labels A, B and C, passing B lights B and resets A and C. A pointer
// that isn't listed, null included, resets them all.
bool UViewMenu::LabelEvent(QObject* label)
{
    const QString lit = labelStyle(QLabel_STYLE3);
    const QString normal = labelStyle(QLabel_STYLE2);
    for (QLabel* entry : m_Labels)
        entry->setStyleSheet(entry == label ? lit : normal);
    return false;
}

bool UViewMenu::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type())
    {
    case QEvent::MouseButtonPress:
        LabelEvent(watched);
        break;
    case QEvent::MouseMove:
        LabelEvent(watched);
        QMenu::mouseMoveEvent(static_cast<QMouseEvent*>(event));
        break;
    case QEvent::Enter:
        QMenu::enterEvent(event);
        break;
    case QEvent::Leave:
        QMenu::leaveEvent(event);
        break;
    case QEvent::HoverEnter:
    // HoverLeave lights the label too, so the last entry visited stays lit after the pointer
    // leaves it, until another one is lit.
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
        LabelEvent(watched);
        QMenu::event(event);
        break;
    default:
        break;
    }
    // False lets the label go on to handle the event itself.
    return false;
}
