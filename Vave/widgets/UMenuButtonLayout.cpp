/*
 * Builds the shared button layout and shrinks sizes for lower buttons, with ShareOf as the one
 * rounding and limiting rule.
 */
#include "UMenuButtonLayout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

void BuildMenuButtonLayout(QPushButton* button, QLabel* top, QLabel* name, QWidget* arrow)
{
    auto* column = new QVBoxLayout(button);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    top->setAlignment(Qt::AlignCenter);
    name->setAlignment(Qt::AlignCenter);
    row->addWidget(name, 5);
    row->addWidget(arrow, 1);
    column->addWidget(top, 4);
    column->addLayout(row, 1);
}

int ShareOf(int full, double share, int smallest)
{
    const int scaled = static_cast<int>(std::lround(full * std::clamp(share, 0.0, 1.0)));
    // The full size is applied last and wins over a larger minimum: full 16, share 0.5 and
    // smallest 12 give 12, but full 10 with smallest 12 gives 10.
    return std::min(full, std::max(scaled, smallest));
}

void ScaleButtonMargins(QPushButton* button, double share)
{
    QLayout* layout = button->layout();
    if (layout == nullptr)
        return;
    const QStyle* style = button->style();
    const auto margin = [&](QStyle::PixelMetric metric) {
        // Starts from the style's metric, not the present margins, so repeated calls do not shrink
        // them further.
        return ShareOf(style->pixelMetric(metric, nullptr, button), share);
    };
    layout->setContentsMargins(margin(QStyle::PM_LayoutLeftMargin), margin(QStyle::PM_LayoutTopMargin),
                               margin(QStyle::PM_LayoutRightMargin), margin(QStyle::PM_LayoutBottomMargin));
}
