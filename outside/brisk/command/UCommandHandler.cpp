/*
 * Stores a handler's GUID and gives its three entries default refusals that leave the result
 * untouched; derived classes override the ones they answer.
 */
#include "UCommandHandler.h"

UCommandHandler::UCommandHandler(UObject* parent, const UGUID& guid, int id) : UObject(parent, id), m_Guid(guid) {}

UCommandHandler::~UCommandHandler() = default;

bool UCommandHandler::OnCommand(int, short, long long, long long&)
{
    return false;
}

bool UCommandHandler::OnParameterAdjusting(int, short, long long)
{
    return false;
}

bool UCommandHandler::OnParameterAsking(int, short, long long, long long&)
{
    return false;
}
