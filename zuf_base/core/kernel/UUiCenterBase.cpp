#include "UUiCenterBase.h"

UUiCenterBase::~UUiCenterBase() = default;
