#pragma once

#include "HaldenExport.h"
#include "UNewListViewUIDel.h"

// The touch panel's delegate of the image list: the prototype that the
// library registers at start-up under its class name, cloned for every
// list view that asks for it by that name. Its thumbnail cells always
// carry a check box, put the stress-echo mark at the lower left and take
// their marks and number colour from the touch panel's own keys.
class HALDEN_EXPORT UTouchPadNewListViewUIDel : public UNewListViewUIDel
{
public:
    static constexpr const char* kRegisteredName = "UTouchPadNewListViewUIDel";

    UTouchPadNewListViewUIDel();
    UTouchPadNewListViewUIDel(const UTouchPadNewListViewUIDel& other);
    UTouchPadNewListViewUIDel& operator=(const UTouchPadNewListViewUIDel& other);
    ~UTouchPadNewListViewUIDel() override;

    // A new delegate of this class.
    UAbstractUIDelegate* Clone() override;

    // One thumbnail cell: the thumbnail (marked painted in the model) with
    // its delete mark, the body mark, the frame picture of the cell's
    // state, the check box, the flow-imaging text, the custom items, the
    // stress-echo and busy marks and the item number.
    void PaintThumbListCellOnTop(UNewListView* view, const UModelIndex& index,
                                 const UViewItemStyleOption& option) override;

};
