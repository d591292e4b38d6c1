#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

#include <map>

class QLabel;

// The line asking the user to calculate again after the local regions'
// results went out of date, or saying other words about the regions in its
// place. Its owner lays it where it has room (Place); the words fill that
// rectangle, wrapped. Whole, they let every mouse event through to the view
// under them; cut because even the room given cannot hold them, they end
// with an ellipsis and the line takes the pointer, which shows the whole
// words in its tooltip.
class URemindInfoWidget : public QWidget
{
    Q_OBJECT

public:
    explicit URemindInfoWidget(QWidget* parent);
    // The line with these words, as plain text.
    URemindInfoWidget(QWidget* parent, const QString& words);

    QLabel* GetLabel() const { return m_pLabel; }
    // The height the whole words take wrapped at that width, and the
    // height of one line of them.
    int WordsHeight(int width) const;
    int LineHeight() const;
    // Whether the whole words fit on one line of that width.
    bool FitsOneLine(int width) const { return WordsHeight(width) <= LineHeight(); }
    // Lays the line over `place` (the parent's coordinates): the whole
    // words where they fit it, else as many of their lines as it holds,
    // the last one cut.
    void Place(const QRect& place);
    // Whether the words shown are cut (their whole is the tooltip).
    bool IsCut() const { return !toolTip().isEmpty(); }

private:
    void ShowWhole();

    QLabel* m_pLabel;
    QString m_strWords;
    Qt::TextFormat m_eFormat = Qt::PlainText;
    // The words' heights by width, in the font they were measured in: a
    // resize asks for the same few widths again and again.
    mutable QFont m_MeasuredFont;
    mutable std::map<int, int> m_Heights;
};
