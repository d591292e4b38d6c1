#pragma once

#include "UAsyncTask.h"

// A task whose work runs once per start. A start while it still runs is
// ignored.
class ZUF_BASE_EXPORT UNormalTask : public UAsyncTask
{
public:
    ~UNormalTask() override;

    void Excute() override;
    void Exit() override;

private:
    void Schedule() override;
};
