/*
 * Supplies empty begin and end steps, so an output needing neither overrides just the pure
 * methods.
 */
#include "UPatientInfoOutputInterface.h"

UPatientInfoOutputInterface::UPatientInfoOutputInterface() = default;

UPatientInfoOutputInterface::~UPatientInfoOutputInterface() = default;

void UPatientInfoOutputInterface::BeginoutPut() {}

void UPatientInfoOutputInterface::EndOutPut() {}
