#pragma once

#include <QWidget>

class UExamTableView;

// The check box of one exam row (or, with exam index -1, the header's box
// that checks every row). A press toggles it and never selects the row.
// The box image is painted, centred and at most 20 by 20, rather than shown
// by a child label in a layout: a table makes one of these per row, and a
// child and a layout per row cost a polish and posted layout events each.
// For the same reason the box is not polished by the style: it takes
// nothing from it (no palette, font or frame), and matching the table's
// style sheet against each of thousands of boxes took a third of a listing.
class CustomCheckWidget : public QWidget
{
    Q_OBJECT
public:
    CustomCheckWidget(QWidget* parent, int examIndex);

    void setChecked(bool checked);
    bool isChecked() const { return m_bChecked; }
    int ExamIndex() const { return m_nExamIndex; }
    // A row's box shows another exam when the list is filled again.
    void SetExamIndex(int examIndex) { m_nExamIndex = examIndex; }
    void SetTable(UExamTableView* table) { m_pTable = table; }

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_bChecked = false;
    UExamTableView* m_pTable = nullptr;
    int m_nExamIndex;
};
