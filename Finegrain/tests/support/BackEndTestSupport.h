#pragma once

// A back end as the program builds it: the test thread as the main task, a
// back-end system under a chief controller at 4194, and an observer that
// records every delivery.

#include "BriskIds.h"
#include "KernelTestSupport.h"
#include "UBackEndSystem.h"
#include "UChangeCollector.h"
#include "UChangeObserver.h"
#include "UChiefController.h"

#include <memory>
#include <string>
#include <vector>

class RecordingChangeObserver : public UChangeObserver {
public:
    void OnChange(const UChangeSet& changes) override { deliveries.push_back(changes); }
    // The changes of every delivery, flattened: "<last GUID byte>:<id>=<value>".
    std::vector<std::string> Flat() const
    {
        std::vector<std::string> out;
        for (const UChangeSet& set : deliveries)
            for (const auto& [guid, records] : set)
                for (const UChangeRecord& r : records)
                    out.push_back(std::to_string(guid.BytePointer()[15]) + ":" + std::to_string(r.nId) + "=" +
                                  std::to_string(r.nValue));
        return out;
    }
    std::vector<UChangeSet> deliveries;
};

struct BackEndTest : MainTaskTest {
    void SetUp() override
    {
        MainTaskTest::SetUp();
        UChangeCollector::Instance().Clear();
        backEnd = std::make_unique<UBackEndSystem>(nullptr, Id_BackEndSystem);
        chief = std::make_unique<UChiefController>(nullptr, 4194, backEnd.get(),
                                                   std::vector<UChangeObserver*>{&observer});
    }
    void TearDown() override
    {
        backEnd.reset();
        chief.reset();
        UChangeCollector::Instance().Clear();
        MainTaskTest::TearDown();
    }
    long long Send(int id, short wParam, long long lParam)
    {
        UObject sender(nullptr, 0);
        return sender.SendSyncMessage(4194, id, wParam, lParam);
    }

    RecordingChangeObserver observer;
    std::unique_ptr<UBackEndSystem> backEnd;
    std::unique_ptr<UChiefController> chief;
};
