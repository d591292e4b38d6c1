#include "UMXGroupBoxUIDelegate.h"

#include "UMXGroupBox.h"

#include <new>

UMXGroupBoxUIDelegate::UMXGroupBoxUIDelegate() = default;

UMXGroupBoxUIDelegate::~UMXGroupBoxUIDelegate() = default;

UGraphObject* UMXGroupBoxUIDelegate::Create(UObject* parent, int id, short x, short y, short width, short height,
                                            UCtrlAbstractFactory* factory)
{
    UMXGroupBox* box = new (std::nothrow) UMXGroupBox(parent, id, x, y, width, height, factory);
    if (box != nullptr)
    {
        box->SetTransparentToParent(true);
    }
    return box;
}

void UMXGroupBoxUIDelegate::PaintBorder(UWidget*, bool, bool, bool, bool) {}
