#pragma once

// The labels under a widget that are left to guess whether their text is
// rich text (Qt::AutoText): a file or patient name that looks like markup,
// such as "<b>x</b>" or "<img src=...>", would be laid out as such, and the
// file an image names opened. A label that shows markup of its own says so
// (Qt::RichText) and escapes what it shows of outside text.

#include <QLabel>
#include <QWidget>

#include <string>
#include <vector>

// Their texts (as strings, for readable test messages).
inline std::vector<std::string> LabelsLeftToGuess(const QWidget& top)
{
    std::vector<std::string> texts;
    for (const QLabel* label : top.findChildren<QLabel*>())
        if (!label->text().isEmpty() && label->textFormat() == Qt::AutoText)
            texts.push_back(label->text().toStdString());
    return texts;
}
