#include "UPresetNotify.h"

UPresetNotify::~UPresetNotify() = default;
