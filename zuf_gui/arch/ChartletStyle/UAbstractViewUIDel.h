#pragma once

#include "UScrollAreaUIDel.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <string>
#include <vector>

class UAbstractItemView;
class UModelIndex;
class UViewItemStyleOption;

// What the model/view delegates share: one cell (an icon and a text whose
// matches of a search text show in a second colour) and the column
// dividers of a skin image.
class ZUF_GUI_EXPORT UAbstractViewUIDel : public UScrollAreaUIDel
{
public:
    UAbstractViewUIDel();
    UAbstractViewUIDel(const UAbstractViewUIDel& other);
    UAbstractViewUIDel& operator=(const UAbstractViewUIDel& other);
    ~UAbstractViewUIDel() override;

    // The item colour generator's border colour, in every state.
    unsigned GetBorderColor(UWidget* target) override;
    // Icon and text of one cell, margin pixels in from the cell's left.
    virtual void PaintViewCell(const UModelIndex& index, const UViewItemStyleOption& option, int margin);

    // The text split round the case-blind matches of the highlight: plain
    // pieces at even positions, matches (in the text's own letters) at odd
    // ones. Empty when the highlight is empty or not found.
    static std::vector<std::string> HighlightPieces(const std::string& text, const std::string& highlight);

protected:
    // A divider at the right edge of each column that is shown, shifted by
    // the horizontal scroll offset; nothing for count <= 0. The height is
    // not used.
    void PaintColumnDivision(UAbstractItemView* view, int count, const std::vector<int16_t>& widths, int16_t height);
    // The dividers of the view's first `columns` columns at their present
    // widths, for `rows` rows, over the view's height.
    void PaintColumnDivisions(UAbstractItemView* view, int columns, int rows);
    // One cell of the view: by the delegate the view has for the index when
    // that delegate paints it, else as a plain cell at the view's column
    // content margin.
    void PaintItemCell(UAbstractItemView* view, const UModelIndex& index, const UViewItemStyleOption& option);
};
