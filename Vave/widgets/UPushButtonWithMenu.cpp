/*
 * Offers a menu of smoothing levels and follows a chosen one through its recomputation. A press
 * reads the current level from the exam data, ticks its entry and opens the menu, whose triggered
 * signal leads to onMenuCTrigered. That slot registers the button as an observer and then asks for
 * the new level; OnResultChanged announces the end and takes the registration back.
 */
#include "UPushButtonWithMenu.h"

#include "UGeneralCommandPanel.h"
#include "UMenuButtonLayout.h"
#include "UMenuWidget.h"
#include "UProgressDlgManager.h"
#include "UResultChangeObserverList.h"
#include "UVaveExamDataMng.h"
#include "UVaveGlobalROIStudy.h"
#include "UViewMenu.h"

#include <QCursor>
#include <QLabel>
#include <QWidgetAction>

namespace
{
const char* const kEnabledButton =
    "QPushButton{outline:none;background-color:rgb(0,42,42);border:1px solid rgb(52,124,124);border-radius:5px;}";
const char* const kDisabledButton =
    "QPushButton{outline:none;background-color:rgba(65,65,65,0.3);border-radius:5px;}";
// %1 the font size in pixels.
const char* const kEnabledLabel = "QLabel{background-color:rgb(0,42,42);border:none;font-family:Roboto;"
                                  "font-size:%1px;qproperty-alignment:AlignCenter;color:rgb(0,255,255);}";
const char* const kDisabledLabel = "QLabel{background:transparent;border:none;font-family:Roboto;"
                                   "font-size:%1px;qproperty-alignment:AlignCenter;color:#4DC6C6C6;}";
constexpr int kLetterPixels = 25;
constexpr int kNamePixels = 16;
// The least they are made in a button lower than its full height.
constexpr int kSmallestLetterPixels = 14;
constexpr int kSmallestNamePixels = 12;
} // namespace

UPushButtonWithMenu::UPushButtonWithMenu(const QString& name, const QString&, const QStringList& items,
                                         QWidget* parent)
    : QPushButton(parent), m_listItems(items), m_pNameLabel(new QLabel(name)), m_pLetterLabel(new QLabel("S")),
      m_pMenuWidget(new UMenuWidget(nullptr)), m_bEnabled(isEnabled()), m_strName(name)
{
    m_pNameLabel->setTextFormat(Qt::PlainText);
    m_pLetterLabel->setTextFormat(Qt::PlainText);
    BuildMenuButtonLayout(this, m_pLetterLabel, m_pNameLabel, m_pMenuWidget);
    ApplyLook();
    m_pMenu = new UViewMenu(100, 55, 16, nullptr);
    // The entries keep the order of the list, so an entry's place in the menu is its smoothing
    // level; mousePressEvent and onMenuCTrigered both rely on this.
    for (const QString& item : m_listItems)
        m_pMenu->addNormalAction(item, true);
    connect(m_pMenu, SIGNAL(triggered(QAction*)), this, SLOT(onMenuCTrigered(QAction*)));
}

UPushButtonWithMenu::~UPushButtonWithMenu()
{
    // The button may go while a recomputation still runs, so it leaves the observer list first.
    UResultChangeObserverList::GetInstance()->RemoveObserver(this);
    // Made with a null parent, so no Qt parent deletes the menu.
    delete m_pMenu;
}

void UPushButtonWithMenu::ApplyLook()
{
    setStyleSheet(m_bEnabled ? kEnabledButton : kDisabledButton);
    const char* label = m_bEnabled ? kEnabledLabel : kDisabledLabel;
    m_pLetterLabel->setStyleSheet(QString::fromLatin1(label).arg(m_nLetterPixels));
    m_pNameLabel->setStyleSheet(QString::fromLatin1(label).arg(m_nNamePixels));
    m_pMenuWidget->SetEnabledLook(m_bEnabled);
    update();
    m_pLetterLabel->update();
    m_pNameLabel->update();
    m_pMenuWidget->update();
}

void UPushButtonWithMenu::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    // Lower than its full height in a crowded column: its margins, its
    // letter and its name in proportion.
    const double share = UGeneralCommandPanel::HeightShare(size());
    ScaleButtonMargins(this, share);
    const int letter = ShareOf(kLetterPixels, share, kSmallestLetterPixels);
    const int name = ShareOf(kNamePixels, share, kSmallestNamePixels);
    // A new style sheet makes Qt work out the style again, so it is set only when a size has
    // changed.
    if (letter != m_nLetterPixels || name != m_nNamePixels)
    {
        m_nLetterPixels = letter;
        m_nNamePixels = name;
        ApplyLook();
    }
}

void UPushButtonWithMenu::RefreshStyle()
{
    // m_bEnabled is a copy: after setEnabled the old look stays until RefreshStyle is called.
    m_bEnabled = isEnabled();
    ApplyLook();
}

// The base handler is not called, so a mouse press neither pushes the button down nor leads to a
// clicked signal.
void UPushButtonWithMenu::mousePressEvent(QMouseEvent*)
{
    // Without a global study the level that a new one would get is shown.
    const UVaveGlobalROIStudy* global = UVaveExamDataMng::GetInstance()->GetGlobalStudy();
    m_nCurrent = global != nullptr ? global->GetSmoothLevel() : UVaveExamDataMng::GetInstance()->GetSmoothLevel();
    const QList<QAction*> actions = m_pMenu->actions();
    for (int i = 0; i < actions.size(); ++i)
    {
        // Triggering a checkable action toggles its mark, so the marks are all set anew before
        // each opening.
        actions[i]->setCheckable(true);
        actions[i]->setChecked(i == m_nCurrent);
        if (i == m_nCurrent)
            if (auto* entry = qobject_cast<QWidgetAction*>(actions[i]); entry != nullptr)
                m_pMenu->LabelEvent(entry->defaultWidget());
    }
    // Blocks until the menu closes.
    m_pMenu->exec(QCursor::pos());
}

void UPushButtonWithMenu::onMenuCTrigered(QAction* action)
{
    const int chosen = static_cast<int>(m_pMenu->actions().indexOf(action));
    // indexOf gives -1 for an action that is not in the menu; choosing the current level again
    // starts no recomputation.
    if (chosen < 0 || chosen == m_nCurrent)
        return;
    m_nCurrent = chosen;
    UProgressDlgManager::GetInstance()->CreateProgressDlg(window());
    // Registered before the change is asked for, so that a result reported during
    // ChangeSmoothLevel itself is not missed.
    UResultChangeObserverList::GetInstance()->AddObserver(this);
    UVaveExamDataMng::GetInstance()->ChangeSmoothLevel(m_nCurrent);
}

void UPushButtonWithMenu::OnResultChanged()
{
    emit sigSmoothLevelChanged();
    UVaveExamDataMng::GetInstance()->AddFinishedPass();
    // One registration serves one choice; if it stayed, later results would emit
    // sigSmoothLevelChanged too.
    UResultChangeObserverList::GetInstance()->RemoveObserver(this);
}
