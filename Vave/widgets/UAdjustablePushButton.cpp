#include "UAdjustablePushButton.h"

#include "UAdjustablePushButtonPart.h"
#include "UWidgetStyleTool.h"

#include <QFont>
#include <QLabel>
#include <QVBoxLayout>

namespace
{
const char* const kButtonStyle =
    "QPushButton{outline:none;background-color:rgba(59,59,68,0.5);border:solid rgba(150,148,168,0.20);"
    "border-radius:5px;color:#D2D2D2;font-family:Roboto;font-size:15px;text-align:center;}"
    "QPushButton:hover{background-color:rgb(65,65,65);border:1px solid rgb(52,124,124);border-radius:5px;"
    "color:#C6C6C6;}"
    "QPushButton:pressed{background-color:rgba(65,65,65,0.6);border-radius:5px;color:#C6C6C6;}"
    "QPushButton:disabled{background-color:rgba(59,59,68,0.2);border:solid rgba(150,148,168,0.20);"
    "border-radius:5px;color:rgba(240,248,255,0.20);}"
    "QPushButton:checked{background-color:rgb(0,42,42);border:1px solid rgb(52,124,124);border-radius:5px;"
    "color:rgb(0,255,255);}"
    "QPushButton:checked:hover{background-color:rgba(0,42,42,0.6);border:1px solid #00ffff;border-radius:5px;"
    "color:rgb(0,255,255);}"
    "QPushButton:checked:pressed{background-color:rgba(0,42,42,0.6);border:1px solid rgb(52,124,124);"
    "border-radius:5px;color:rgb(0,255,255);}";
// %1 the text colour.
const char* const kTitleStyle = "QLabel{background:transparent;border:none;font-family:Roboto;font-size:16px;"
                                "qproperty-alignment:AlignCenter;color:%1;}";
constexpr const char* kNormalText = "#D2D2D2";
constexpr const char* kHighlightText = "rgb(0,255,255)";
} // namespace

UAdjustablePushButton::UAdjustablePushButton(const QString& title, const QStringList& texts, int startIndex,
                                             QWidget* parent)
    : QPushButton(parent), m_strTitle(title), m_pTitleLabel(new QLabel(title)),
      m_pPart(new UAdjustablePushButtonPart(startIndex, texts, this))
{
    setStyleSheet(kButtonStyle);
    setFont(QFont(UWidgetStyleTool::StandardFontFamily(), 12));
    m_pTitleLabel->setTextFormat(Qt::PlainText);
    m_pTitleLabel->setWordWrap(true);
    m_pTitleLabel->setAlignment(Qt::AlignCenter);
    m_pTitleLabel->setStyleSheet(QString::fromLatin1(kTitleStyle).arg(kNormalText));
    connect(m_pPart, SIGNAL(ValueChange(int)), this, SLOT(onValueChange(int)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(5);
    column->addWidget(m_pTitleLabel, 3);
    column->addWidget(m_pPart, 2);
}

UAdjustablePushButton::~UAdjustablePushButton() = default;

void UAdjustablePushButton::onValueChange(int index)
{
    emit SigMenuValue(index);
}

void UAdjustablePushButton::SetHighlighted(bool highlighted)
{
    const char* colour = highlighted ? kHighlightText : kNormalText;
    m_pTitleLabel->setStyleSheet(QString::fromLatin1(kTitleStyle).arg(colour));
    m_pPart->SetTextColour(colour);
}

void UAdjustablePushButton::SetCurrentIndex(int index)
{
    m_pPart->SetCurrentIndex(index);
}

int UAdjustablePushButton::GetCurrentIndex() const
{
    return m_pPart->GetCurrentIndex();
}
