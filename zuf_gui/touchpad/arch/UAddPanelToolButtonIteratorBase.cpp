#include "UAddPanelToolButtonIteratorBase.h"

UAddPanelToolButtonIteratorBase::~UAddPanelToolButtonIteratorBase() = default;
