/*
 * Orders two keyed cells by number, so 9 precedes 10, and other pairs by Qt's own comparison.
 */
#include "UExamSortItem.h"

UExamSortItem::UExamSortItem(const QString& text, qint64 key) : QTableWidgetItem(text), m_nKey(key) {}

bool UExamSortItem::operator<(const QTableWidgetItem& other) const
{
    if (const auto* keyed = dynamic_cast<const UExamSortItem*>(&other))
        return m_nKey < keyed->m_nKey;
    return QTableWidgetItem::operator<(other);
}
