/*
 * Implements a titled button in two forms that share one list of texts and a current index. The
 * value-box form lets a child widget step through the list, and the menu form opens a pop-up menu
 * on release. In both, the chosen text comes back through a slot, is looked up in the list and
 * leaves as an index in SigMenuValue. The title is a label with a style sheet of its own, so
 * changes of the checked or enabled look should go through SetCheckedStyle and SetEnabledStyle,
 * which recolour it as well.
 */
#include "USRVavePushButtonAdv.h"

#include "UPushButtonMenuWidget.h"
#include "UPushButtonUnit2Widget.h"
#include "UPushButtonUnitWidget.h"
#include "UViewMenu.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

const char* const kPanelButtonStyle =
    "QPushButton{outline:none;background-color:rgba(59,59,68,0.5);border-style:solid;border-radius:5px;"
    "border-color:rgba(150,148,168,0.20);font-family:Roboto;font-size:15px;text-align:center;color:#D2D2D2;}"
    "QPushButton:hover{outline:none;background-color:rgb(65,65,65);border:1px solid rgb(52, 124, 124);"
    "border-radius:5px;text-align:center;color:#C6C6C6;}"
    "QPushButton:pressed{outline:none;background-color:rgba(65,65,65,0.6);border-radius:5px;text-align:center;"
    "color:#C6C6C6;}"
    "QPushButton:disabled{outline:none;background-color:rgba(59,59,68,0.2);border-style:solid;border-radius:5px;"
    "border-color:rgba(150,148,168,0.20);text-align:center;color:rgba(240,248,255,0.20);}"
    "QPushButton:checked{outline:none;background-color:rgb(0,42,42);border:1px solid rgb(52, 124, 124);"
    "border-radius:5px;text-align:center;color:rgb(0,255,255);}"
    "QPushButton:checked:hover{outline:none;background-color:rgb(0,60,60);border:1px solid rgb(52, 124, 124);"
    "border-radius:5px;text-align:center;color:rgb(0,255,255);}"
    "QPushButton:checked:pressed{outline:none;background-color:rgb(0,42,42);border:1px solid rgb(52, 124, 124);"
    "border-color:rgba(0,42,42,0.6);border-radius:5px;text-align:center;color:rgb(0,255,255);}";

// The title's colours repeat those in the button's style sheet, because a child label does not
// follow the button's :checked and :disabled rules.
const char* const kTitleNormal = "#C6C6C6";
const char* const kTitleChecked = "rgb(0,255,255)";
const char* const kTitleDisabled = "rgba(240,248,255,0.20)";

QString TitleStyle(const char* colour)
{
    return QString("QLabel{background:transparent;border:none;outline:none;font-family:Roboto;font-size:15px;"
                   "text-align:center;color:%1;}")
        .arg(colour);
}

QVector<QString> Filled(const QVector<QString>& items)
{
    QVector<QString> out;
    out.reserve(items.size());
    for (const QString& item : items)
        out.push_back(QString("%1").arg(item));
    return out;
}

// Turns numbers into texts, 5 into "5", so that both constructors share all the code after them.
QVector<QString> Numbers(const std::vector<int>& items)
{
    QVector<QString> out;
    out.reserve(int(items.size()));
    for (int item : items)
        out.push_back(QString("%1").arg(item));
    return out;
}

} // namespace

USRVavePushButtonAdv::USRVavePushButtonAdv(const QString& title, const QVector<QString>& items, int form, int index,
                                           QWidget* parent)
    : QPushButton(parent), m_strTitle(title), m_nForm(form), m_vecItems(Filled(items)), m_nCurIndex(index)
{
    InitUI();
}

USRVavePushButtonAdv::USRVavePushButtonAdv(const QString& title, const std::vector<int>& items, int form, int index,
                                           QWidget* parent)
    : QPushButton(parent), m_strTitle(title), m_nForm(form), m_vecItems(Numbers(items)), m_nCurIndex(index)
{
    InitUI();
}

QString USRVavePushButtonAdv::PanelButtonStyle()
{
    return QString::fromLatin1(kPanelButtonStyle);
}

void USRVavePushButtonAdv::InitUI()
{
    setStyleSheet(PanelButtonStyle());
    if (m_nForm != 0)
        InitLayoutWhileUnit2();
    else
        InitLayoutWhileUnit();
}

void USRVavePushButtonAdv::InitLayoutWhileUnit2()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(5);
    m_pTitleLabel = new QLabel(m_strTitle, this);
    m_pTitleLabel->setTextFormat(Qt::PlainText);
    m_pTitleLabel->setStyleSheet(TitleStyle(kTitleNormal));
    m_pTitleLabel->setWordWrap(true);
    m_pTitleLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_pUnit2Widget = new UPushButtonUnit2Widget(m_nCurIndex, m_vecItems, this);
    layout->addWidget(m_pTitleLabel, 2);
    layout->addWidget(m_pUnit2Widget, 2);
    connect(m_pUnit2Widget, SIGNAL(ValueChange(QString)), this, SLOT(onUnit2ValueChange(QString)));
}

void USRVavePushButtonAdv::InitLayoutWhileUnit()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(0);
    // The line height is markup; the title is shown as it is written.
    m_pTitleLabel = new QLabel(this);
    m_pTitleLabel->setTextFormat(Qt::RichText);
    m_pTitleLabel->setText(QString("<p style='line-height:16px'>%1").arg(m_strTitle.toHtmlEscaped()));
    m_pTitleLabel->setStyleSheet(TitleStyle(kTitleNormal));
    m_pTitleLabel->setWordWrap(true);
    m_pTitleLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // An index without an item shows an empty box; at() must not be called with it.
    const bool valid = m_nCurIndex >= 0 && m_nCurIndex < m_vecItems.size();
    m_pUnitWidget = new UPushButtonUnitWidget(valid ? m_vecItems.at(m_nCurIndex) : QString(), this);
    m_pMenuWidget = new UPushButtonMenuWidget(this);
    layout->addWidget(m_pTitleLabel, 30);
    layout->addWidget(m_pUnitWidget, 21);
    layout->addWidget(m_pMenuWidget, 16);
    FillMenu();
}

// Builds the menu from the current items, so m_vecItems has to be set before the call. On the
// first call the old menu is null and the delete does nothing; later the old menu's connection
// goes with it.
void USRVavePushButtonAdv::FillMenu()
{
    // A new menu rather than a cleared one: the menu keeps its entries'
    // labels for their looks.
    delete m_pMenu;
    m_pMenu = new UViewMenu(85, 35, 12, this);
    for (const QString& item : m_vecItems)
        m_pMenu->addNormalAction(item, true);
    connect(m_pMenu, SIGNAL(triggered(QAction*)), this, SLOT(onMenuCTrigered(QAction*)));
}

void USRVavePushButtonAdv::onUnit2ValueChange(QString value)
{
    // The child reports a text and the index is found by comparison. The loop does not stop at a
    // match: were a text in the list twice, both indexes would be announced and the last one would
    // stay.
    for (int i = 0; i < m_vecItems.size(); ++i)
        if (m_vecItems[i] == value) {
            m_nCurIndex = i;
            emit SigMenuValue(i);
        }
}

void USRVavePushButtonAdv::onMenuCTrigered(QAction* action)
{
    if (action == nullptr)
        return;
    // The text is the only link from action to item, so it has to match the list entry exactly.
    const QString text = action->text();
    if (m_pUnitWidget != nullptr)
        m_pUnitWidget->setText(text);
    // The current index stays: the menu only announces the choice.
    for (int i = 0; i < m_vecItems.size(); ++i)
        if (m_vecItems[i] == text)
            emit SigMenuValue(i);
}

void USRVavePushButtonAdv::mousePressEvent(QMouseEvent* event)
{
    QPushButton::mousePressEvent(event);
}

void USRVavePushButtonAdv::mouseReleaseEvent(QMouseEvent* event)
{
    // Only the menu form has a menu. The base handler is skipped, so this form neither toggles nor
    // emits clicked; exec returns when the menu closes, and a choice arrives through
    // onMenuCTrigered.
    if (m_pMenu != nullptr) {
        // The menu form chooses from the menu and never clicks.
        event->accept();
        m_pMenu->exec(QCursor::pos());
        return;
    }
    QPushButton::mouseReleaseEvent(event);
    // The base handler has by now toggled a checkable button and run the slots on clicked. Reading
    // isChecked afterwards lets the title and the child take the state those slots left, not the
    // one the mouse produced.
    SetCheckedStyle(isChecked());
}

void USRVavePushButtonAdv::wheelEvent(QWheelEvent* event)
{
    if (m_nForm == 0 || m_pUnit2Widget == nullptr) {
        QPushButton::wheelEvent(event);
        return;
    }
    event->accept();
    // Turning the wheel towards the user gives a negative delta, such as -120, and steps forward;
    // a positive one steps backward.
    if (event->angleDelta().y() <= 0)
        m_pUnit2Widget->SlotForward();
    else
        m_pUnit2Widget->SlotBackward();
}

void USRVavePushButtonAdv::SetTitleColour(const char* colour)
{
    m_pTitleLabel->setStyleSheet(TitleStyle(colour));
}

void USRVavePushButtonAdv::SetCheckedStyle(bool checked)
{
    // Remembered apart from the button's own state, so that SetEnabledStyle can bring the look
    // back after a disabled spell. On a button that is not checkable setChecked has no effect, but
    // the colours below still change.
    m_bCheckedStyle = checked;
    setChecked(checked);
    SetTitleColour(checked ? kTitleChecked : kTitleNormal);
    if (m_pUnit2Widget != nullptr)
        m_pUnit2Widget->setChildStyle(checked);
}

void USRVavePushButtonAdv::SetEnabledStyle(bool enabled)
{
    // Disabling changes only the colours and leaves m_bCheckedStyle alone; enabling paints the
    // remembered look again.
    if (enabled) {
        SetCheckedStyle(m_bCheckedStyle);
    } else {
        SetTitleColour(kTitleDisabled);
        if (m_pUnit2Widget != nullptr)
            m_pUnit2Widget->setDisabledChildStyle();
    }
    setEnabled(enabled);
}

void USRVavePushButtonAdv::SetCurValue(QString value)
{
    if (m_pUnit2Widget != nullptr) {
        m_pUnit2Widget->setCurValue(value, m_nCurIndex);
        return;
    }
    // A value outside the list gives -1 and changes neither text nor index.
    const int found = m_vecItems.indexOf(value);
    if (found >= 0 && m_pUnitWidget != nullptr) {
        m_pUnitWidget->setText(value);
        m_nCurIndex = found;
    }
}

void USRVavePushButtonAdv::SetMenu(QVector<QString> items)
{
    m_vecItems = std::move(items);
    if (m_pUnit2Widget != nullptr) {
        m_pUnit2Widget->setMenu(m_vecItems, m_nCurIndex);
        return;
    }
    if (m_pMenu == nullptr)
        return;
    FillMenu();
    // An index the new list no longer has falls back to 0: index 2 after a change to two items
    // shows the first. With an empty list the index is 0 as well, but the box stays blank.
    if (m_nCurIndex < 0 || m_nCurIndex >= m_vecItems.size())
        m_nCurIndex = 0;
    m_pUnitWidget->setText(m_vecItems.isEmpty() ? QString() : m_vecItems.at(m_nCurIndex));
}
