#include "UVaveMeasFuncPanel.h"

#include "UMeasCodes.h"
#include "UMeasItemStarter.h"
#include "UMessage.h"
#include "UObject.h"
#include "VaveButtonColours.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>

#include <iterator>

namespace
{
constexpr int kMeasManagerId = 2471;
// Clears every measurement of the manager.
constexpr int kMsgClearAll = 26263;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 75;
constexpr int kColumns = 3;
constexpr int kRowHeight = 90;
constexpr int kMaximumHeight = 270;

QPushButton* MakeButton(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setStyleSheet(UVaveMeasFuncPanel::ButtonStyleSheet());
    button->setFixedSize(kButtonWidth, kButtonHeight);
    return button;
}
} // namespace

UVaveMeasFuncPanel::UVaveMeasFuncPanel(QWidget* parent)
    : QScrollArea(parent), m_pButtonGroup(new QButtonGroup(this)), m_pGridLayout(new QGridLayout)
{
    setStyleSheet("UVaveMeasFuncPanel{border:none}");
    m_pButtonGroup->setExclusive(true);

    auto* frame = new QFrame;
    m_pGridLayout->setContentsMargins(5, 5, 5, 5);
    for (int column = 0; column < kColumns; ++column)
        m_pGridLayout->setColumnStretch(column, 1);

    for (int id = 0; id < static_cast<int>(std::size(VaveMeasItemTable)); ++id)
    {
        QPushButton* button = MakeButton(tr(VaveMeasItemTable[id].szLabel), frame);
        button->setCheckable(true);
        m_pButtonGroup->addButton(button, id);
        m_pGridLayout->addWidget(button, id / kColumns, id % kColumns);
    }
    m_pButtonGroup->button(0)->setChecked(true);

    QPushButton* clear = MakeButton(tr("Clear"), frame);
    m_pButtonGroup->addButton(clear, kClearId);
    m_pGridLayout->addWidget(clear, 0, 2);

    connect(m_pButtonGroup, SIGNAL(buttonClicked(QAbstractButton*)), this, SLOT(slotBtnClicked(QAbstractButton*)));

    frame->setLayout(m_pGridLayout);
    setWidget(frame);
    setMaximumHeight(kMaximumHeight);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

UVaveMeasFuncPanel::~UVaveMeasFuncPanel() = default;

QString UVaveMeasFuncPanel::ButtonStyleSheet()
{
    using namespace VaveButtonColours;
    // The checked states differ from the command buttons' activated look
    // under the mouse and when pressed.
    const QString font = "font-family:Roboto;font-size:17px;";
    return QString("QPushButton{outline:none;text-align:center;border-radius:5px;background-color:") +
           kNormalBackground + ";border-style:solid;border-color:" + kNormalBorderColour + ";" + font + "color:" +
           kNormalText +
           ";}"
           "QPushButton:checked{background-color:" +
           kActiveBackground + ";border:1px solid " + kActiveBorderColour + ";" + font + "color:" + kActiveText +
           ";}"
           "QPushButton:!checked:hover{background-color:" +
           kHoverBackground + ";border:1px solid " + kActiveBorderColour + ";color:" + kHoverText +
           ";}"
           "QPushButton:checked:hover{background-color:rgb(0,60,60);border:1px solid " +
           kActiveBorderColour + ";color:" + kHoverText +
           ";}"
           "QPushButton:!checked:pressed{border-color:" +
           kNormalPressedBorderColour + ";" + font + "color:" + kHoverText +
           ";}"
           "QPushButton:checked:pressed{border-color:rgba(0,42,42,0.6);" +
           font + "color:" + kActiveText + ";}";
}

void UVaveMeasFuncPanel::slotBtnClicked(QAbstractButton* button)
{
    if (button == nullptr)
        return;
    if (button->text() == tr("Clear"))
    {
        // The group is exclusive and "Clear" is not checkable: the chosen
        // measurement stays checked.
        UObject sender(nullptr, 0);
        sender.SendSyncMessage(kMeasManagerId, kMsgClearAll, 0, 0);
        // The package queues the restart of its current measurement behind
        // the clearing, which makes its ruler at once where the framework
        // cursor was left over the image while the pointer is here on the
        // button: its mark would stay drawn there and its row listed. The
        // announcement queued behind that restart has the chosen measurement
        // started afresh (UVaveMeasResultView), waiting for the pointer over
        // the image as one started by its button does.
        static UObject* s_pAnnouncer = new UObject(nullptr, 0);
        s_pAnnouncer->PostMessage(ID_MSG_SUBSCRIBER, kMsgClearedAll, 0, m_nStarts);
        return;
    }
    StartMeasOfButton(button);
}

void UVaveMeasFuncPanel::StartMeasOfButton(QAbstractButton* button)
{
    const int id = button != nullptr ? m_pButtonGroup->id(button) : -1;
    if (id < 0 || id >= static_cast<int>(std::size(VaveMeasItemTable)))
        return;
    ++m_nStarts;
    const VaveMeasItem& row = VaveMeasItemTable[id];
    const int ruler = row.nRulerType == 255 ? -1 : row.nRulerType;
    // An item the definitions lack is told, not started.
    UMeasItemStarter::StartFromButton(this, row.szItemName, static_cast<RULER_TYPE>(ruler));
}

void UVaveMeasFuncPanel::StartCheckedMeas()
{
    StartMeasOfButton(m_pButtonGroup->checkedButton());
}

void UVaveMeasFuncPanel::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    setFixedSize(event->size().width(), kRowHeight * m_pGridLayout->rowCount());
}
