/*
 * Puts the picture chooser into a framed dialog with an OK button; the selection lives in the
 * content widget alone and IsLeftSelected reads it through, so it can still be asked after
 * accept() while the dialog object exists.
 */
#include "USetVAVEPositionUI.h"

#include "UPositionConfigWidget.h"
#include "UViewButton.h"

#include <QKeyEvent>

namespace
{
constexpr int kWidth = 890;
constexpr int kHeight = 458;
} // namespace

USetVAVEPositionUI::USetVAVEPositionUI(QWidget* parent, Question question)
    : DialogFrame(parent, tr("Set Contrast Harmonic Position"), true, kWidth, kHeight), m_strOkText(tr("OK"))
{
    if (!m_strOkText.isEmpty())
    {
        m_pOkButton = new UViewButton(this, false, "", "", "", false, "", "", "", 0, 0, 0);
        m_pOkButton->setText(m_strOkText);
        connect(m_pOkButton, SIGNAL(clicked()), this, SLOT(OnOKButtonClicked()));
    }
    m_pContent = new UPositionConfigWidget(this, question);
    m_pContent->setStyleSheet(QStringLiteral("background:transparent;"));
}

USetVAVEPositionUI::~USetVAVEPositionUI() = default;

bool USetVAVEPositionUI::IsLeftSelected() const
{
    return m_pContent->IsLeftSelected();
}

void USetVAVEPositionUI::OnOKButtonClicked()
{
    accept();
}

void USetVAVEPositionUI::keyPressEvent(QKeyEvent* event)
{
    // Taken and dropped: neither Escape nor Enter may end the question.
    event->accept();
}

// At 890 by 458 the button lands at x 361, y 408, and the content at y 91 with height 274, so it
// ends at 365, 43 pixels above the button.
void USetVAVEPositionUI::resizeEvent(QResizeEvent* event)
{
    DialogFrame::resizeEvent(event);
    const int w = width();
    const int h = height();
    if (m_pOkButton != nullptr)
        m_pOkButton->setGeometry(w / 2 - 84, h - 50, 168, 40);
    m_pContent->setGeometry(40, h / 5, w - 80, 3 * h / 5);
}
