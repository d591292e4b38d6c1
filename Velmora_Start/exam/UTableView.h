#pragma once

#include <QTableWidget>

class QHeaderView;
class QLabel;

// The launcher's styled table: whole-row single selection, no editing, dark
// alternating 60-pixel rows under a 60-pixel header, thin scroll bars and a
// shading strip over the bottom of the table, shown while rows lie below
// it. A subclass declares the slot slotHeaderClicked(int), which the
// header's clicks reach, and places the strip when it resizes.
class UTableView : public QTableWidget
{
    Q_OBJECT
public:
    UTableView(QWidget* parent, int reserved);
    ~UTableView() override;

    // The style sheet of the table, its headers and their sections, for the
    // font family.
    static QString TableStyle(const QString& fontFamily);
    static QString ThinScrollBarStyle();
    // Shows `strip` over the table's foot only while the table can scroll
    // further down: the shade says that rows follow below, and where none
    // does (the list at its end, or all of it in sight) it would only fade
    // the last row, which no scroll could then bring out from under it.
    static void ShowWhileRowsLieBelow(QAbstractItemView* table, QWidget* strip);

protected:
    // Sends the header's section clicks to slotHeaderClicked(int).
    void ConnectHeaderClicks(QHeaderView* header);
    void resizeEvent(QResizeEvent* event) override;

    QLabel* m_pMaskLabel = nullptr;
};
