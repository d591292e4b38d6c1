#include "UTouchPadNewListViewUIDel.h"

UTouchPadNewListViewUIDel::UTouchPadNewListViewUIDel() = default;
UTouchPadNewListViewUIDel::UTouchPadNewListViewUIDel(const UTouchPadNewListViewUIDel& other) = default;
UTouchPadNewListViewUIDel& UTouchPadNewListViewUIDel::operator=(const UTouchPadNewListViewUIDel& other) = default;
UTouchPadNewListViewUIDel::~UTouchPadNewListViewUIDel() = default;

UAbstractUIDelegate* UTouchPadNewListViewUIDel::Clone()
{
    return new UTouchPadNewListViewUIDel(*this);
}
