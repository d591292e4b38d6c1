#include "UDataStrategyBase.h"

UDataStrategyBase::~UDataStrategyBase() = default;

UMeasDataStrategyType UDataStrategyBase::GetStrategyType() const { return MEAS_DATA_STRATEGY_BASE; }
UDataBase* UDataStrategyBase::GetDataBase() const { return nullptr; }
void UDataStrategyBase::UpdateDBDisplayState(int32_t) {}
bool UDataStrategyBase::GetFormula(std::string&, int32_t, const UMeasQualifier*, int32_t) { return false; }
DATA_TYPE UDataStrategyBase::GetDataType(int32_t) { return DATA_TYPE_NONE; }
bool UDataStrategyBase::GetSpecialData(std::string&, int32_t, const char*, int32_t, UMeasAppendInfo) { return false; }
