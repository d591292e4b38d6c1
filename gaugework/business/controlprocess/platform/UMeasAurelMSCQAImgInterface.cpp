#include "UMeasAurelMSCQAImgInterface.h"

UMeasAurelMSCQAImgInterface::~UMeasAurelMSCQAImgInterface() = default;
