/*
 * Gives the platform layer's hooks, including the one for finished start-up, empty bodies, so that
 * a derived platform overrides selectively.
 */
#include "UBaseZuvavirPlatform.h"

UBaseZuvavirPlatform::UBaseZuvavirPlatform(UObject* parent, int id) : UObject(parent, id) {}

UBaseZuvavirPlatform::~UBaseZuvavirPlatform() = default;

void UBaseZuvavirPlatform::Init() {}

void UBaseZuvavirPlatform::ResetSystemForPresetExit(bool) {}

void UBaseZuvavirPlatform::ResetSystemForAutoTest() {}

void UBaseZuvavirPlatform::Exit() {}

void UBaseZuvavirPlatform::OnInitFinished() {}
