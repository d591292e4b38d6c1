/*
 * Defines the virtual destructor, so strategies can be deleted through a base pointer.
 */
#include "UBorderJudgeStrategy.h"

UBorderJudgeStrategy::~UBorderJudgeStrategy() = default;
