#pragma once

#include <QWidget>

class QLabel;
class UExamTableView;

// The check box of one exam row (or, with exam index -1, the header's box
// that checks every row). A press toggles it and never selects the row.
class CustomCheckWidget : public QWidget
{
    Q_OBJECT
public:
    CustomCheckWidget(QWidget* parent, int examIndex);

    void setChecked(bool checked);
    bool isChecked() const { return m_bChecked; }
    int ExamIndex() const { return m_nExamIndex; }
    void SetTable(UExamTableView* table) { m_pTable = table; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void ShowImage();

    bool m_bChecked = false;
    QLabel* m_pImage = nullptr;
    UExamTableView* m_pTable = nullptr;
    int m_nExamIndex;
};
