#include "URemindInfoWidget.h"

#include "UEnvironmentConfig.h"

#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextDocumentFragment>
#include <QTextLayout>

#include <algorithm>

namespace
{
// Wider than any line of words: the height of the words on one line.
constexpr int kUnbounded = 100000;
// Heights kept at most (a window dragged to many sizes).
constexpr std::size_t kKeptHeights = 256;
} // namespace

URemindInfoWidget::URemindInfoWidget(QWidget* parent) : URemindInfoWidget(parent, QString())
{
    m_eFormat = Qt::RichText;
    // The colours are the markup's; the words, from the translation, are
    // shown as they are written.
    m_strWords = QString("<font color='white'>") + tr("Local ROI has been changed.Please click on").toHtmlEscaped() +
                 " '</font>" + "<font color='yellow'>" + tr("Calculate").toHtmlEscaped() + "</font>" +
                 "<font color='white'>' " + tr("to obtain the latest results.").toHtmlEscaped() + "</font>";
    ShowWhole();
}

URemindInfoWidget::URemindInfoWidget(QWidget* parent, const QString& words)
    : QWidget(parent), m_pLabel(new QLabel(this)), m_strWords(words)
{
    setStyleSheet("background-color:transparent;");
    setAttribute(Qt::WA_TransparentForMouseEvents);

    const char* family = UEnvironmentConfig::GetInstance()->GetLocation("STANDARD_FONT", false);
    QFont font(QString::fromUtf8(family != nullptr ? family : ""), kPointSize, 75);
    m_pLabel->setFont(font);
    m_pLabel->setStyleSheet("background-color:transparent;color:white;");
    m_pLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pLabel);
    // The words are measured, and made smaller, in the font the line's
    // style gives its label.
    m_pLabel->ensurePolished();
    m_Font = m_pLabel->font();
    ShowWhole();
}

void URemindInfoWidget::ShowWhole()
{
    m_pLabel->setTextFormat(m_eFormat);
    m_pLabel->setWordWrap(true);
    m_pLabel->setText(m_strWords);
    setToolTip(QString());
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

QFont URemindInfoWidget::FontAt(int pointSize) const
{
    QFont font = m_Font;
    font.setPointSize(std::clamp(pointSize, kLeastPointSize, kPointSize));
    return font;
}

int URemindInfoWidget::PointSize() const
{
    return m_pLabel->font().pointSize();
}

int URemindInfoWidget::WordsHeight(int width, int pointSize) const
{
    if (m_strWords.isEmpty())
        return 0;
    width = std::max(width, 1);
    const std::pair<int, int> key(pointSize, width);
    if (const auto known = m_Heights.find(key); known != m_Heights.end())
        return known->second;
    if (m_Heights.size() >= kKeptHeights)
        m_Heights.clear();
    // Measured on a label showing the whole words, as ShowWhole shows them.
    QLabel whole;
    whole.setFont(FontAt(pointSize));
    whole.setTextFormat(m_eFormat);
    whole.setWordWrap(true);
    whole.setText(m_strWords);
    return m_Heights[key] = whole.heightForWidth(width);
}

int URemindInfoWidget::LineHeight(int pointSize) const
{
    return std::max(WordsHeight(kUnbounded, pointSize), QFontMetrics(FontAt(pointSize)).height());
}

void URemindInfoWidget::Place(const QRect& place, int pointSize)
{
    setGeometry(place);
    const QFont font = FontAt(pointSize);
    if (m_pLabel->font() != font)
        m_pLabel->setFont(font);
    if (WordsHeight(place.width(), pointSize) <= place.height())
    {
        ShowWhole();
        return;
    }
    // As many lines as the place holds, broken as the label would break
    // them, the last one ending in an ellipsis; the colours of the
    // reminder's markup go with the cut.
    const QString plain =
        m_eFormat == Qt::RichText ? QTextDocumentFragment::fromHtml(m_strWords).toPlainText() : m_strWords;
    const QFontMetrics metrics(font);
    const int lines = std::max(1, place.height() / std::max(1, metrics.lineSpacing()));
    QTextLayout layout(plain, font);
    QStringList shown;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
    {
        line.setLineWidth(place.width());
        if (int(shown.size()) + 1 == lines)
        {
            shown << metrics.elidedText(plain.mid(line.textStart()).simplified(), Qt::ElideRight, place.width());
            break;
        }
        shown << plain.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    m_pLabel->setTextFormat(Qt::PlainText);
    m_pLabel->setWordWrap(false);
    m_pLabel->setText(shown.join('\n'));
    setToolTip(plain);
    // The pointer rests on the line to read the whole words.
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
}
