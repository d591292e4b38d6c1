/*
 * Gives the peripheral layer's hooks empty bodies and passes the caller's id, not a fixed one, to
 * UObject.
 */
#include "UBaseZuvavirPeripheral.h"

UBaseZuvavirPeripheral::UBaseZuvavirPeripheral(UObject* parent, int id) : UObject(parent, id) {}

UBaseZuvavirPeripheral::~UBaseZuvavirPeripheral() = default;

void UBaseZuvavirPeripheral::Init() {}

void UBaseZuvavirPeripheral::ResetSystemForPresetExit(bool) {}

void UBaseZuvavirPeripheral::ResetSystemForAutoTest() {}

void UBaseZuvavirPeripheral::Exit() {}
