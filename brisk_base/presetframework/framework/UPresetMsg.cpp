#include "UPresetMsg.h"

UPresetMsg::~UPresetMsg() = default;
