#include "UPresetPacker.h"

UPresetPacker::~UPresetPacker() = default;
