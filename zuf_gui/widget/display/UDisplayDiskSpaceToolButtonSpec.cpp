/*
 * Holds the settings of a disk space button in its base class and builds such a button on request.
 */
#include "UDisplayDiskSpaceToolButtonSpec.h"

#include "UDisplayDiskSpaceToolButton.h"

UDisplayDiskSpaceToolButtonSpec::UDisplayDiskSpaceToolButtonSpec()
    : UDisplayDiskSpaceToolButtonSpec(-10, nullptr, nullptr, -1)
{
}

UDisplayDiskSpaceToolButtonSpec::UDisplayDiskSpaceToolButtonSpec(int funcId, const char* picName, const char* tip,
                                                                 int id)
    : UFuncToolButtonSpec(funcId, picName, tip, id)
{
}

UDisplayDiskSpaceToolButtonSpec::~UDisplayDiskSpaceToolButtonSpec() = default;

// The copy takes over the base's settings, and the caller owns it.
UAbstractToolButtonSpec* UDisplayDiskSpaceToolButtonSpec::Clone() const
{
    return new UDisplayDiskSpaceToolButtonSpec(*this);
}

// The size is narrowed to short, so it must fit in 16 bits.
UToolButton* UDisplayDiskSpaceToolButtonSpec::OnCreateButton(int width, int height)
{
    return new UDisplayDiskSpaceToolButton(nullptr, GetId(), 0, 0, static_cast<short>(width),
                                           static_cast<short>(height));
}
