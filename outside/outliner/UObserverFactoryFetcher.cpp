/*
 * Makes the one holder at the first call and returns it ever after.
 */
#include "UObserverFactoryFetcher.h"

UObserverFactoryFetcher* UObserverFactoryFetcher::GetInstance()
{
    static UObserverFactoryFetcher s_instance;
    return &s_instance;
}
