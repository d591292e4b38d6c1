/*
 * Filters tooltip events on a header's viewport, finds the section under the pointer and shows its
 * title when IsCut reports that it does not fit. The filter object is a child of the header, which
 * is also how Install recognises a header already watched.
 */
#include "UHeaderTextTips.h"

#include "UWholeTextDelegate.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>

#include <algorithm>

UHeaderTextTips::UHeaderTextTips(QHeaderView* header) : QObject(header), m_pHeader(header)
{
    header->viewport()->installEventFilter(this);
}

void UHeaderTextTips::Install(QHeaderView* header)
{
    if (header != nullptr && header->findChild<UHeaderTextTips*>(QString(), Qt::FindDirectChildrenOnly) == nullptr)
        new UHeaderTextTips(header);
}

bool UHeaderTextTips::IsCut(const QHeaderView& header, int logicalIndex)
{
    if (logicalIndex < 0 || logicalIndex >= header.count() || header.isSectionHidden(logicalIndex) ||
        header.model() == nullptr)
        return false;
    if (header.model()->headerData(logicalIndex, header.orientation(), Qt::DisplayRole).toString().isEmpty())
        return false;
    const bool across = header.orientation() == Qt::Horizontal;
    const int start = header.sectionViewportPosition(logicalIndex);
    const int end = start + header.sectionSize(logicalIndex);
    const int edge = across ? header.viewport()->width() : header.viewport()->height();
    // A section 100 wide starting at -30 in a viewport 500 wide ends at 70, so 70 is in sight; a
    // size hint of 80 makes it cut.
    const int inSight = std::min(end, edge) - std::max(start, 0);
    // The size hint is measured in the font the style sheet gives the
    // sections, which the header's own elision does not know.
    return header.sectionSizeHint(logicalIndex) > inSight;
}

bool UHeaderTextTips::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ToolTip || watched != m_pHeader->viewport() || m_pHeader->model() == nullptr)
        return false;
    const auto* help = static_cast<QHelpEvent*>(event);
    const int logical = m_pHeader->logicalIndexAt(help->pos());
    const Qt::Orientation orientation = m_pHeader->orientation();
    // Returning false passes the event on, so a section's own tooltip still appears through the
    // header's normal handling.
    if (logical < 0 || !m_pHeader->model()->headerData(logical, orientation, Qt::ToolTipRole).toString().isEmpty() ||
        !IsCut(*m_pHeader, logical))
        return false;
    // The rectangle is in viewport coordinates, as showText expects for the widget passed; the tip
    // goes away once the pointer leaves this section.
    const int start = m_pHeader->sectionViewportPosition(logical);
    const int size = m_pHeader->sectionSize(logical);
    const QRect section = orientation == Qt::Horizontal ? QRect(start, 0, size, m_pHeader->viewport()->height())
                                                        : QRect(0, start, m_pHeader->viewport()->width(), size);
    const QString title = m_pHeader->model()->headerData(logical, orientation, Qt::DisplayRole).toString();
    QToolTip::showText(help->globalPos(), UWholeTextDelegate::PlainToolTip(title), m_pHeader->viewport(), section);
    return true;
}
