#pragma once

#include "VelmoraPlatformExport.h"

#include <QScrollArea>
#include <QVector>

// The rounded, translucent column of a program's command buttons: a scroll
// area whose content lists the given widgets from top to bottom and takes
// them over. It scrolls only when its buttons cannot be made to fit its
// height (see ButtonSize).
class VELMORA_PLATFORM_EXPORT UGeneralCommandPanel : public QScrollArea
{
public:
    static constexpr int kSpacing = 10;
    // The lowest a command button is made: a small picture over a caption
    // of nine points. Twelve buttons fit a column of 600 pixels.
    static constexpr int kLowestButton = 40;

    UGeneralCommandPanel(QVector<QWidget*> widgets, QWidget* parent);
    ~UGeneralCommandPanel() override;

    // The size its owner gives each of the panel's buttons: as wide as the
    // panel and 1 / 1.33 of that high, lower where that many buttons would
    // not fit the panel's height (so that every one can be seen and
    // reached without scrolling), but not lower than kLowestButton. When
    // even those do not fit, the column scrolls, and the buttons leave room
    // for its scroll bar. The answer depends on the panel's size alone, so
    // applying it never changes it.
    QSize ButtonSize() const;
    // How much of its full height (1 / 1.33 of its width) a button of that
    // size has: 1 for a full or a higher one. Buttons that lay out their own
    // contents scale their margins and texts by it.
    static double HeightShare(const QSize& button);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_nWidgets = 0;
};
