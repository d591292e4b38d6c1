#pragma once

#include "ZufGuiExport.h"

class UAbstractModel;
class UHeaderView;

// The column header work the views of one flat list of rows (the model
// tree and the list control) share: the model's columns spread over the
// view, and the width the shown columns take.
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
};
