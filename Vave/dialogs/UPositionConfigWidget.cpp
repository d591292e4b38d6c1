/*
 * Shows two example pictures side by side, one of them framed as the current choice, with an
 * explanation and a button that moves the frame to the other side. The choice is a single flag,
 * and the frames are redrawn from it after each change. Resizing drives the rest: the widget's own
 * resize reloads and stretches the pictures, while a resize of the text's viewport, caught by an
 * event filter, refits the explanation's font.
 */
#include "UPositionConfigWidget.h"

#include "UViewButton.h"
#include "UWidgetStyleTool.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QResizeEvent>
#include <QTextDocument>
#include <QTextEdit>

namespace
{
const char* const kSelectedStyle = "background:transparent;color:#D2D2D2;border:1px;border-style:solid;"
                                   "border-color:rgb(52, 124, 124);";
const char* const kPlainStyle = "background:transparent;color:#D2D2D2;";

// Stretches the picture to the label's current size without keeping its proportions. A file that
// is missing or unreadable gives a null pixmap, and the label is emptied so that no earlier
// picture stays.
void ShowPicture(QLabel* label, const QString& path)
{
    const QPixmap picture(path);
    if (picture.isNull())
    {
        label->clear();
        return;
    }
    label->setPixmap(picture.scaled(label->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

// The explanation's sizes, largest first.
constexpr int kExplanationPoints = 14;
constexpr int kSmallestExplanationPoints = 9;
} // namespace

UPositionConfigWidget::UPositionConfigWidget(QWidget* parent, Question question)
    : QWidget(parent), m_pLeftLabel(new QLabel(this)), m_pRightLabel(new QLabel(this)),
      m_pExplanation(new QTextEdit(this)),
      m_pSwitchButton(new UViewButton(this, false, "", "", "", false, "", "", "", 0, 0, 0))
{
    // The grid alone sizes the labels: a label would otherwise grow to its
    // stretched picture and never shrink again.
    for (QLabel* label : {m_pLeftLabel, m_pRightLabel})
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    ShowSelection();
    m_pExplanation->setReadOnly(true);
    m_pExplanation->setStyleSheet(QStringLiteral("outline:none;background:transparent;color:#D2D2D2;border:none;"));
    m_pExplanation->setPlainText(
        question == Question::kColourNotTold
            ? tr("Velmora could not tell from this loop's frames whether its contrast image is in colour, so it "
                 "cannot tell on which side of the frame the contrast image lies. It proposes the left side, "
                 "framed: press Switch for the right side, then OK.")
            : tr("Please select a view mode that matches the window position(left or right) of the selected file "
                 "image."));
    QFont font(UWidgetStyleTool::StandardFontFamily());
    font.setPointSize(kExplanationPoints);
    m_pExplanation->setFont(font);
    // The text is laid out in the viewport, not in the outer text edit, so the viewport's resize
    // is the one to watch.
    m_pExplanation->viewport()->installEventFilter(this);
    m_pSwitchButton->setText(tr("Switch"));
    // The names are matched at run time: renaming onSwitch would still compile but leave the
    // button without effect.
    connect(m_pSwitchButton, SIGNAL(clicked()), this, SLOT(onSwitch()));

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_pLeftLabel, 0, 0, 5, 1);
    layout->addWidget(m_pRightLabel, 0, 1, 5, 1);
    layout->addWidget(m_pExplanation, 0, 2, 4, 2);
    layout->addWidget(m_pSwitchButton, 4, 2, 1, 2);
    // The explanation's columns wide enough for a few words a line: at a
    // sixth of the width its sentence ran past the box's foot.
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 3);
    layout->setColumnStretch(2, 2);
    layout->setColumnStretch(3, 2);
}

UPositionConfigWidget::~UPositionConfigWidget() = default;

QString UPositionConfigWidget::ExampleFolder()
{
    return QCoreApplication::applicationDirPath() + "/UserData/VAVE";
}

void UPositionConfigWidget::onSwitch()
{
    m_bLeftSelected = !m_bLeftSelected;
    ShowSelection();
}

// Sets both labels together, so exactly one carries the frame.
void UPositionConfigWidget::ShowSelection()
{
    m_pLeftLabel->setStyleSheet(QString::fromLatin1(m_bLeftSelected ? kSelectedStyle : kPlainStyle));
    m_pRightLabel->setStyleSheet(QString::fromLatin1(m_bLeftSelected ? kPlainStyle : kSelectedStyle));
}

bool UPositionConfigWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pExplanation->viewport() && event->type() == QEvent::Resize)
        FitExplanation();
    // The event is passed on, so the text edit still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

// Takes the largest size from 14 down to 10 points whose text fits the viewport's height, else 9,
// which is used without a test. If the text is 120 high at 14 points and 105 at 13, a viewport 110
// high gets 13.
void UPositionConfigWidget::FitExplanation()
{
    const int width = m_pExplanation->viewport()->width();
    const int height = m_pExplanation->viewport()->height();
    if (width <= 0 || height <= 0)
        return;
    // The explanation laid out as the box lays it out, at each size.
    QTextDocument trial;
    // Margin and width must match the real box, or lines would break elsewhere and the measured
    // height would be wrong.
    trial.setDocumentMargin(m_pExplanation->document()->documentMargin());
    trial.setPlainText(m_pExplanation->toPlainText());
    trial.setTextWidth(width);
    QFont font = m_pExplanation->font();
    int points = kExplanationPoints;
    for (; points > kSmallestExplanationPoints; --points)
    {
        font.setPointSize(points);
        trial.setDefaultFont(font);
        if (trial.size().height() <= height)
            break;
    }
    font.setPointSize(points);
    // Setting the font only on a change spares a new layout on resizes that keep the size.
    if (font != m_pExplanation->font())
        m_pExplanation->setFont(font);
}

void UPositionConfigWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Scaling starts from the files each time, so shrinking and growing again does not blur the
    // pictures.
    const QString folder = ExampleFolder();
    ShowPicture(m_pLeftLabel, folder + "/left.bmp");
    ShowPicture(m_pRightLabel, folder + "/right.bmp");
}
