#include "UTouchpadEditAddPagesPanelBase.h"

UTouchpadEditAddPagesPanelBase::UTouchpadEditAddPagesPanelBase(UObject* parent, int id, int x, int y, int width,
                                                               int height)
    : UPanelCtrl(parent, id, static_cast<short>(x), static_cast<short>(y), static_cast<short>(width),
                 static_cast<short>(height))
{
}

UTouchpadEditAddPagesPanelBase::~UTouchpadEditAddPagesPanelBase() = default;
