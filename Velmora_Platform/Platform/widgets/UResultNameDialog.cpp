/*
 * Creates the buttons, label and edit field once in the constructor and positions them by hand in
 * resizeEvent, since no layout manages them. OK copies the field into m_strFileName and calls
 * accept() only when that copy is not empty; otherwise it shows a warning and the dialog stays
 * open. Cancel goes straight to reject().
 */
#include "UResultNameDialog.h"

#include "UViewButton.h"
#include "UViewConfirmDlg.h"
#include "UWidgetStyleTool.h"

#include <QLabel>
#include <QTextEdit>

namespace
{
constexpr int kWidth = 450;
constexpr int kHeight = 220;
} // namespace

UResultNameDialog::UResultNameDialog(QWidget* parent)
    : DialogFrame(parent, tr("Save"), true, kWidth, kHeight), m_strOkText(tr("OK")), m_strCancelText(tr("Cancel"))
{
    // A window of its own over its parent: the frame's flags alone would
    // make it a child widget, which a hidden parent never shows.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // A button is made only for a non-empty text, so either pointer can stay null, and resizeEvent
    // has to test for that.
    if (!m_strOkText.isEmpty())
    {
        m_pOkButton = MakeButton(m_strOkText);
        connect(m_pOkButton, &UViewButton::clicked, this, &UResultNameDialog::OnOKButtonClicked);
    }
    if (!m_strCancelText.isEmpty())
    {
        m_pCancelButton = MakeButton(m_strCancelText);
        connect(m_pCancelButton, &UViewButton::clicked, this, &UResultNameDialog::reject);
    }
    QFont font(UWidgetStyleTool::StandardFontFamily());
    font.setPixelSize(16);
    m_pFileNameLabel = new QLabel(tr("FileName"), this);
    m_pFileNameLabel->setTextFormat(Qt::PlainText);
    m_pFileNameLabel->setFont(font);
    m_pFileNameLabel->setStyleSheet(QStringLiteral("background:transparent;color:#D2D2D2;"));
    m_pFileNameEdit = new QTextEdit(this);
    // A name is plain text: what is pasted in is taken as its characters,
    // and no picture it names is loaded.
    m_pFileNameEdit->setAcceptRichText(false);
    m_pFileNameEdit->setFont(font);
    m_pFileNameEdit->setStyleSheet(
        QStringLiteral("background:transparent;color:#D2D2D2;border:0px;border-bottom:1px solid #D2D2D2"));
}

UResultNameDialog::~UResultNameDialog() = default;

UViewButton* UResultNameDialog::MakeButton(const QString& text)
{
    auto* button = new UViewButton(this, false, "", "", "", false, "", "", "", 0, 0, 0);
    button->setText(text);
    return button;
}

void UResultNameDialog::OnOKButtonClicked()
{
    // Stored before the check, so a refused empty name also clears one taken earlier.
    m_strFileName = m_pFileNameEdit->toPlainText();
    if (!m_strFileName.isEmpty())
    {
        accept();
        return;
    }
    UViewConfirmBox(nullptr, UVIEW_DLG_WARNING, tr("Warning"), tr("FileName is empty."), tr("OK"), QString(),
                    QString());
}

void UResultNameDialog::resizeEvent(QResizeEvent* event)
{
    DialogFrame::resizeEvent(event);
    const int w = width();
    const int h = height();
    // The buttons are 168 wide and start or end 10 from the centre: at width 450, OK spans 47 to
    // 215 and Cancel 235 to 403.
    if (m_pOkButton != nullptr)
        m_pOkButton->setGeometry(w / 2 - 178, h - 50, 168, 40);
    if (m_pCancelButton != nullptr)
        m_pCancelButton->setGeometry(w / 2 + 10, h - 50, 168, 40);
    m_pFileNameLabel->setGeometry(40, 70, w - 80, 30);
    m_pFileNameEdit->setGeometry(40, 110, w - 80, 30);
}
