#include "UDiscUserMng.h"

#include <mutex>
#include <thread>

namespace
{
struct BurnMode
{
    std::mutex lock;
    bool active = false;
    std::thread::id owner;
};

BurnMode& State()
{
    static BurnMode state;
    return state;
}
} // namespace

void UDiscUserMng::EnterBurnMode()
{
    BurnMode& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    state.owner = std::this_thread::get_id();
    state.active = true;
}

void UDiscUserMng::ExitBurnMode()
{
    BurnMode& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    state.active = false;
}

bool UDiscUserMng::CheckDiscUser()
{
    BurnMode& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    return !state.active || state.owner == std::this_thread::get_id();
}

void UDiscUserMng::ResetForTesting()
{
    BurnMode& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    state.active = false;
    state.owner = std::thread::id();
}
