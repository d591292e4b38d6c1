#include "UPushMenuButton.h"

#include "UViewMenu.h"
#include "UWidgetStyleTool.h"

#include <QAction>
#include <QCursor>
#include <QHBoxLayout>
#include <QPushButton>

const QString UPushMenuButton::m_sChooseBtnStyle =
    "QPushButton{border-top-right-radius:5px;border-bottom-right-radius:5px;"
    "border-top-left-radius:0px;border-bottom-left-radius:0px;background-color:transparent;"
    "background-image:url(%1DropDownMenuButton_Normal.png);background-position:center;"
    "background-repeat:no-repeat;}"
    "QPushButton:hover{background-color:rgb(52, 124, 124);background-image:url(%1DropDownMenuButton_Activated.png);}"
    "QPushButton:pressed{background-color:rgba(52, 124, 124, 0.6);"
    "background-image:url(%1DropDownMenuButton_Activated.png);}";

UPushMenuButton::UPushMenuButton(const QVector<QString>& items, QWidget* parent, Qt::WindowFlags flags)
    : QFrame(parent, flags), m_items(items), m_pLeftButton(new QPushButton(this)),
      m_pChooseButton(new QPushButton(this))
{
    m_pLeftButton->setCheckable(true);
    m_pLeftButton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_pChooseButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_pChooseButton->setMaximumSize(m_nChooseBtnWidth, 100);
    m_pChooseButton->setStyleSheet(m_sChooseBtnStyle.arg(UWidgetStyleTool::UiFolder()));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pLeftButton);
    // The two buttons overlap by the drop-down button's width.
    layout->addSpacing(-m_nChooseBtnWidth);
    layout->addWidget(m_pChooseButton);

    connect(m_pLeftButton, SIGNAL(clicked()), this, SIGNAL(onLeftButtonClicked()));
    connect(m_pChooseButton, SIGNAL(clicked()), this, SLOT(onDisplayMenu()));
}

bool UPushMenuButton::isActive() const
{
    return m_pLeftButton->isChecked();
}

void UPushMenuButton::onDisplayMenu()
{
    m_pLeftButton->setChecked(true);
    // A request while the menu is open must not free the menu under its own
    // event loop.
    if (m_pMenu != nullptr && m_pMenu->isVisible())
        return;
    // Each opening builds its menu afresh; the previous one is not used again.
    delete m_pMenu;
    m_pMenu = new UViewMenu(100, 55, 16, this);
    for (const QString& item : m_items)
        m_pMenu->addNormalAction(item, true);
    connect(m_pMenu, SIGNAL(triggered(QAction*)), this, SLOT(onMenuTrigered(QAction*)));
    m_pMenu->exec(QCursor::pos());
}

void UPushMenuButton::onMenuTrigered(QAction* action)
{
    const int position = m_pMenu != nullptr ? m_pMenu->actions().indexOf(action) : -1;
    if (position >= 0)
        emit sigChangeRoiType(position);
}
