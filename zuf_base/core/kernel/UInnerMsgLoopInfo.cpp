#include "UInnerMsgLoopInfo.h"

UInnerMsgLoopInfo::~UInnerMsgLoopInfo() = default;
