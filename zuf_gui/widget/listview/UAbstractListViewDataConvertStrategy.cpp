#include "UAbstractListViewDataConvertStrategy.h"

UAbstractListViewDataConvertStrategy::~UAbstractListViewDataConvertStrategy() = default;
