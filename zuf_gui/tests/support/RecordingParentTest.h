#pragma once

// A main-task test whose widgets live under a recording parent. The parent
// is made for each test and goes before the fixture's own members, so that
// pools and scoped settings the fixture holds outlive its widgets.

#include "RecordingParentWidget.h"

#include "KernelTestSupport.h"

#include <memory>

class RecordingParentTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        m_pParent = std::make_unique<RecordingParentWidget>();
        // Requests nobody answers stay with the parent.
        m_pParent->m_PassOn = false;
    }
    void TearDown() override
    {
        m_pParent.reset();
        MainTaskTest::TearDown();
    }

    std::unique_ptr<RecordingParentWidget> m_pParent;
};
