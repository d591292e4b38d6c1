/*
 * Stacks the given widgets in a resizable scroll area and works out, from the panel's size and the
 * widget count, how big each button may be. An owner applies ButtonSize to the buttons, which can
 * then use HeightShare to shrink their contents to match.
 */
#include "UGeneralCommandPanel.h"

#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

UGeneralCommandPanel::UGeneralCommandPanel(QVector<QWidget*> widgets, QWidget* parent)
    : QScrollArea(parent), m_nWidgets(static_cast<int>(widgets.size()))
{
    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addSpacing(kSpacing);
    layout->setSpacing(kSpacing);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    layout->addStretch();
    setWidget(content);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setStyleSheet("border-radius:12px;background-color:rgba(57,57,59,0.4)");
    verticalScrollBar()->setStyleSheet(
        "QScrollBar:vertical{width:8px;background:transparent;border:none;margin:0px;}"
        "QScrollBar::handle:vertical{background:#2D2D2D;border-radius:4px;min-height:20px;}"
        "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0px;}"
        "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:none;}");
}

UGeneralCommandPanel::~UGeneralCommandPanel() = default;

QSize UGeneralCommandPanel::ButtonSize() const
{
    int w = width();
    int h = static_cast<int>(w / 1.33);
    if (m_nWidgets <= 0)
        return QSize(w, h);
    // The spacing above the first button and between two buttons.
    const int fixed = m_nWidgets * kSpacing;
    // Twelve widgets in a panel 200 wide and 600 high: full height 150, spacing 120, so (600 -
    // 120) / 12 gives 40 each.
    const int fitting = (height() - fixed) / m_nWidgets;
    // The inner minimum keeps a narrow panel's buttons from being raised above their own full
    // height.
    if (fitting < h)
        h = std::max(fitting, std::min(h, kLowestButton));
    // At a height of 500 the same twelve stay at 40 and need 600, so the scroll bar's width comes
    // off.
    if (fixed + m_nWidgets * h > height())
        w -= verticalScrollBar()->sizeHint().width();
    return QSize(std::max(w, 0), h);
}

double UGeneralCommandPanel::HeightShare(const QSize& button)
{
    const int full = static_cast<int>(button.width() / 1.33);
    if (full <= 0 || button.height() >= full)
        return 1.0;
    // A button of 200 by 75 has a full height of 150, so its share is 0.5.
    return std::max(button.height(), 0) / static_cast<double>(full);
}

void UGeneralCommandPanel::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
}
