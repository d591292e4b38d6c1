/*
 * Acts as a tool button that, once active, also offers a menu of shapes. The public m_bActivated
 * decides both the look and what a release does: inactive it emits sigActiveButton, active it
 * opens the menu, and a new choice goes out by sigChangeChoose. The button does not change
 * m_bActivated itself, so its user sets the flag and then calls SetIconStem to make the state
 * visible.
 */
#include "UPushButtonWithMenu2.h"

#include "UGeneralCommandPanel.h"
#include "UMenuButtonLayout.h"
#include "UMenuWidget2.h"
#include "UViewMenu.h"
#include "UWidgetStyleTool.h"

#include <QCursor>
#include <QLabel>
#include <QMouseEvent>

namespace
{
const char* const kActivatedButton =
    "QPushButton{outline:none;background-color:rgb(0,42,42);border:1px solid rgb(52,124,124);border-radius:5px;}";
const char* const kNormalButton = "QPushButton{outline:none;background-color:rgba(59,59,68,0.5);border-radius:5px;"
                                  "border:solid rgba(150,148,168,0.20);}";
const char* const kHoverButton = "QPushButton{outline:none;background-color:rgb(65,65,65);border-radius:5px;"
                                 "border:1px solid rgb(52,124,124);}";
const char* const kPressedButton =
    "QPushButton{outline:none;border-radius:5px;border:1px solid rgba(150,148,168,0.20);}";
// %1 the icon's path. The icon stands in the middle of its label at its
// own size, or made smaller to fit a lower label.
const char* const kActivatedIcon = "QLabel{background-color:rgb(0,42,42);border:none;image:url(%1);"
                                   "image-position:center;}";
const char* const kNormalIcon = "QLabel{background:transparent;border:none;image:url(%1);image-position:center;}";
// %1 the name's pixels.
const char* const kActivatedName = "QLabel{background-color:rgb(0,42,42);border:none;font-family:Roboto;"
                                   "font-size:%1px;qproperty-alignment:AlignCenter;color:rgb(0,255,255);}";
const char* const kNormalName = "QLabel{background:transparent;border:none;font-family:Roboto;font-size:%1px;"
                                "qproperty-alignment:AlignCenter;color:#D2D2D2;}";
constexpr int kNamePixels = 15;
constexpr int kSmallestNamePixels = 12;
constexpr int kItemWidth = 120;
constexpr int kItemHeight = 60;
constexpr int kMenuGap = 5;
} // namespace

UPushButtonWithMenu2::UPushButtonWithMenu2(const QString& name, const QStringList& items, QWidget* parent)
    : QPushButton(parent), m_listItems(items), m_pNameLabel(new QLabel(name)), m_pIconLabel(new QLabel),
      m_pMenuWidget(new UMenuWidget2(nullptr)), m_strName(name)
{
    m_pNameLabel->setTextFormat(Qt::PlainText);
    BuildMenuButtonLayout(this, m_pIconLabel, m_pNameLabel, m_pMenuWidget);
    SetIconStem("");
    m_pMenu = new UViewMenu(kItemWidth, kItemHeight, 16, nullptr);
    m_pMenu->setMaximumWidth(126);
    // An entry's place in the list is the index that sigChangeChoose carries and SetCurrentChoice
    // takes.
    for (const QString& item : m_listItems)
        m_pMenu->addIconAction(item);
    connect(m_pMenu, SIGNAL(triggered(QAction*)), this, SLOT(onMenuCTrigered(QAction*)));
}

UPushButtonWithMenu2::~UPushButtonWithMenu2()
{
    // The menu has no Qt parent that would delete it.
    delete m_pMenu;
}

void UPushButtonWithMenu2::SetIconStem(const char* stem)
{
    setStyleSheet(m_bActivated ? kActivatedButton : kNormalButton);
    // Before a region shape is chosen there is no stem and so no icon: a
    // bare state name is no picture of the skin.
    if (stem != nullptr && stem[0] != '\0')
    {
        // The state's name completes the stem: "Shape_" would give "Shape_Activated.png" while
        // active and "Shape_Normal.png" otherwise.
        const QString icon = UWidgetStyleTool::UiFolder() + QString::fromUtf8(stem) +
                             (m_bActivated ? "Activated" : "Normal") + ".png";
        m_pIconLabel->setStyleSheet(QString::fromLatin1(m_bActivated ? kActivatedIcon : kNormalIcon).arg(icon));
    }
    else
    {
        // The whole image rule is cut out, placeholder included, so no arg call is needed here.
        m_pIconLabel->setStyleSheet(QString::fromLatin1(m_bActivated ? kActivatedIcon : kNormalIcon)
                                        .replace(QLatin1String("image:url(%1);"), QString()));
    }
    m_pNameLabel->setStyleSheet(QString::fromLatin1(m_bActivated ? kActivatedName : kNormalName).arg(m_nNamePixels));
    m_pMenuWidget->SetActivatedLook(m_bActivated);
    update();
    m_pIconLabel->update();
    m_pNameLabel->update();
    m_pMenuWidget->update();
}

void UPushButtonWithMenu2::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    // Lower than its full height in a crowded column: its margins and its
    // name in proportion (the icon follows its label).
    const double share = UGeneralCommandPanel::HeightShare(size());
    ScaleButtonMargins(this, share);
    const int pixels = ShareOf(kNamePixels, share, kSmallestNamePixels);
    if (pixels != m_nNamePixels)
    {
        m_nNamePixels = pixels;
        // The stem is not kept, so SetIconStem cannot be repeated from here without losing the
        // icon; only the name's style is renewed.
        m_pNameLabel->setStyleSheet(
            QString::fromLatin1(m_bActivated ? kActivatedName : kNormalName).arg(m_nNamePixels));
    }
}

void UPushButtonWithMenu2::enterEvent(QEvent*)
{
    // An active button keeps its activated look under the pointer.
    if (!m_bActivated)
        setStyleSheet(kHoverButton);
}

void UPushButtonWithMenu2::leaveEvent(QEvent*)
{
    if (!m_bActivated)
        setStyleSheet(kNormalButton);
}

void UPushButtonWithMenu2::mousePressEvent(QMouseEvent* event)
{
    // Neither this nor the release handler calls the base class, so the mouse leads to no clicked
    // signal; sigActiveButton takes its place. The pressed look stays until SetIconStem or the
    // pointer's entering or leaving sets another.
    if (!m_bActivated && event->button() == Qt::LeftButton)
        setStyleSheet(kPressedButton);
}

void UPushButtonWithMenu2::mouseReleaseEvent(QMouseEvent*)
{
    if (!m_bActivated)
    {
        emit sigActiveButton();
        return;
    }
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    const QSize size = m_pMenu->sizeHint();
    // Left of the button, tops level: with the button at x 1000 and a menu 120 wide, the menu
    // starts at 1000 - 120 - 5 = 875.
    m_pMenu->setGeometry(origin.x() - size.width() - kMenuGap, origin.y(), size.width(), size.height());
    // Needs the menu placed first, as mapToGlobal counts from its position. Entries are taken as
    // kItemHeight high: for choice 2 the pointer goes to x 60, y 2 * 60 + 30 = 150 within the
    // menu.
    QCursor::setPos(m_pMenu->mapToGlobal(QPoint(kItemWidth / 2, m_nCurrent * kItemHeight + kItemHeight / 2)));
    m_pMenu->exec(m_pMenu->pos());
}

void UPushButtonWithMenu2::onMenuCTrigered(QAction* action)
{
    const int chosen = static_cast<int>(m_pMenu->actions().indexOf(action));
    if (chosen < 0 || chosen == m_nCurrent)
        return;
    // The icon stays as it was until SetIconStem is called with another stem. SetCurrentChoice
    // moves this index without a signal.
    m_nCurrent = chosen;
    emit sigChangeChoose(m_nCurrent);
}
