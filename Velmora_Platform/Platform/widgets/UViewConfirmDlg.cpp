#include "UViewConfirmDlg.h"

#include "UViewButton.h"
#include "UWidgetStyleTool.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

const int UViewConfirmDlg::DEAFULT_MARGIN = 10;
const int UViewConfirmDlg::SINGLE_BTN_WIDTH = 250;
const int UViewConfirmDlg::SINGLE_BTN_HEIGHT = 40;
const int UViewConfirmDlg::DOUBLE_BTN_WIDTH = 160;
const int UViewConfirmDlg::DOUBLE_BTN_HEIGHT = 40;
const int UViewConfirmDlg::TRIBLE_BTN_WIDTH = 160;
const int UViewConfirmDlg::TRIBLE_BTN_HEIGHT = 40;
const int UViewConfirmDlg::ICON_LABEL_WIDTH = 80;
const int UViewConfirmDlg::INFO_LABEL_HEIGHT = 80;
const QString UViewConfirmDlg::Label_Style =
    "background-color:transparent;border:10px;border-image:url(%1) strech;color:#D2D2D2;";

namespace
{
const char* const kConfirmTextStyle = "background-color:transparent;color:#D2D2D2;";

const char* const kConfirmInputStyle =
    "QLineEdit{border-image:url('%1ButtonGeneral_Normal.png');border:6px;padding:4px;qproperty-alignment:AlignCenter;"
    "color:#D2D2D2;}"
    "QLineEdit:hover{border-image:url('%1ButtonGeneral_Normal.png');border:6px;padding:4px;color:#D2D2D2;}"
    "QLineEdit:pressed{border-image:url('%1ButtonGeneral_Normal.png');border:6px;padding:4px;color:#D2D2D2;}"
    "QLineEdit:disabled{border-image:url('%1ButtonGeneral_Invalid.png');border:6px;padding:4px;color:#3f3f3f;}";

// A text area in the kit's dark look: no frame, the dialog's background
// through it, and thin scroll bars that show only when the text needs them.
const char* const kTextAreaStyle =
    "QScrollArea{background:transparent;border:none;}"
    "QScrollBar:vertical{width:6px;background:black;margin:0px;}"
    "QScrollBar::handle:vertical{background:#2D2D2D;border-radius:3px;min-height:20px;}"
    "QScrollBar:horizontal{height:6px;background:black;margin:0px;}"
    "QScrollBar::handle:horizontal{background:#2D2D2D;border-radius:3px;min-width:20px;}"
    "QScrollBar::add-line,QScrollBar::sub-line{width:0px;height:0px;}"
    "QScrollBar::add-page,QScrollBar::sub-page{background:black;}";

// The box at its smallest, as the programs were laid out for: a message
// of up to two lines sits in its middle, between the title and the buttons.
constexpr int kBaseWidth = 620;
constexpr int kBaseHeight = 320;
constexpr int kInputTop = (kBaseHeight - 160) / 2;
constexpr int kInputLineWidth = 400;
constexpr int kInputLineHeight = 40;
// A text that needs a larger box comes as close as this to the title above
// and to the button row below.
constexpr int kTightTop = 80;
constexpr int kTightBelow = 70;
// Room the box leaves free around it on the screen.
constexpr int kScreenMargin = 40;
// Room kept free between the text and the box's right edge.
constexpr int kTextRightRoom = 30;
// Details beyond this height scroll; at least this much of them is shown.
constexpr int kDetailsMaxHeight = 240;
constexpr int kDetailsMinHeight = 60;

QString ConfirmIconName(UVIEW_DLG_TYPE type)
{
    switch (type)
    {
    case UVIEW_DLG_INFO:
        return "Dialog_Icon_Info.png";
    case UVIEW_DLG_WARNING:
        return "Dialog_Icon_Warning.png";
    case UVIEW_DLG_SUCCESS:
        return "Dialog_Icon_Success.png";
    case UVIEW_DLG_ERROR:
        return "Dialog_Icon_Error.png";
    default:
        return "Dialog_Icon_Confirm.png";
    }
}

// A label of outside text: plain, wrapped, in the dialog's colours.
QLabel* TextLabel(const QString& text, const QFont& font)
{
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setStyleSheet(kConfirmTextStyle);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

QScrollArea* TextArea(QWidget* parent, QLabel* label)
{
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setStyleSheet(kTextAreaStyle);
    area->setWidgetResizable(false);
    area->setWidget(label);
    area->viewport()->setAutoFillBackground(false);
    label->setAutoFillBackground(false);
    return area;
}

int ScrollBarRoom(const QScrollArea* area)
{
    return area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area->verticalScrollBar());
}

// The label as large as its whole text needs at the area's width (wider
// only for a word longer than the area), and at least as large as the
// area; the area scrolls what it cannot show.
void FitLabel(QScrollArea* area, QLabel* label)
{
    int width = area->width();
    int height = label->heightForWidth(width);
    if (height > area->height())
    {
        width = std::max(1, width - ScrollBarRoom(area));
        height = label->heightForWidth(width);
    }
    width = std::max(width, label->minimumSizeHint().width());
    const int room = area->height() - (width > area->width() ? ScrollBarRoom(area) : 0);
    label->resize(width, std::max(height, room));
}

// The part of the screen the box may take.
QRect ScreenRoom(const QWidget* parent)
{
    const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen != nullptr ? screen->availableGeometry() : QRect();
    return available.adjusted(kScreenMargin, kScreenMargin, -kScreenMargin, -kScreenMargin);
}
} // namespace

UViewConfirmDlg::UViewConfirmDlg(QWidget* parent, UVIEW_DLG_TYPE type, QString title, QString message,
                                 QString acceptText, QString rejectText, QString discardText, QString details)
    : DialogFrame(parent, title, !acceptText.isEmpty() || !rejectText.isEmpty() || !discardText.isEmpty(), kBaseWidth,
                  kBaseHeight),
      m_type(type), m_acceptText(acceptText), m_rejectText(rejectText), m_discardText(discardText), m_message(message),
      m_details(details)
{
    setFixedSize(kBaseWidth, kBaseHeight);
    InitButtons();
    InitLabels();
}

UViewButton* UViewConfirmDlg::MakeButton(const QString& text)
{
    auto* button = new UViewButton(this, false, "", "", "", false, "", "", "", 0, 0, 0);
    button->setText(text);
    return button;
}

void UViewConfirmDlg::InitButtons()
{
    if (!m_acceptText.isEmpty())
    {
        m_pAcceptButton = MakeButton(m_acceptText);
        connect(m_pAcceptButton, SIGNAL(clicked()), this, SLOT(accept()));
    }
    if (!m_rejectText.isEmpty())
    {
        m_pRejectButton = MakeButton(m_rejectText);
        connect(m_pRejectButton, SIGNAL(clicked()), this, SLOT(reject()));
    }
    if (!m_discardText.isEmpty())
    {
        m_pDiscardButton = MakeButton(m_discardText);
        connect(m_pDiscardButton, SIGNAL(clicked()), this, SLOT(discardBtnClicked()));
    }
    PlaceButtons();
}

void UViewConfirmDlg::InitLabels()
{
    const QString family = UWidgetStyleTool::StandardFontFamily();
    if (m_type == UVIEW_DLG_INPUT)
    {
        QFont font(family);
        font.setPixelSize(18);
        m_pInputLine = new QLineEdit(this);
        m_pInputLine->setStyleSheet(QString(kConfirmInputStyle).arg(UWidgetStyleTool::UiFolder()));
        m_pInputLine->setFont(font);
        connect(m_pInputLine, SIGNAL(textChanged(const QString&)), this, SIGNAL(signalInputContext(const QString&)));
        font.setWeight(75);
        m_pInputTitleLabel = TextLabel(m_message, font);
        m_pMessageArea = TextArea(this, m_pInputTitleLabel);
    }
    else
    {
        m_pIconLabel = new QLabel(this);
        m_pIconLabel->setFixedSize(ICON_LABEL_WIDTH, INFO_LABEL_HEIGHT);
        m_pIconLabel->setStyleSheet(Label_Style.arg(UWidgetStyleTool::UiFolder() + ConfirmIconName(m_type)));
        QFont font(family);
        font.setPointSize(15);
        font.setWeight(75);
        m_pMessageLabel = TextLabel(m_message, font);
        m_pMessageArea = TextArea(this, m_pMessageLabel);
    }
    // The message area reaches the box's edge; its text keeps clear of it.
    qobject_cast<QLabel*>(m_pMessageArea->widget())->setContentsMargins(0, 0, kTextRightRoom, 0);
    if (!m_details.isEmpty())
    {
        QFont font(family);
        font.setPointSize(12);
        m_pDetailsLabel = TextLabel(m_details, font);
        m_pDetailsArea = TextArea(this, m_pDetailsLabel);
    }
    FitToText();
    PlaceLabels();
}

int UViewConfirmDlg::TextIndent() const
{
    // The message stands right of the icon; an input box has none.
    return m_type == UVIEW_DLG_INPUT ? 0 : ICON_LABEL_WIDTH + DEAFULT_MARGIN;
}

int UViewConfirmDlg::TextLeft() const
{
    return width() / 8 + TextIndent();
}

void UViewConfirmDlg::FitToText()
{
    QLabel* message = m_pMessageLabel != nullptr ? m_pMessageLabel : m_pInputTitleLabel;
    const QRect room = ScreenRoom(parentWidget());
    const int widest = std::max(kBaseWidth, room.width());
    const int tallest = std::max(kBaseHeight, room.height());
    const int indent = TextIndent();
    const auto textWidth = [indent](int boxWidth) { return boxWidth - boxWidth / 8 - indent; };

    // Wide enough for the widest word: a long file name has no place to
    // break.
    int needed = message->minimumSizeHint().width();
    if (m_pDetailsLabel != nullptr)
        needed = std::max(needed, m_pDetailsLabel->minimumSizeHint().width() + ScrollBarRoom(m_pDetailsArea) +
                                      kTextRightRoom);
    int boxWidth = kBaseWidth;
    while (boxWidth < widest && textWidth(boxWidth) < needed)
        boxWidth = std::min(widest, boxWidth + std::max(1, needed - textWidth(boxWidth)));

    // As high as the whole text; long details scroll.
    const int wrapWidth = textWidth(boxWidth);
    m_nMessageHeight = std::max(INFO_LABEL_HEIGHT, message->heightForWidth(wrapWidth));
    m_nDetailsHeight = 0;
    int gaps = 0;
    if (m_pDetailsLabel != nullptr)
    {
        m_nDetailsHeight = std::min(kDetailsMaxHeight, m_pDetailsLabel->heightForWidth(wrapWidth - kTextRightRoom));
        gaps += DEAFULT_MARGIN;
    }
    if (m_pInputLine != nullptr)
        gaps += DEAFULT_MARGIN + kInputLineHeight;
    const int top = m_pInputLine != nullptr ? kInputTop : kTightTop;
    // What the screen cannot hold scrolls: the details first, down to a
    // few lines, then the message.
    int excess = top + m_nMessageHeight + gaps + m_nDetailsHeight + kTightBelow - tallest;
    if (excess > 0 && m_nDetailsHeight > kDetailsMinHeight)
    {
        const int taken = std::min(excess, m_nDetailsHeight - kDetailsMinHeight);
        m_nDetailsHeight -= taken;
        excess -= taken;
    }
    if (excess > 0)
        m_nMessageHeight = std::max(INFO_LABEL_HEIGHT, m_nMessageHeight - excess);
    const int text = m_nMessageHeight + gaps + m_nDetailsHeight;
    const int boxHeight = std::max(kBaseHeight, top + text + kTightBelow);
    // The text in the middle of the box, as in the smallest one.
    m_nTextTop = m_pInputLine != nullptr ? kInputTop : std::max(kTightTop, (boxHeight - text) / 2);
    setFixedSize(boxWidth, boxHeight);
}

void UViewConfirmDlg::discardBtnClicked()
{
    done(3);
}

void UViewConfirmDlg::resizeEvent(QResizeEvent* event)
{
    DialogFrame::resizeEvent(event);
    PlaceButtons();
    PlaceLabels();
}

void UViewConfirmDlg::PlaceButtons()
{
    const int top = height() - DEAFULT_MARGIN - SINGLE_BTN_HEIGHT;
    const int half = width() / 2;
    // Only the rows the programs use are laid out; other combinations keep
    // their buttons where Qt put them.
    if (m_pAcceptButton != nullptr && m_pRejectButton == nullptr && m_pDiscardButton == nullptr)
    {
        m_pAcceptButton->setGeometry((width() - SINGLE_BTN_WIDTH) / 2, top, SINGLE_BTN_WIDTH, SINGLE_BTN_HEIGHT);
    }
    else if (m_pAcceptButton != nullptr && m_pRejectButton != nullptr && m_pDiscardButton == nullptr)
    {
        m_pAcceptButton->setGeometry(half - DOUBLE_BTN_WIDTH - DEAFULT_MARGIN, top, DOUBLE_BTN_WIDTH,
                                     DOUBLE_BTN_HEIGHT);
        m_pRejectButton->setGeometry(half + DEAFULT_MARGIN, top, DOUBLE_BTN_WIDTH, DOUBLE_BTN_HEIGHT);
    }
    else if (m_pAcceptButton != nullptr && m_pRejectButton != nullptr && m_pDiscardButton != nullptr)
    {
        m_pAcceptButton->setGeometry(half - 250, top, TRIBLE_BTN_WIDTH, TRIBLE_BTN_HEIGHT);
        m_pRejectButton->setGeometry(half - 80, top, TRIBLE_BTN_WIDTH, TRIBLE_BTN_HEIGHT);
        m_pDiscardButton->setGeometry(half + 90, top, TRIBLE_BTN_WIDTH, TRIBLE_BTN_HEIGHT);
    }
}

void UViewConfirmDlg::PlaceLabels()
{
    if (m_pMessageArea == nullptr)
        return;
    const int left = TextLeft();
    const int textWidth = width() - left;
    m_pMessageArea->setGeometry(left, m_nTextTop, textWidth, m_nMessageHeight);
    FitLabel(m_pMessageArea, qobject_cast<QLabel*>(m_pMessageArea->widget()));
    int below = m_nTextTop + m_nMessageHeight;
    if (m_pInputLine != nullptr)
    {
        m_pInputLine->setGeometry(left, below + DEAFULT_MARGIN, kInputLineWidth, kInputLineHeight);
        below = m_pInputLine->geometry().bottom() + 1;
    }
    if (m_pIconLabel != nullptr)
        m_pIconLabel->setGeometry(width() / 8, m_nTextTop, ICON_LABEL_WIDTH, INFO_LABEL_HEIGHT);
    if (m_pDetailsArea != nullptr)
    {
        m_pDetailsArea->setGeometry(left, below + DEAFULT_MARGIN, textWidth - kTextRightRoom, m_nDetailsHeight);
        FitLabel(m_pDetailsArea, m_pDetailsLabel);
    }
}

int UViewConfirmBox(QWidget* parent, UVIEW_DLG_TYPE type, QString title, QString message, QString acceptText,
                    QString rejectText, QString discardText, QString details)
{
    UViewConfirmDlg dialog(parent, type, title, message, acceptText, rejectText, discardText, details);
    dialog.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    return dialog.exec();
}
