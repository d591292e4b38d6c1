/*
 * Supplies a controller's default refusals: both entries leave their arguments untouched, and a
 * derived class overrides what it answers.
 */
#include "UBeImgController.h"

UBeImgController::UBeImgController(UCommandHandler* handler) : m_pHandler(handler) {}

UBeImgController::~UBeImgController() = default;

bool UBeImgController::OnCommand(int, short, long long, long long&)
{
    return false;
}

bool UBeImgController::HandleSiblingChildRequest(UChildMessage*)
{
    return false;
}
