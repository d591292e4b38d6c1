#pragma once

#include "ZufGuiExport.h"

class UAbstractModel;
class UHeaderView;
class UViewHeader;

// The column header work the views of one flat list of rows (the model
// tree and the list control) share: the model's columns spread over the
// view, the width the shown columns take, and their count and hiding.
class ZUF_GUI_EXPORT UFlatRowColumns
{
public:
    UFlatRowColumns() = delete;

    // The model's top-level columns become the header's sections, each the
    // view's width shared out evenly among them; nothing changes without a
    // header, a model or columns.
    static void SpreadModelColumns(UHeaderView* header, UAbstractModel* model, int viewWidth);
    // The summed widths of the shown sections before column (every shown
    // section for a column at or past the end); 0 without a header.
    static int ShownWidthBefore(const UHeaderView* header, int column);
    // The header's shown (visibleOnly) or all sections; 0 without one.
    static int Count(const UHeaderView* header, bool visibleOnly);
    // Hides or shows the section of column, and its title cell in titles
    // when there is one; false, with nothing changed, for a column the
    // header does not have.
    static bool SetColumnHidden(UHeaderView* header, UViewHeader* titles, int column, bool hidden);
};
