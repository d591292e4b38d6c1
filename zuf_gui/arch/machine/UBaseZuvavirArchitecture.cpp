/*
 * Gives the architecture layer's hooks empty bodies, so a derived class can leave out those it has
 * no use for.
 */
#include "UBaseZuvavirArchitecture.h"

UBaseZuvavirArchitecture::UBaseZuvavirArchitecture(UObject* parent) : UObject(parent, 0) {}

UBaseZuvavirArchitecture::~UBaseZuvavirArchitecture() = default;

void UBaseZuvavirArchitecture::Init() {}

void UBaseZuvavirArchitecture::ResetSystemForPresetExit(bool) {}

void UBaseZuvavirArchitecture::ResetSystemForAutoTest() {}

void UBaseZuvavirArchitecture::Exit() {}
