#pragma once

// Shows a cell's text whole in the width its column gives it, never cut
// with an ellipsis: on one line when it fits, else broken into lines at its
// spaces and between a number and its unit ("235.62" over "mm²"), and only
// when a part is still too wide in a smaller font. The row grows to the
// lines (a table that sizes its rows to their contents).

#include "VelmoraPlatformExport.h"

#include <QFont>
#include <QStringList>
#include <QStyledItemDelegate>

class VELMORA_PLATFORM_EXPORT UFitTextDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // The smallest pixel size a text is shrunk to.
    static constexpr int kSmallestPixels = 9;

    explicit UFitTextDelegate(QObject* parent = nullptr);

    // The style paints the cell (background, selection, focus) and the
    // delegate its lines: the style's own text layout would cut a last
    // line that does not fit its height with an ellipsis.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    struct Fit
    {
        QStringList lines;
        QFont font;
    };
    // The lines and the font that show the text in the width.
    static Fit FitText(const QString& text, const QFont& font, int width);
};
