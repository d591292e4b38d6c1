#include "UNewListViewHorizonLayoutStratege.h"

UNewListViewHorizonLayoutStratege::~UNewListViewHorizonLayoutStratege() = default;
