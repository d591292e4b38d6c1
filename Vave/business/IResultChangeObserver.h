#pragma once

// What the windows implement to hear that a study's results changed. Called
// on the main thread by the progress timer once a calculation is complete.
class IResultChangeObserver
{
public:
    virtual ~IResultChangeObserver() = default;
    virtual void OnResultChanged() = 0;
};
