#pragma once

#include "UWidgetStyleTool.h"

#include <QFont>
#include <QString>
#include <QWidget>

#include <map>
#include <utility>

class QLabel;

// The line asking the user to calculate again after the local regions'
// results went out of date, or saying other words about the regions in its
// place. Its owner lays it where it has room (Place), in its own font or a
// smaller one; the words fill that rectangle, wrapped. Whole, they let
// every mouse event through to the view under them; cut because even the
// room given cannot hold them, they end with an ellipsis and the line
// takes the pointer, which shows the whole words in its tooltip.
class URemindInfoWidget : public QWidget
{
    Q_OBJECT

public:
    // The point size the words are shown in where they have room, and the
    // least one they are made smaller to (the programs' least).
    static constexpr int kPointSize = 12;
    static constexpr int kLeastPointSize = UWidgetStyleTool::kLeastPointSize;

    explicit URemindInfoWidget(QWidget* parent);
    // The line with these words, as plain text.
    URemindInfoWidget(QWidget* parent, const QString& words);

    QLabel* GetLabel() const { return m_pLabel; }
    // The height the whole words take wrapped at that width in the line's
    // font at that point size, and the height of one line of them.
    int WordsHeight(int width, int pointSize = kPointSize) const;
    int LineHeight(int pointSize = kPointSize) const;
    // Lays the line over `place` (the parent's coordinates) at that point
    // size: the whole words where they fit it, else as many of their lines
    // as it holds, the last one cut.
    void Place(const QRect& place, int pointSize = kPointSize);
    // The point size the words are shown in.
    int PointSize() const;
    // Whether the words shown are cut (their whole is the tooltip).
    bool IsCut() const { return !toolTip().isEmpty(); }

private:
    void ShowWhole();
    QFont FontAt(int pointSize) const;

    QLabel* m_pLabel;
    QString m_strWords;
    Qt::TextFormat m_eFormat = Qt::PlainText;
    // The line's own font, as its style gives it, at kPointSize.
    QFont m_Font;
    // The words' heights by point size and width: a resize asks for the
    // same few again and again.
    mutable std::map<std::pair<int, int>, int> m_Heights;
};
