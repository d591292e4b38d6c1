#pragma once

#include <QTableWidgetItem>

// A cell of the exam table that sorts by a number of its own (a date and
// time, a count) while it shows its text.
class UExamSortItem : public QTableWidgetItem
{
public:
    UExamSortItem(const QString& text, qint64 key);

    qint64 Key() const { return m_nKey; }
    bool operator<(const QTableWidgetItem& other) const override;

private:
    qint64 m_nKey;
};
