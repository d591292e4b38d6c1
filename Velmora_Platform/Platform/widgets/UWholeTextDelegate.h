#pragma once

#include "VelmoraPlatformExport.h"

#include <QString>
#include <QStyledItemDelegate>

class QAbstractItemView;

// Paints a view's cells as the style paints them, and lets a cell whose
// text the style paints cut (elided to its column, or lines past its row)
// show its whole text: the pointer resting on the cell shows it as a
// tooltip. A cell with a tooltip of its own shows that one; a cell shown
// whole shows none.
//
// Install gives a view this delegate (where it has the default one) and
// its headers the same tooltips for their titles (UHeaderTextTips), so
// that every name the view paints can be read whole.
class VELMORA_PLATFORM_EXPORT UWholeTextDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit UWholeTextDelegate(QObject* parent = nullptr);

    // The delegate for the view's cells, unless the view has a delegate of
    // its own kind (which lays out its texts itself), and the title tips
    // for each of its headers. The view owns what is made.
    static void Install(QAbstractItemView* view);

    // Whether the style paints the cell's text cut in the option's
    // rectangle.
    bool IsCut(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    // A tooltip that shows the text as it is written: Qt lays a tooltip
    // out as rich text when it looks like markup, and names from the
    // archive may.
    static QString PlainToolTip(const QString& text);

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
};
