#pragma once

#include <QMenu>

class QColor;

// The "Delete" sub-menu of the views that show local regions: a "Delete
// all" entry and one entry per local region study in its colour. An entry's
// identity is its label's text: four blanks and the owner's "Delete all", or
// four blanks, "Local ROI", a blank and the region's index.
class UVaveLocalRoiMenu : public QMenu
{
    Q_OBJECT

public:
    static constexpr int kItemWidth = 225;
    static constexpr int kItemHeight = 60;
    static constexpr int kFontSize = 18;

    UVaveLocalRoiMenu(const QString& title, QWidget* parent);

    void AddColoredItem(const QString& text, const QColor& colour);
    // One entry for each of the local indexes 1 to 12 that has a study.
    void AddLocalRoiItems();
};
