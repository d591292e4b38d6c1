#include "UOutlinerInterface.h"

UOutlinerInterface::~UOutlinerInterface() = default;
