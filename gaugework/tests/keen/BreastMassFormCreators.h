#pragma once

// The breast mass forms' creators for one test: set while the test's object
// lives (the window's too unless only the feature area is wanted), cleared
// when it goes, so no later test builds a form it did not ask for.

#include "UKeenBreastMassWindow.h"
#include "UKeenBreastMassWindowBG.h"
#include "UKeenBreastMassWindowBG_UIBuilder.h"
#include "UKeenBreastMassWindowPage1.h"
#include "UKeenBreastMassWindowPage1_UIBuilder.h"
#include "UKeenBreastMassWindowPage2.h"
#include "UKeenBreastMassWindowPage2_UIBuilder.h"
#include "UKeenBreastMassWindow_UIBuilder.h"

namespace keen_test
{
class BreastMassFormCreators
{
public:
    explicit BreastMassFormCreators(bool b_with_window = true)
    {
        if (b_with_window)
            UKeenBreastMassWindow::m_pViewCreator = &UKeenBreastMassWindow_UIBuilder::Create;
        UKeenBreastMassWindowBG::m_pViewCreator = &UKeenBreastMassWindowBG_UIBuilder::Create;
        UKeenBreastMassWindowPage1::m_pViewCreator = &UKeenBreastMassWindowPage1_UIBuilder::Create;
        UKeenBreastMassWindowPage2::m_pViewCreator = &UKeenBreastMassWindowPage2_UIBuilder::Create;
    }
    ~BreastMassFormCreators()
    {
        UKeenBreastMassWindow::m_pViewCreator = nullptr;
        UKeenBreastMassWindowBG::m_pViewCreator = nullptr;
        UKeenBreastMassWindowPage1::m_pViewCreator = nullptr;
        UKeenBreastMassWindowPage2::m_pViewCreator = nullptr;
    }
    BreastMassFormCreators(const BreastMassFormCreators&) = delete;
    BreastMassFormCreators& operator=(const BreastMassFormCreators&) = delete;
};
} // namespace keen_test
