/*
 * Gives the image layer's hooks empty bodies, so a derived layer overrides just the ones it needs.
 */
#include "UBaseZuvavirImage.h"

UBaseZuvavirImage::UBaseZuvavirImage(UObject* parent) : UObject(parent, 0) {}

UBaseZuvavirImage::~UBaseZuvavirImage() = default;

void UBaseZuvavirImage::Init() {}

void UBaseZuvavirImage::ResetSystemForPresetExit(bool) {}

void UBaseZuvavirImage::ResetSystemForAutoTest() {}

void UBaseZuvavirImage::Exit() {}

void UBaseZuvavirImage::Reset() {}
