#include "USelectableButtonUIDel.h"

USelectableButtonUIDel::USelectableButtonUIDel() = default;

USelectableButtonUIDel::~USelectableButtonUIDel() = default;
