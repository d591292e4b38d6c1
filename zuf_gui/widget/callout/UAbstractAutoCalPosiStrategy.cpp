#include "UAbstractAutoCalPosiStrategy.h"

UAbstractAutoCalPosiStrategy::~UAbstractAutoCalPosiStrategy() = default;
