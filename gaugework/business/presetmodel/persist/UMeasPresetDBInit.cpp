#include "UMeasPresetDBInit.h"

UMeasPresetDBInit::~UMeasPresetDBInit() = default;

bool UMeasPresetDBInit::UpdateData(std::int32_t, std::int32_t, const UTableDef*) { return true; }
