/*
 * Lays a title label and a value row inside a push button and keeps both in step with the
 * highlighting and the button's height. A step in the row arrives at onValueChange and leaves as
 * SigMenuValue, while SetCurrentIndex passes down to the row and emits nothing. The title's look
 * is one style sheet built from a colour and a pixel size, both stored, because SetHighlighted and
 * resizeEvent each change one and must keep the other.
 */
#include "UAdjustablePushButton.h"

#include "UAdjustablePushButtonPart.h"
#include "UGeneralCommandPanel.h"
#include "UMenuButtonLayout.h"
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
// %1 the text colour, %2 the title's pixels.
const char* const kTitleStyle = "QLabel{background:transparent;border:none;font-family:Roboto;font-size:%2px;"
                                "qproperty-alignment:AlignCenter;color:%1;}";
constexpr int kMargin = 10;
constexpr int kSpacing = 5;
constexpr int kTitlePixels = 16;
constexpr int kValuePoints = 12;
// The least they are made in a button lower than its full height.
constexpr int kSmallestTitlePixels = 12;
constexpr int kSmallestValuePoints = 9;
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
    // The colour and size here match the initial values of the two members. Later restyling on a
    // resize reads m_strTitleColour, so a different colour given only here would be lost at the
    // first change of size.
    m_pTitleLabel->setStyleSheet(QString::fromLatin1(kTitleStyle).arg(kNormalText).arg(m_nTitlePixels));
    connect(m_pPart, SIGNAL(ValueChange(int)), this, SLOT(onValueChange(int)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    column->setSpacing(kSpacing);
    // The title label was created without a parent; adding it to the button's own layout makes the
    // button its parent, which then deletes it.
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
    // Stored because a resize rebuilds the whole sheet: without it a highlighted title would fall
    // back to the normal colour once its size changed.
    m_strTitleColour = QString::fromLatin1(colour);
    m_pTitleLabel->setStyleSheet(QString::fromLatin1(kTitleStyle).arg(colour).arg(m_nTitlePixels));
    m_pPart->SetTextColour(colour);
}

void UAdjustablePushButton::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    // Lower than its full height in a crowded column: its margins, its
    // spacing, its title and its value in proportion.
    const double share = UGeneralCommandPanel::HeightShare(size());
    // At a share of 0.5 the margin becomes 5 and the spacing 3 (2.5 rounded), while the title
    // stops at 12 pixels instead of 8 and the value at 9 points instead of 6.
    const int margin = ShareOf(kMargin, share, 2);
    layout()->setContentsMargins(margin, margin, margin, margin);
    layout()->setSpacing(ShareOf(kSpacing, share, 1));
    const int title = ShareOf(kTitlePixels, share, kSmallestTitlePixels);
    // A new style sheet makes Qt style the label again, so it is set only when the rounded size
    // differs.
    if (title != m_nTitlePixels)
    {
        m_nTitlePixels = title;
        m_pTitleLabel->setStyleSheet(QString::fromLatin1(kTitleStyle).arg(m_strTitleColour).arg(m_nTitlePixels));
    }
    m_pPart->SetValuePointSize(ShareOf(kValuePoints, share, kSmallestValuePoints));
}

void UAdjustablePushButton::SetCurrentIndex(int index)
{
    m_pPart->SetCurrentIndex(index);
}

int UAdjustablePushButton::GetCurrentIndex() const
{
    return m_pPart->GetCurrentIndex();
}
