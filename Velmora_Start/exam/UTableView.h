#pragma once

#include <QTableWidget>

class QHeaderView;
class QLabel;

// The launcher's styled table: whole-row single selection, no editing, dark
// alternating 60-pixel rows under a 60-pixel header, thin scroll bars and a
// shading strip over the bottom of the table. A subclass declares the slot
// slotHeaderClicked(int), which the header's clicks reach, and places the
// strip when it resizes.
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

protected:
    // Sends the header's section clicks to slotHeaderClicked(int).
    void ConnectHeaderClicks(QHeaderView* header);
    void resizeEvent(QResizeEvent* event) override;

    QLabel* m_pMaskLabel = nullptr;
};
