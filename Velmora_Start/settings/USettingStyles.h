#pragma once

#include <QString>

class QAbstractScrollArea;

// The style sheets the launcher's settings pages share, filled with the
// STANDARD_FONT family.
class USettingStyles
{
public:
    // The thin (6-pixel) horizontal and vertical bars of the VAVE pages.
    static QString ThinHorizontalScrollBar();
    static QString ThinVerticalScrollBar();
    // Gives both bars of the page the thin sheets.
    static void ApplyThinScrollBars(QAbstractScrollArea* page);
    // Gives both bars the 12-pixel sheet of the basic and about pages.
    static void ApplyWideScrollBars(QAbstractScrollArea* page);
    // The launcher's tree and list style: dark rows, a cyan selection with
    // gradient borders, dark header sections.
    static QString TreeStyle();
};
