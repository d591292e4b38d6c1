#include "UMeasTouchEditDataAdapter.h"

#include "UTouchMeasItemBase.h"

UMeasTouchEditDataAdapter::UMeasTouchEditDataAdapter(UObject* parent, UTouchMeasItemPackageSpec* package_spec,
                                                     UTouchMeasItemBase* level_spec)
    : UTouchpadMeasSaveSpecManager(parent, package_spec, level_spec)
{
    if (package_spec != nullptr && level_spec != nullptr)
        m_strLevelId = std::to_string(level_spec->GetMeasId());
}

UMeasTouchEditDataAdapter::~UMeasTouchEditDataAdapter() = default;
