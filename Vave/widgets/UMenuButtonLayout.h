#pragma once

class QLabel;
class QPushButton;
class QWidget;

// The layout both drop-down buttons share: the top label (stretch 4) over a
// row (stretch 1) of the name label (stretch 5) and the arrow (stretch 1),
// no spacing, both labels centred.
void BuildMenuButtonLayout(QPushButton* button, QLabel* top, QLabel* name, QWidget* arrow);
