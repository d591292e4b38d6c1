#pragma once

// The labels under a widget that are left to guess whether their text is
// rich text (Qt::AutoText): a file or patient name that looks like markup,
// such as "<b>x</b>" or "<img src=...>", would be laid out as such, and the
// file an image names opened. A label that shows markup of its own says so
// (Qt::RichText) and escapes what it shows of outside text.

#include <QLabel>
#include <QStringList>
#include <QWidget>

inline QStringList LabelsLeftToGuess(const QWidget& top)
{
    QStringList texts;
    for (const QLabel* label : top.findChildren<QLabel*>())
        if (!label->text().isEmpty() && label->textFormat() == Qt::AutoText)
            texts << label->text();
    return texts;
}
