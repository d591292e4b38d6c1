#include "UMXPopUpListViewUIDel.h"

#include "UMXPopupListView.h"

#include <new>

UMXPopUpListViewUIDel::UMXPopUpListViewUIDel() = default;

UMXPopUpListViewUIDel::~UMXPopUpListViewUIDel() = default;

UGraphObject* UMXPopUpListViewUIDel::Create(UObject* parent, int id, short x, short y, short width, short height,
                                            UCtrlAbstractFactory* factory)
{
    return new (std::nothrow) UMXPopupListView(parent, id, x, y, width, height, factory, 4, -1, nullptr);
}
