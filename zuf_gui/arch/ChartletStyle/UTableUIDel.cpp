#include "UTableUIDel.h"

#include "UException.h"
#include "UTable.h"

#include <new>

UTableUIDel::UTableUIDel() = default;

UTableUIDel::UTableUIDel(const UTableUIDel& other) = default;

UTableUIDel& UTableUIDel::operator=(const UTableUIDel& other) = default;

UTableUIDel::~UTableUIDel() = default;

UGraphObject* UTableUIDel::Create(UObject* parent, int id, short x, short y, short width, short height,
                                  UCtrlAbstractFactory* factory)
{
    UTable* view = new (std::nothrow) UTable(parent, id, x, y, width, height, factory);
    ZUF_ASSERT(view);
    return view;
}
