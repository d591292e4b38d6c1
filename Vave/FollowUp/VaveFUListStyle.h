#pragma once

// The look the follow-up window's two tables share: thin black scroll bars,
// a black window, a black bordered table with the check-box images of the
// image folder, and white "Roboto" item texts.

#include <QString>

class QTableWidget;
class QTableWidgetItem;
class QWidget;

// Styles `table`'s scroll bars and gives `frame` (the table itself or the
// frame holding it) the black palette and the table style; the parameter
// list also paints selected items dark grey.
void VaveFUStyleTable(QWidget* frame, QTableWidget* table, bool greySelection);

// An item of the tables: the text in white "Roboto" at 10 points.
QTableWidgetItem* VaveFUMakeItem(const QString& text);
