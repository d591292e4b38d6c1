#include "UMeasTouchPageExtend.h"

UMeasTouchPageExtend::~UMeasTouchPageExtend() = default;

void UMeasTouchPageExtend::Build(UGraphObject*) {}

bool UMeasTouchPageExtend::HasExitButton() { return false; }

bool UMeasTouchPageExtend::OnExitButton() { return true; }

bool UMeasTouchPageExtend::HandleMessage(UMessage*) { return false; }

void UMeasTouchPageExtend::Appear() {}

void UMeasTouchPageExtend::Disappear() {}

void UMeasTouchPageExtend::OnRunning() {}

void UMeasTouchPageExtend::OnSuspend() {}

void UMeasTouchPageExtend::Reset() {}

UMeasWidgetInfoPreprocessToolInterface* UMeasTouchPageExtend::GetPreprocessInterface() { return nullptr; }
