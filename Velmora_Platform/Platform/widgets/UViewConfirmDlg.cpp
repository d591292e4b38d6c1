#include "UViewConfirmDlg.h"

#include "UViewButton.h"
#include "UWidgetStyleTool.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>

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
} // namespace

UViewConfirmDlg::UViewConfirmDlg(QWidget* parent, UVIEW_DLG_TYPE type, QString title, QString message,
                                 QString acceptText, QString rejectText, QString discardText)
    : DialogFrame(parent, title, !acceptText.isEmpty() || !rejectText.isEmpty() || !discardText.isEmpty(), 620, 320),
      m_type(type), m_acceptText(acceptText), m_rejectText(rejectText), m_discardText(discardText), m_message(message)
{
    setFixedSize(620, 320);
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
        m_pInputTitleLabel = new QLabel(m_message, this);
        m_pInputTitleLabel->setStyleSheet(kConfirmTextStyle);
        m_pInputTitleLabel->setFont(font);
    }
    else
    {
        m_pIconLabel = new QLabel(this);
        m_pIconLabel->setFixedSize(ICON_LABEL_WIDTH, INFO_LABEL_HEIGHT);
        m_pIconLabel->setStyleSheet(Label_Style.arg(UWidgetStyleTool::UiFolder() + ConfirmIconName(m_type)));
        QFont font(family);
        font.setPointSize(15);
        font.setWeight(75);
        m_pMessageLabel = new QLabel(m_message, this);
        m_pMessageLabel->setStyleSheet(kConfirmTextStyle);
        m_pMessageLabel->setFont(font);
        m_pMessageLabel->setWordWrap(true);
    }
    PlaceLabels();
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
    const int margin = width() / 8;
    if (m_pInputTitleLabel != nullptr && m_pInputLine != nullptr)
    {
        m_pInputTitleLabel->setGeometry(margin, (height() - 160) / 2, width() - margin, INFO_LABEL_HEIGHT);
        m_pInputLine->setGeometry(margin, m_pInputTitleLabel->y() + m_pInputTitleLabel->height() + DEAFULT_MARGIN,
                                  400, 40);
    }
    else if (m_pIconLabel != nullptr && m_pMessageLabel != nullptr)
    {
        const int top = (height() - INFO_LABEL_HEIGHT) / 2;
        m_pIconLabel->setGeometry(margin, top, ICON_LABEL_WIDTH, INFO_LABEL_HEIGHT);
        m_pMessageLabel->setGeometry(margin + 90, top, width() - (margin + 90), INFO_LABEL_HEIGHT);
    }
}

int UViewConfirmBox(QWidget* parent, UVIEW_DLG_TYPE type, QString title, QString message, QString acceptText,
                    QString rejectText, QString discardText)
{
    UViewConfirmDlg dialog(parent, type, title, message, acceptText, rejectText, discardText);
    dialog.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    return dialog.exec();
}
