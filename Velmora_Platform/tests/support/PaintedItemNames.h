#pragma once

// Whether every name an item view paints can be read: each cell's text and
// each header section's title is read from the pixels its window paints
// (PaintedCellText), against the whole text the model holds.
//
// A cell is readable when it shows its whole text, or when it shows it cut
// and the pointer resting on it shows the whole text as a tooltip, laid
// out as plain text (a name that looks like markup shown as written). A
// header's title is readable only shown whole and clear of its section's
// far edge, where the next title begins: a title is no name to hover for.
// A name lying partly outside the view's visible part is read there only
// when the view cannot scroll it into sight; a cell or a section the view
// can scroll to is left for the scroll. So is a cell under a widget the
// view lays over its rows (a shading strip at its foot): read where the
// view scrolls it out from under it, and under it, as painted, where no
// scroll does.
//
// The pointer comes to a cut cell at a hand's pace (HandMouse, through the
// window as the window system delivers it), and rests there: the test then
// gives the widget under it the help event Qt gives a resting pointer.

#include "HandMouse.h"
#include "PaintedCellText.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <QTableView>
#include <QTreeView>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace painted_names
{
// The text a tooltip shows: markup read as Qt lays the tip out.
inline QString ShownTip(const QString& tip)
{
    return Qt::mightBeRichText(tip) ? QTextDocumentFragment::fromHtml(tip).toPlainText() : tip;
}

inline std::string Quoted(const QString& text)
{
    return "\"" + text.toStdString() + "\"";
}

// Whether the view can scroll the part of `place` that lies outside
// `room` (both in the coordinates of the widget that shows it) into sight.
inline bool CanScrollTo(const QAbstractItemView& view, const QRect& place, const QRect& room)
{
    const bool across = place.left() < room.left() || place.right() > room.right();
    const bool down = place.top() < room.top() || place.bottom() > room.bottom();
    if (!across && !down)
        return true;
    const QScrollBar* horizontal = view.horizontalScrollBar();
    const QScrollBar* vertical = view.verticalScrollBar();
    const bool scrollsAcross = horizontal->maximum() > horizontal->minimum();
    const bool scrollsDown = vertical->maximum() > vertical->minimum();
    return (!across || scrollsAcross) && (!down || scrollsDown);
}

// Every index of the view's model below `parent` that the view shows
// (the rows of collapsed tree items and hidden rows and columns left out).
inline void ShownIndexes(const QAbstractItemView& view, const QModelIndex& parent, std::vector<QModelIndex>& indexes)
{
    const QAbstractItemModel* model = view.model();
    const auto* tree = qobject_cast<const QTreeView*>(&view);
    const auto* table = qobject_cast<const QTableView*>(&view);
    for (int row = 0; row < model->rowCount(parent); ++row)
    {
        if ((tree != nullptr && tree->isRowHidden(row, parent)) || (table != nullptr && table->isRowHidden(row)))
            continue;
        for (int column = 0; column < model->columnCount(parent); ++column)
        {
            if ((tree != nullptr && tree->isColumnHidden(column)) || (table != nullptr && table->isColumnHidden(column)))
                continue;
            indexes.push_back(model->index(row, column, parent));
        }
        const QModelIndex first = model->index(row, 0, parent);
        if (tree != nullptr && tree->isExpanded(first))
            ShownIndexes(view, first, indexes);
    }
}

// Whether the view breaks its cells' texts into lines.
inline bool WrapsWords(const QAbstractItemView& view)
{
    if (const auto* table = qobject_cast<const QTableView*>(&view))
        return table->wordWrap();
    if (const auto* tree = qobject_cast<const QTreeView*>(&view))
        return tree->wordWrap();
    return false;
}

// The font a cell's text is painted in: its own, else the view's.
inline QFont CellFont(const QAbstractItemView& view, const QModelIndex& index)
{
    const QVariant own = index.data(Qt::FontRole);
    return own.canConvert<QFont>() ? own.value<QFont>().resolve(view.font()) : view.font();
}

// The cell's pixels without the rows at its top and bottom that are one
// colour across: the lines a style sheet draws along a selected row (a
// text has no row of one colour inside its glyphs, and a text cut at the
// top or bottom keeps the rows that show it cut).
inline QImage WithoutFrameRows(const QImage& cell)
{
    const auto uniform = [&](int y) {
        for (int x = 1; x < cell.width(); ++x)
            if (cell.pixel(x, y) != cell.pixel(0, y))
                return false;
        return true;
    };
    int top = 0, bottom = cell.height() - 1;
    while (top <= bottom && uniform(top))
        ++top;
    while (bottom >= top && uniform(bottom))
        --bottom;
    return top > bottom ? cell : cell.copy(0, top, cell.width(), bottom - top + 1);
}

// The scroll of a view, put back at the end of the scope.
class KeptScroll
{
public:
    explicit KeptScroll(QAbstractItemView& view)
        : m_View(view), m_nAcross(view.horizontalScrollBar()->value()), m_nDown(view.verticalScrollBar()->value())
    {
    }
    ~KeptScroll()
    {
        m_View.horizontalScrollBar()->setValue(m_nAcross);
        m_View.verticalScrollBar()->setValue(m_nDown);
        QApplication::processEvents();
    }
    KeptScroll(const KeptScroll&) = delete;
    KeptScroll& operator=(const KeptScroll&) = delete;

private:
    QAbstractItemView& m_View;
    int m_nAcross;
    int m_nDown;
};

// The widgets the view lays over its rows (see CoveredInView) painted out of
// `pixels`, the grab of `place` in `shown`, in its most frequent colour: a
// button in a title's section is no part of the title, and a title under
// it reads as cut.
inline void HideWidgetsOver(const QAbstractItemView& view, const QWidget& shown, const QRect& place, QImage& pixels)
{
    const QRgb ground = painted_text::PaintOf(pixels).background;
    const QRect inView(shown.mapTo(&view, place.topLeft()), place.size());
    for (const QWidget* child : view.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    {
        if (child == view.viewport() || child == &shown || child->isAncestorOf(&shown) || !child->isVisible() ||
            qobject_cast<const QHeaderView*>(child) != nullptr ||
            child->objectName().startsWith(QStringLiteral("qt_scrollarea_")) ||
            qobject_cast<const QScrollBar*>(child) != nullptr || child->inherits("QTableCornerButton"))
            continue;
        const QRect over = child->geometry().intersected(inView).translated(-inView.topLeft());
        for (int y = over.top(); y <= over.bottom(); ++y)
            for (int x = over.left(); x <= over.right(); ++x)
                pixels.setPixel(x, y, ground);
    }
}

// Whether a widget the view lays over its rows (a shading strip, say; not
// its viewport, headers or scroll bars) covers part of the cell's place
// (viewport coordinates).
inline bool CoveredInView(const QAbstractItemView& view, const QRect& place)
{
    const QRect inView(view.viewport()->mapTo(&view, place.topLeft()), place.size());
    for (const QWidget* child : view.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    {
        if (child == view.viewport() || !child->isVisible() || qobject_cast<const QHeaderView*>(child) != nullptr ||
            child->objectName().startsWith(QStringLiteral("qt_scrollarea_")) ||
            qobject_cast<const QScrollBar*>(child) != nullptr || child->inherits("QTableCornerButton"))
            continue;
        if (child->geometry().intersects(inView))
            return true;
    }
    return false;
}

// Scrolls the view a step at a time, down, then up, to the first place
// where the cell lies whole in sight and clear of every widget laid over the
// rows, as a user scrolls a row out from under a shading strip; stays where
// it was when no scroll brings it out.
inline bool ScrollOutFromUnder(QAbstractItemView& view, const QModelIndex& index)
{
    QScrollBar* bar = view.verticalScrollBar();
    const int start = bar->value();
    const int step = std::max(bar->singleStep(), 1);
    for (const int direction : {1, -1})
        for (int value = start + direction * step; value >= bar->minimum() && value <= bar->maximum();
             value += direction * step)
        {
            bar->setValue(value);
            QApplication::processEvents();
            const QRect place = view.visualRect(index);
            if (place.intersected(view.viewport()->rect()) == place && !CoveredInView(view, place))
                return true;
        }
    bar->setValue(start);
    QApplication::processEvents();
    return false;
}

// What went wrong with the names of a view, one sentence a name; none when
// every name can be read.
class Judge
{
public:
    Judge(QWidget* window, HandMouse& hand) : m_pWindow(window), m_Hand(hand) {}

    // Every cell of the view that shows a text.
    void Cells(QAbstractItemView& view, const std::string& name)
    {
        std::vector<QModelIndex> indexes;
        ShownIndexes(view, view.rootIndex(), indexes);
        ReadCells(view, indexes, name);
    }
    // The cells of one top-level row of the view that show a text.
    void RowCells(QAbstractItemView& view, int row, const std::string& name)
    {
        std::vector<QModelIndex> indexes;
        ShownIndexes(view, view.rootIndex(), indexes);
        std::vector<QModelIndex> inRow;
        for (const QModelIndex& index : indexes)
            if (index.parent() == view.rootIndex() && index.row() == row)
                inRow.push_back(index);
        ReadCells(view, inRow, name);
    }

    // Every section of the header with a title, read in `font` (the font
    // its sections are painted in), brought into sight as far as the view
    // scrolls: each whole, clear of the far edge.
    void Sections(QHeaderView& header, const QFont& font, const std::string& name)
    {
        QWidget* viewport = header.viewport();
        auto* view = qobject_cast<QAbstractItemView*>(header.parentWidget());
        const bool across = header.orientation() == Qt::Horizontal;
        for (int visual = 0; visual < header.count(); ++visual)
        {
            const int logical = header.logicalIndex(visual);
            if (header.isSectionHidden(logical))
                continue;
            const QString whole =
                header.model()->headerData(logical, header.orientation(), Qt::DisplayRole).toString();
            if (whole.trimmed().isEmpty() || header.sectionSize(logical) <= 0)
                continue;
            ++m_nRead;
            const std::string where = name + " header " + Quoted(whole);
            std::unique_ptr<KeptScroll> kept;
            if (view != nullptr)
            {
                kept = std::make_unique<KeptScroll>(*view);
                QScrollBar* bar = across ? view->horizontalScrollBar() : view->verticalScrollBar();
                const int start = header.sectionViewportPosition(logical);
                const int end = start + header.sectionSize(logical);
                const int edge = across ? viewport->width() : viewport->height();
                if (end > edge)
                    bar->setValue(bar->value() + (end - edge));
                if (header.sectionViewportPosition(logical) < 0)
                    bar->setValue(bar->value() + header.sectionViewportPosition(logical));
                QApplication::processEvents();
            }
            const int at = header.sectionViewportPosition(logical);
            const QRect place = across ? QRect(at, 0, header.sectionSize(logical), viewport->height())
                                       : QRect(0, at, viewport->width(), header.sectionSize(logical));
            if (place.intersected(viewport->rect()) != place)
            {
                m_Faults.push_back(where + ": runs past the header's edge (" + painted_text::Describe(place) +
                                   " in " + painted_text::Describe(viewport->rect()) + ")");
                continue;
            }
            QWidget* window = viewport->window();
            QImage pixels = window->grab(QRect(viewport->mapTo(window, place.topLeft()), place.size()))
                                .toImage()
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            if (view != nullptr)
                HideWidgetsOver(*view, *viewport, place, pixels);
            // Laid out by the style, as a label is.
            const painted_text::Reading reading = painted_text::ReadPixels(
                pixels, font, whole, painted_text::Describe(place) + ": ", painted_text::Allowance::BelowSmallest);
            if (!reading.whole)
            {
                m_Faults.push_back(where + " is not shown whole: " + reading.detail);
                continue;
            }
            // Its ink against the far edge: the next title starts there.
            const painted_text::Ink ink = painted_text::InkOf(pixels, painted_text::PaintOf(pixels));
            const int clear = across ? place.width() - 1 - ink.box.right() : place.height() - 1 - ink.box.bottom();
            if (clear < 2)
                m_Faults.push_back(where + " touches the next section: " + std::to_string(clear) +
                                   " pixels clear of its edge (" + reading.detail + ")");
        }
    }

    const std::vector<std::string>& Faults() const { return m_Faults; }
    // The names read, those of them shown cut, and the cells among them
    // that a widget the view lays over its rows covered where the view
    // first showed them.
    int Read() const { return m_nRead; }
    int Cut() const { return m_nCut; }
    int Covered() const { return m_nCovered; }

private:
    // Each of the cells that shows a text.
    void ReadCells(QAbstractItemView& view, const std::vector<QModelIndex>& indexes, const std::string& name)
    {
        for (const QModelIndex& index : indexes)
        {
            const QString whole = index.data(Qt::DisplayRole).toString();
            if (whole.trimmed().isEmpty() || view.visualRect(index).isEmpty())
                continue;
            const std::string where = name + " cell (" + std::to_string(index.row()) + ", " +
                                      std::to_string(index.column()) + ") " + Quoted(whole);
            // Brought into sight as far as the view scrolls, as a user
            // scrolls to it.
            const KeptScroll kept(view);
            view.scrollTo(index);
            QApplication::processEvents();
            // Under a widget laid over the rows, read where a scroll brings
            // it out from under it, else there, as painted under it.
            if (CoveredInView(view, view.visualRect(index)))
            {
                ++m_nCovered;
                ScrollOutFromUnder(view, index);
            }
            const QRect place = view.visualRect(index);
            const QRect shown = place.intersected(view.viewport()->rect());
            ++m_nRead;
            if (shown.width() < 4 || shown.height() < 4)
            {
                m_Faults.push_back(where + ": out of sight, the view cannot scroll to it");
                continue;
            }
            painted_text::Reading reading;
            reading.detail = "partly out of sight " + painted_text::Describe(place);
            if (shown == place)
                reading = painted_text::ReadPixels(WithoutFrameRows(painted_text::GrabCell(view, index)),
                                                   CellFont(view, index), whole,
                                                   painted_text::Describe(place) + ": ",
                                                   painted_text::Allowance::HalfSmallest, WrapsWords(view));
            if (reading.whole)
                continue;
            ++m_nCut;
            ExpectTip(view.viewport(), shown.center(), whole, where + " is cut (" + reading.detail + ")");
        }
    }

    // The pointer brought to `at` (the widget's coordinates) and resting
    // there shows `whole` as its tooltip.
    void ExpectTip(QWidget* widget, QPoint at, const QString& whole, const std::string& where)
    {
        const QPoint inWindow = widget->mapTo(m_pWindow, at);
        m_Hand.MoveTo(inWindow, 8);
        QWidget* under = m_pWindow->childAt(inWindow);
        if (under == nullptr)
        {
            m_Faults.push_back(where + ": the pointer finds no widget there");
            return;
        }
        GoneTip();
        QHelpEvent rest(QEvent::ToolTip, under->mapFrom(m_pWindow, inWindow), m_pWindow->mapToGlobal(inWindow));
        QApplication::sendEvent(under, &rest);
        QApplication::processEvents();
        if (!QToolTip::isVisible())
            m_Faults.push_back(where + ", and the pointer resting on it shows no tooltip");
        else if (ShownTip(QToolTip::text()) != whole)
            m_Faults.push_back(where + ", and its tooltip shows " + Quoted(ShownTip(QToolTip::text())) +
                               " (tip " + Quoted(QToolTip::text()) + ")");
        GoneTip();
    }
    // No tooltip shown: Qt hides one only a moment after it is asked to,
    // and the next cell's must not be read from the last one's.
    static void GoneTip()
    {
        QToolTip::hideText();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->inherits("QTipLabel"))
                delete top;
    }

    QWidget* m_pWindow;
    HandMouse& m_Hand;
    std::vector<std::string> m_Faults;
    int m_nRead = 0;
    int m_nCut = 0;
    int m_nCovered = 0;
};

inline std::string Joined(const std::vector<std::string>& faults)
{
    std::string joined;
    for (const std::string& fault : faults)
        joined += fault + "\n";
    return joined;
}
} // namespace painted_names
