/*
 * Stacks a bold title and one plain-text label per parameter without gaps, and caps the widget's
 * height by the number of lines. Texts and labels are kept in two parallel vectors in the order of
 * the input.
 */
#include "USRVaveImgParamTextWidget.h"

#include <QFont>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QString LabelStyle(int fontSize, const char* colour)
{
    // The first arg fills %1 with the size in pixels, the second fills %2 with the colour.
    return QString("     \tQLabel { \t\toutline:none;\t\tbackground-color:transparent;    \tborder:none;\t\t"
                   "font-size:%1px;\t\tfont-family:Roboto;\t\ttext-align:center center;\t\tcolor:%2;    \t} ")
        .arg(fontSize)
        .arg(colour);
}

} // namespace

USRVaveImgParamTextWidget::USRVaveImgParamTextWidget(const std::string& title, const std::vector<std::string>& lines,
                                                     QWidget* parent)
    : QWidget(parent), m_strTitle(QString::fromStdString(title))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pTitleLabel = new QLabel(m_strTitle, this);
    m_pTitleLabel->setTextFormat(Qt::PlainText);
    m_pTitleLabel->setStyleSheet(LabelStyle(16, "#BEBEBE"));
    QFont bold = m_pTitleLabel->font();
    bold.setWeight(75);
    m_pTitleLabel->setFont(bold);
    layout->addWidget(m_pTitleLabel, 3);
    for (const std::string& line : lines) {
        m_vecLines.push_back(QString::fromStdString(line));
        // The scanner's parameter texts, read from the loop's DICOM file:
        // shown as they are, never laid out as rich text.
        auto* label = new QLabel(m_vecLines.back(), this);
        label->setTextFormat(Qt::PlainText);
        label->setStyleSheet(LabelStyle(12, "#8C8C8C"));
        layout->addWidget(label, 2);
        m_vecLineLabels.push_back(label);
    }
    // Twenty pixels for each line and twenty for the title: three lines allow 80, an empty list
    // leaves room for the title alone.
    setMaximumHeight(20 * int(lines.size()) + 20);
}
