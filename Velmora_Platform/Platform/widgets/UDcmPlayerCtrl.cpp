#include "UDcmPlayerCtrl.h"

#include "UKeptTextLabel.h"
#include "USlider2.h"
#include "UViewMenu.h"
#include "UWidgetStyleTool.h"

#include <QAction>
#include <QCursor>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>

namespace
{
const char* const kPlayNormal = "Player_Button_Play_Normal.png";
const char* const kPlayFloat = "Player_Button_Play_Float.png";
const char* const kPauseNormal = "Player_Button_Pause_Normal.png";
const char* const kPauseFloat = "Player_Button_Pause_Float.png";
const char* const kPlusNormal = "Player_Button_Plus_Normal.png";
const char* const kPlusFloat = "Player_Button_Plus_Float.png";
const char* const kReduceNormal = "Player_Button_Reduce_Normal.png";
const char* const kReduceFloat = "Player_Button_Reduce_Float.png";

QString TwoDecimals(double value)
{
    return QString::number(value, 'f', 2);
}

// The widest text a label of the form "<name>A/B" shows, A counting up to
// the total B: the one whose A is as long as B.
QString WidestForm(const QString& text)
{
    const int slash = static_cast<int>(text.lastIndexOf(QLatin1Char('/')));
    if (slash < 0)
        return text;
    int start = slash;
    while (start > 0 && (text.at(start - 1).isDigit() || text.at(start - 1) == QLatin1Char('.')))
        --start;
    const QString total = text.mid(slash + 1);
    return text.left(start) + total + QLatin1Char('/') + total;
}

// The width the widget needs to show each of the texts whole in its font
// (as its style sheet sets it), with a pixel on each side for the edges of
// smoothed letters.
int TextRoom(QWidget* widget, const QStringList& texts)
{
    widget->ensurePolished();
    const QFontMetrics metrics(widget->font());
    int widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    return widest + 2;
}
} // namespace

UDcmPlayerCtrl::UDcmPlayerCtrl(UPlayerControllerBase* controller, QWidget* parent)
    : QFrame(parent), m_pController(controller)
{
    setMouseTracking(true);
    m_pController->setParent(this);
}

UDcmPlayerCtrl::~UDcmPlayerCtrl()
{
    // The speed menu has no parent and the icons are plain pointers.
    delete m_pSpeedMenu;
    qDeleteAll(m_icons);
}

int UDcmPlayerCtrl::currentFrameNumber() const
{
    return m_pController->currentFrameNumber();
}

void UDcmPlayerCtrl::JumpToFrame(int frame, int direction)
{
    m_pController->jumpToFrame(frame, direction);
    SetButtonIcon(m_pPlayButton, kPlayNormal);
}

void UDcmPlayerCtrl::Init()
{
    InitUI();
    InitIcons();
    m_pPlayButton->setMouseTracking(true);
    m_pNextButton->setMouseTracking(true);
    m_pLastButton->setMouseTracking(true);
    connect(m_pPlayButton, SIGNAL(clicked()), this, SLOT(slotOnPlayClicked()));
    connect(m_pLastButton, SIGNAL(clicked()), this, SLOT(slotOnLastFrameClicked()));
    connect(m_pNextButton, SIGNAL(clicked()), this, SLOT(slotOnNextFrameClicked()));
    connect(m_pSlider, SIGNAL(valueChanged(float, float)), this, SLOT(slotvalueChanged(float, float)));
    // The slider moves before the frame is fetched.
    connect(m_pController, SIGNAL(frameChanged(int)), this, SLOT(slotFrameChanged(int)));
    connect(m_pController, SIGNAL(frameChanged(int)), this, SLOT(slotGetFrame(int)));
    connect(m_pController, SIGNAL(stateChanged(UPlayerControllerBase::PlayerState)), this,
            SLOT(slotUpdatePlayBtnIcon(UPlayerControllerBase::PlayerState)));
    m_pController->start(true);
}

void UDcmPlayerCtrl::InitSlider()
{
    m_pSlider = new USlider2(this, 10, 700, 8, "#414141", "#BFC3CA");
    m_pSlider->setFocus();
}

int UDcmPlayerCtrl::labelFrameCount()
{
    return m_pController->frameCount();
}

void UDcmPlayerCtrl::InitUI()
{
    InitSlider();
    m_pPlayButton = new QPushButton(this);
    m_pNextButton = new QPushButton(this);
    m_pLastButton = new QPushButton(this);
    m_pSpeedButton = new QPushButton(this);

    const QString family = UWidgetStyleTool::StandardFontFamily();
    m_pSpeedButton->setStyleSheet(
        QString("QPushButton{background:transparent;border:none;outline:none;text-align:center;"
                "font-family:%1;font-size:12pt;color:#D2D2D2;}"
                "QPushButton:hover{color:rgb(0,255,255);}QPushButton:pressed{color:rgb(0,255,255);}")
            .arg(family));
    m_pSpeedButton->setText(tr("1.0x"));

    m_pSpeedMenu = new UViewMenu(55, 25, 10, nullptr);
    for (const char* speed : {"0.5x", "0.75x", "1.0x", "1.5x", "2.0x"})
        m_pSpeedMenu->addNormalAction(speed, true);
    connect(m_pSpeedMenu, SIGNAL(triggered(QAction*)), this, SLOT(slotOnSpeedMenuTrigered(QAction*)));
    connect(m_pSpeedButton, SIGNAL(clicked()), this, SLOT(slotOnSpeedBtnClicked()));

    auto* labelFrame = new QFrame(this);
    // Floating point: a cine without a frame rate shows what the formatting
    // gives for the quotient instead of failing.
    const double total = static_cast<double>(labelFrameCount()) / m_pController->frameRate();
    // Their texts change with every frame and come again when the cine
    // does: each label keeps what it painted per text.
    m_pTimeLabel = new UKeptTextLabel(tr("Time(s):") + QString("0.00/%1").arg(TwoDecimals(total)), labelFrame);
    m_pFrameLabel = new UKeptTextLabel(tr("Frame:") + QString("1/%1").arg(labelFrameCount()), labelFrame);
    m_pTimeLabel->setTextFormat(Qt::PlainText);
    m_pFrameLabel->setTextFormat(Qt::PlainText);
    const QString labelStyle = QString("font-family: %1; font-size: 18px; color: white;").arg(family);
    m_pTimeLabel->setStyleSheet(labelStyle);
    m_pFrameLabel->setStyleSheet(labelStyle);
    auto* labelLayout = new QHBoxLayout(labelFrame);
    labelLayout->setContentsMargins(0, 0, 0, 0);
    labelLayout->setAlignment(Qt::AlignLeft);
    labelLayout->addWidget(m_pTimeLabel);
    labelLayout->addWidget(m_pFrameLabel);

    setMaximumHeight(35);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(m_pLastButton);
    // The slider takes the room first (up to its width, below).
    layout->addWidget(m_pSlider, 1);
    layout->addWidget(m_pNextButton);
    layout->addWidget(m_pPlayButton);
    layout->addWidget(m_pSpeedButton);
    layout->addWidget(labelFrame);
    layout->addStretch();
}

void UDcmPlayerCtrl::InitIcons()
{
    const QString folder = UWidgetStyleTool::UiFolder();
    for (const char* name : {kPlayNormal, kPlayFloat, kPauseNormal, kPauseFloat, kPlusNormal, kPlusFloat,
                             kReduceNormal, kReduceFloat})
    {
        delete m_icons.value(name, nullptr);
        m_icons.insert(name, new QPixmap(folder + name));
    }
    SetButtonIcon(m_pPlayButton, kPlayNormal);
    SetButtonIcon(m_pNextButton, kPlusNormal);
    SetButtonIcon(m_pLastButton, kReduceNormal);
}

void UDcmPlayerCtrl::SetButtonIcon(QPushButton* button, const QString& name)
{
    if (button == nullptr)
        return;
    const QPixmap* pixmap = m_icons.value(name, nullptr);
    const qint64 sourceKey = pixmap != nullptr ? pixmap->cacheKey() : 0;
    // Every jump asks for the play icon: mostly the one shown. A picture
    // loaded again, or an icon set on the button elsewhere, has another key.
    const auto shown = m_shownIcons.constFind(button);
    if (shown != m_shownIcons.constEnd() && shown->source == pixmap && shown->sourceKey == sourceKey &&
        shown->iconKey == button->icon().cacheKey())
        return;
    button->setIcon(pixmap != nullptr ? QIcon(*pixmap) : QIcon());
    m_shownIcons.insert(button, {pixmap, sourceKey, button->icon().cacheKey()});
}

QString UDcmPlayerCtrl::PlayIconName(bool hovered)
{
    if (m_pController->state() == UPlayerControllerBase::PLAYER_PLAYING)
        return hovered ? kPauseFloat : kPauseNormal;
    return hovered ? kPlayFloat : kPlayNormal;
}

bool UDcmPlayerCtrl::CursorInside(QPushButton* button) const
{
    return button->geometry().contains(mapFromGlobal(QCursor::pos()));
}

void UDcmPlayerCtrl::slotOnPlayClicked()
{
    switch (m_pController->state())
    {
    case UPlayerControllerBase::PLAYER_PLAYING:
        m_pController->setPaused(true);
        break;
    case UPlayerControllerBase::PLAYER_PAUSED:
        m_pController->setPaused(false);
        break;
    case UPlayerControllerBase::PLAYER_STOPPED:
        m_pController->start(false);
        break;
    }
}

void UDcmPlayerCtrl::slotOnSpeedMenuTrigered(QAction* action)
{
    const QString text = action->text();
    const double factor = text.split("x").at(0).toDouble();
    m_pController->setSpeed(static_cast<int>(factor * 100));
    m_pSpeedButton->setText(tr(text.toUtf8().constData()));
}

void UDcmPlayerCtrl::slotOnSpeedBtnClicked()
{
    m_pSpeedMenu->exec(QCursor::pos());
}

void UDcmPlayerCtrl::slotvalueChanged(float a, float b)
{
    if (a < 0)
        a = 0;
    else if (b - a < 0.5F)
        a = b;
    const float scaled = static_cast<float>(m_pController->frameCount() - 1) * a;
    JumpToFrame(static_cast<int>(scaled / 100.0F), 0);
}

void UDcmPlayerCtrl::slotGetFrame(int frameNumber)
{
    auto* pixmap = new QPixmap();
    m_pController->getPixmap(frameNumber, *pixmap);
    const double rate = m_pController->frameRate();
    const double total = (m_pController->frameCount() - 1) / rate;
    m_pTimeLabel->setText(tr("Time(s):") + QString("%1/%2").arg(TwoDecimals(frameNumber / rate), TwoDecimals(total)));
    m_pFrameLabel->setText(tr("Frame:") + QString("%1/%2").arg(frameNumber + 1).arg(m_pController->frameCount()));
    emit sigShowFrame(frameNumber, pixmap);
    delete pixmap;
}

void UDcmPlayerCtrl::slotUpdatePlayBtnIcon(UPlayerControllerBase::PlayerState state)
{
    (void)state;
    SetButtonIcon(m_pPlayButton, PlayIconName(CursorInside(m_pPlayButton)));
}

void UDcmPlayerCtrl::slotFrameChanged(int frameNumber)
{
    // A cine of one frame has no distance to cover: the slider stays at 0.
    const int last = m_pController->frameCount() - 1;
    const float position = last > 0 ? static_cast<float>(frameNumber) / static_cast<float>(last) * 100.0F : 0.0F;
    m_pSlider->setCurValue(position);
    repaint();
}

void UDcmPlayerCtrl::slotOnLastFrameClicked()
{
    JumpToFrame(m_pController->currentFrameNumber() - 1, 0);
}

void UDcmPlayerCtrl::slotOnNextFrameClicked()
{
    JumpToFrame(m_pController->currentFrameNumber() + 1, 0);
}

void UDcmPlayerCtrl::mouseMoveEvent(QMouseEvent* event)
{
    QFrame::mouseMoveEvent(event);
    // Before Init there are no buttons.
    if (m_pPlayButton == nullptr)
        return;
    const QPoint at = mapFromGlobal(event->globalPos());
    if (m_pPlayButton->geometry().contains(at))
    {
        SetButtonIcon(m_pPlayButton, PlayIconName(true));
    }
    else if (m_pLastButton->geometry().contains(at))
    {
        SetButtonIcon(m_pLastButton, kReduceFloat);
    }
    else if (m_pNextButton->geometry().contains(at))
    {
        SetButtonIcon(m_pNextButton, kPlusFloat);
    }
    else
    {
        SetButtonIcon(m_pPlayButton, PlayIconName(false));
        SetButtonIcon(m_pLastButton, kReduceNormal);
        SetButtonIcon(m_pNextButton, kPlusNormal);
    }
}

void UDcmPlayerCtrl::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    if (m_pPlayButton == nullptr)
        return;
    const int h = height();
    const int w = width();
    m_pLastButton->setFixedSize(h, h);
    m_pNextButton->setFixedSize(h, h);
    m_pPlayButton->setFixedSize(h, h);
    // Its share of the bar's width where there is room for it, and less
    // (down to twice the bar's height) where there is not: a width fixed
    // from the bar's own width would keep the bar, and a window holding it,
    // from ever getting narrower.
    const int share = static_cast<int>(w / m_fSliderWidthDivisor);
    m_pSlider->setMinimumSize(std::min(share, 2 * h), h);
    m_pSlider->setMaximumSize(share, h);
    // The speed and the labels have their shares of the bar's height, or
    // more where their texts would not fit those (a low bar, a wide font):
    // every speed of the menu, and a label's text at its widest, as when the
    // cine reaches its last frame.
    QStringList speeds;
    for (const QAction* action : m_pSpeedMenu->actions())
        speeds << action->text();
    speeds << m_pSpeedButton->text();
    m_pSpeedButton->setFixedSize(std::max(h * 6 / 5, TextRoom(m_pSpeedButton, speeds)), h);
    for (QLabel* label : {m_pTimeLabel, m_pFrameLabel})
        label->setFixedSize(std::max(5 * h, TextRoom(label, {label->text(), WidestForm(label->text())})), h);
}

void UDcmPlayerCtrl::ConnectTimelineController(bool withFrames)
{
    disconnect(m_pController, SIGNAL(frameChanged(int, int, bool)), this, SLOT(slotGetFrame(int, int, bool)));
    disconnect(m_pController, SIGNAL(stateChanged(UPlayerControllerBase::PlayerState)), this,
               SLOT(slotUpdatePlayBtnIcon(UPlayerControllerBase::PlayerState)));
    if (withFrames)
    {
        connect(m_pController, SIGNAL(frameChanged(int, int, bool)), this, SLOT(slotGetFrame(int, int, bool)));
        connect(m_pController, SIGNAL(stateChanged(UPlayerControllerBase::PlayerState)), this,
                SLOT(slotUpdatePlayBtnIcon(UPlayerControllerBase::PlayerState)));
    }
    disconnect(m_pSlider, SIGNAL(valueChanged(float, float)), this, SLOT(slotvalueChanged(float, float)));
    connect(m_pSlider, SIGNAL(valueChanged(float, float)), this, SLOT(slotvalueChanged(float, float)));
    disconnect(m_pController, SIGNAL(frameChanged(int, int, bool)), this, SLOT(slotFrameChanged(int, int, bool)));
    connect(m_pController, SIGNAL(frameChanged(int, int, bool)), this, SLOT(slotFrameChanged(int, int, bool)));
}
