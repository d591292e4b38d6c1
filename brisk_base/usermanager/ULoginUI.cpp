/*
 * Supplies a log-in dialog that answers as if cancelled, with an empty name, and leaves password
 * checks to the user center.
 */
#include "ULoginUI.h"

#include "UUserCenter.h"

ULoginUI::~ULoginUI() = default;

std::string ULoginUI::LoginUser()
{
    return std::string();
}

void ULoginUI::ShowAllUsers(bool) {}

bool ULoginUI::IsLoginDialogOn()
{
    return false;
}

bool ULoginUI::IsPasswordValid(const char* name, const char* clear) const
{
    return UUserCenter::GetInstance()->IsUserPasswordValid(name, clear);
}
