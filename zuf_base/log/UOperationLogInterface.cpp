#include "UOperationLogInterface.h"

UOperationLogInterface::~UOperationLogInterface() = default;
