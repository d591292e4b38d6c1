#include "UPushButtonAdv.h"

#include "UException.h"
#include "UPushButtonMenuWidget.h"
#include "UPushButtonUnit2Widget.h"
#include "UPushButtonUnitWidget.h"
#include "UViewMenu.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCursor>
#include <QLabel>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace
{
const char* const kPushButtonAdvStyle =
    "QPushButton{outline:none;background:rgba(59,59,68,0.5);border-radius:5px;"
    "border:1px solid rgba(150,148,168,0.20);font-family:Roboto;font-size:15px;text-align:center;color:#D2D2D2;}"
    "QPushButton:hover{background:rgb(65,65,65);border:1px solid rgb(52, 124, 124);color:#C6C6C6;}"
    "QPushButton:pressed{background:rgba(65,65,65,0.6);color:#C6C6C6;}"
    "QPushButton:disabled{background:rgba(59,59,68,0.2);border:1px solid rgba(150,148,168,0.20);"
    "color:rgba(240,248,255,0.20);}";

const char* const kPushButtonTitleStyle =
    "QLabel{background:transparent;border:none;font-family:Roboto;font-size:15px;text-align:center;color:#C6C6C6;}";

QVector<QString> NumbersAsTexts(const std::vector<int>& items)
{
    QVector<QString> texts;
    for (int item : items)
        texts.push_back(QString::number(item));
    return texts;
}

QVector<QString> AsciiAsTexts(const std::vector<std::string>& items)
{
    QVector<QString> texts;
    for (const std::string& item : items)
        texts.push_back(QString::fromLatin1(item.c_str()));
    return texts;
}
} // namespace

UPushButtonAdv::UPushButtonAdv(const QString& title, const QVector<QString>& items, int mode, int index,
                               QWidget* parent)
    : QPushButton(parent), m_title(title), m_mode(mode), m_items(items), m_index(index)
{
    InitUI();
}

UPushButtonAdv::UPushButtonAdv(const QString& title, const std::vector<int>& items, int mode, int index,
                               QWidget* parent)
    : UPushButtonAdv(title, NumbersAsTexts(items), mode, index, parent)
{
}

UPushButtonAdv::UPushButtonAdv(const QString& title, const std::vector<std::string>& items, int mode, int index,
                               QWidget* parent)
    : UPushButtonAdv(title, AsciiAsTexts(items), mode, index, parent)
{
}

void UPushButtonAdv::InitUI()
{
    setStyleSheet(kPushButtonAdvStyle);
    InitLayout();
    if (m_mode == 0)
        InitMenu();
}

void UPushButtonAdv::InitLayout()
{
    if (m_mode != 0)
        InitLayoutWhileUnit2();
    else
        InitLayoutWhileUnit();
}

void UPushButtonAdv::InitLayoutWhileUnit()
{
    // An index that addresses no item shows no value.
    const bool valid = m_index >= 0 && m_index < m_items.size();
    ZUF_ASSERT(valid);
    if (!valid)
        m_index = -1;

    // The line height is markup; the title is shown as it is written.
    m_pTitleLabel = new QLabel(this);
    m_pTitleLabel->setTextFormat(Qt::RichText);
    m_pTitleLabel->setText(QString("<p style='line-height:16px'>%1").arg(m_title.toHtmlEscaped()));
    m_pTitleLabel->setStyleSheet(kPushButtonTitleStyle);
    m_pTitleLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_pTitleLabel->setWordWrap(true);
    m_pUnitWidget = new UPushButtonUnitWidget(valid ? m_items.at(m_index) : QString(), this);
    m_pMenuWidget = new UPushButtonMenuWidget(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(0);
    layout->addWidget(m_pTitleLabel, 30);
    layout->addWidget(m_pUnitWidget, 21);
    layout->addWidget(m_pMenuWidget, 16);
}

void UPushButtonAdv::InitLayoutWhileUnit2()
{
    m_pTitleLabel = new QLabel(m_title, this);
    m_pTitleLabel->setTextFormat(Qt::PlainText);
    m_pTitleLabel->setStyleSheet(kPushButtonTitleStyle);
    m_pTitleLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_pTitleLabel->setWordWrap(true);
    m_pUnit2Widget = new UPushButtonUnit2Widget(m_index, m_items, this);
    m_index = m_pUnit2Widget->currentIndex();
    connect(m_pUnit2Widget, SIGNAL(ValueChange(QString)), this, SLOT(onUnit2ValueChange(QString)));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(5);
    layout->addWidget(m_pTitleLabel, 2);
    layout->addWidget(m_pUnit2Widget, 2);
}

void UPushButtonAdv::InitMenu()
{
    m_pMenu = new UViewMenu(85, 35, 12, this);
    for (const QString& item : m_items)
        m_pMenu->addNormalAction(item, true);
    connect(m_pMenu, SIGNAL(triggered(QAction*)), this, SLOT(onMenuCTrigered(QAction*)));
}

void UPushButtonAdv::onMenuCTrigered(QAction* action)
{
    const QString text = action->text();
    if (m_pUnitWidget != nullptr)
        m_pUnitWidget->setText(text);
    EmitEqualItems(text);
}

void UPushButtonAdv::onUnit2ValueChange(QString value)
{
    EmitEqualItems(value);
}

void UPushButtonAdv::EmitEqualItems(const QString& value)
{
    for (int i = 0; i < m_items.size(); ++i)
    {
        if (m_items.at(i) == value)
            emit SigMenuValue(i);
    }
}

void UPushButtonAdv::mousePressEvent(QMouseEvent* event)
{
    // The button never shows a pressed state: a press opens the menu.
    event->accept();
    if (m_pMenu != nullptr)
        m_pMenu->exec(QCursor::pos());
}

void UPushButtonAdv::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_pMenu != nullptr && hasFocus())
        m_pMenu->move(QCursor::pos());
    event->accept();
}

void UPushButtonAdv::wheelEvent(QWheelEvent* event)
{
    if (m_pUnit2Widget == nullptr)
        return;
    if (event->angleDelta().y() > 0)
        m_pUnit2Widget->SlotBackward();
    else
        m_pUnit2Widget->SlotForward();
    event->accept();
}
