/*
 * Gives every hook an empty body, so a derived layer overrides only those it needs.
 */
#include "UBaseZuvavirApplication.h"

UBaseZuvavirApplication::UBaseZuvavirApplication(UObject* parent) : UObject(parent, 0) {}

UBaseZuvavirApplication::~UBaseZuvavirApplication() = default;

void UBaseZuvavirApplication::Init() {}

void UBaseZuvavirApplication::ResetSystemForPresetExit(bool) {}

void UBaseZuvavirApplication::ResetSystemForAutoTest() {}

void UBaseZuvavirApplication::Exit() {}
