#pragma once

class QLabel;
class QPushButton;
class QWidget;

// The layout both drop-down buttons share: the top label (stretch 4) over a
// row (stretch 1) of the name label (stretch 5) and the arrow (stretch 1),
// no spacing, both labels centred.
void BuildMenuButtonLayout(QPushButton* button, QLabel* top, QLabel* name, QWidget* arrow);

// A size of a button's contents (a margin, a text's pixels) made for the
// button's full height, in the share of that height a lower button has:
// never above the full size, nor below `smallest`.
int ShareOf(int full, double share, int smallest = 0);
// The margins of the button's own layout, the style's ones in that share.
void ScaleButtonMargins(QPushButton* button, double share);
