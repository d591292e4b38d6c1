#include "UThreadStarts.h"

#include "UResourceFaults.h"

#include <cerrno>
#include <string>
#include <system_error>

void UThreadStarts::Check(const char* place)
{
    if (UResourceFaults::Fails(place))
        throw std::system_error(EAGAIN, std::generic_category(), "no thread for " + std::string(place));
}

bool UThreadStarts::Allowed(const char* place)
{
    return !UResourceFaults::Fails(place);
}

void UThreadStarts::FailNextForTests(const char* place, int count)
{
    UResourceFaults::FailNextForTests(place, count);
}

int UThreadStarts::FailingForTests(const char* place)
{
    return UResourceFaults::FailingForTests(place);
}

void UThreadStarts::ClearForTests()
{
    UResourceFaults::ClearForTests();
}
