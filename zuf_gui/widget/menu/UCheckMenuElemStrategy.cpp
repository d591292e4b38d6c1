#include "UCheckMenuElemStrategy.h"

UCheckMenuElemStrategy::~UCheckMenuElemStrategy() = default;
