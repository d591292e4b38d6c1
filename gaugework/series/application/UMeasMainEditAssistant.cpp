#include "UMeasMainEditAssistant.h"

#include "URegion.h"

UMeasMainEditAssistant::~UMeasMainEditAssistant() = default;

void UMeasMainEditAssistant::GenerateBlankAreaWidget(UGraphObject*) {}

void UMeasMainEditAssistant::ClearNeedlessBlankWidget(UWidget*) {}

URegion UMeasMainEditAssistant::GetBlankAreaRegion(UWidget*) { return URegion(); }

UPageEditAssistantBase* UMeasMainEditAssistant::Clone() { return new UMeasMainEditAssistant(*this); }
