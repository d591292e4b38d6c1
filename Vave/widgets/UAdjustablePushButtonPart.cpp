/*
 * Keeps an index into a fixed list of texts and shows that entry between two arrow labels. Each
 * slot checks its own end of the list, has Show change index and text together, lets pending
 * events run and then emits ValueChange. SetCurrentIndex also goes through Show but stays silent,
 * so an entry set by code does not come back as a step.
 */
#include "UAdjustablePushButtonPart.h"

#include "UPushButtonLabel.h"
#include "UWidgetStyleTool.h"

#include <QApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

namespace
{
// %1 the images' folder, %2 the normal image, %3 the hover and pressed one.
const char* const kArrowStyle = "QLabel{background:transparent;border-top:1px solid #000000;"
                                "border-image:url(%1%2);}QLabel:hover{border-image:url(%1%3);}";
// Names no font on purpose of SetValuePointSize: a font size in the sheet would override the one
// set through setFont.
const char* const kValueStyle = "QLabel{background:transparent;border:none;qproperty-alignment:AlignCenter;color:%1;}";
constexpr const char* kNormalText = "#D2D2D2";

UPushButtonLabel* Arrow(QWidget* parent, const char* normal, const char* active)
{
    auto* arrow = new UPushButtonLabel(parent);
    // One call fills all three markers, so a percent sign with a digit in the folder's path is not
    // taken for a later marker.
    arrow->setStyleSheet(QString::fromLatin1(kArrowStyle).arg(UWidgetStyleTool::UiFolder(), normal, active));
    return arrow;
}
} // namespace

UAdjustablePushButtonPart::UAdjustablePushButtonPart(int startIndex, const QStringList& texts, QWidget* parent)
    : QFrame(parent), m_pValueLabel(new QLabel(this)), m_nCurrentIndex(startIndex), m_listTexts(texts),
      m_pBackward(Arrow(this, "Backward_Button_Normal.png", "Backward_Button_Activated.png")),
      m_pForward(Arrow(this, "Forward_Button_Normal.png", "Forward_Button_Activated.png"))
{
    if (startIndex >= 0 && startIndex < m_listTexts.size())
        m_strCurrent = m_listTexts.at(startIndex);
    setStyleSheet("background:transparent;");
    m_pValueLabel->setFont(QFont(UWidgetStyleTool::StandardFontFamily(), 12));
    m_pValueLabel->setTextFormat(Qt::PlainText);
    m_pValueLabel->setText(m_strCurrent);
    m_pValueLabel->setAlignment(Qt::AlignCenter);
    SetTextColour(kNormalText);
    connect(m_pBackward, SIGNAL(clicked()), this, SLOT(SlotBackward()));
    connect(m_pForward, SIGNAL(clicked()), this, SLOT(SlotForward()));
    auto* row = new QHBoxLayout(this);
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_pForward, 1);
    row->addWidget(m_pValueLabel, 5);
    row->addWidget(m_pBackward, 1);
}

UAdjustablePushButtonPart::~UAdjustablePushButtonPart() = default;

void UAdjustablePushButtonPart::SetTextColour(const QString& colour)
{
    m_pValueLabel->setStyleSheet(QString::fromLatin1(kValueStyle).arg(colour));
}

void UAdjustablePushButtonPart::SetValuePointSize(int points)
{
    if (m_pValueLabel->font().pointSize() == points)
        return;
    QFont font = m_pValueLabel->font();
    font.setPointSize(points);
    m_pValueLabel->setFont(font);
}

// Makes no range check itself, and QStringList::at needs an index inside the list, so callers
// check first.
void UAdjustablePushButtonPart::Show(int index)
{
    m_nCurrentIndex = index;
    m_strCurrent = m_listTexts.at(index);
    m_pValueLabel->setText(m_strCurrent);
}

void UAdjustablePushButtonPart::SetCurrentIndex(int index)
{
    if (index >= 0 && index < m_listTexts.size())
        Show(index);
}

void UAdjustablePushButtonPart::SlotBackward()
{
    // With three texts, index 2 stops here without a signal; with an empty list the limit is -1,
    // which stops index 0 as well.
    if (m_nCurrentIndex >= m_listTexts.size() - 1)
        return;
    Show(m_nCurrentIndex + 1);
    // The new text is painted before the owner reacts.
    QApplication::processEvents();
    emit ValueChange(m_nCurrentIndex);
}

void UAdjustablePushButtonPart::SlotForward()
{
    if (m_nCurrentIndex <= 0)
        return;
    Show(m_nCurrentIndex - 1);
    // Events handled here may move the index again; the signal carries its value after them.
    QApplication::processEvents();
    emit ValueChange(m_nCurrentIndex);
}
