#pragma once

// The fixture of the tests that show PDF documents in a list view: a shown
// main screen with its layers, a focusable parent, the list keys the views
// read, and the process-wide PDF document, page parser and base
// configuration put back before and after each test.

#include "AnimationTestSupport.h"
#include "FileTestSupport.h"
#include "MUPDFDocument.h"
#include "RecordingParentWidget.h"
#include "ScopedBaseConfigRoot.h"
#include "ScopedClipRectPool.h"
#include "ScopedLargeBufPools.h"
#include "ScopedLayoutKeys.h"
#include "ScreenTestSupport.h"
#include "ThumbListRecorders.h"
#include "USinglePdfParserManager.h"

#include <memory>

class PdfDocumentTest : public animtest::AnimationClockTest
{
protected:
    void SetUp() override
    {
        AnimationClockTest::SetUp();
        ResetDocument();
        m_Keys.Set("ZUF_DefaultListItemHeight", "100");
        m_Keys.Set("ZUF_VSCROLLBAR_WIDTH", "20");
        m_pScreen = std::make_unique<TestMainScreen>(1024, 768);
        m_pScreen->CreateGUILayers();
        m_pScreen->Show();
        m_pParent = RecordingParentWidget::MakeFocusable(m_pScreen.get());
    }
    void TearDown() override
    {
        m_pScreen.reset();
        ResetDocument();
        AnimationClockTest::TearDown();
    }
    static void ResetDocument()
    {
        USinglePdfParserManager::ResetForTesting();
        MUPDFDocument::ReleaseForTesting();
        ScopedBaseConfigRoot::Restore();
    }

    ScopedLargeBufPools m_BufPools{32 * 1024 * 1024};
    ScopedClipRectPool m_RectPools{16384};
    ScopedTempDir m_Dir;
    ScopedThumbListPlayers m_Players;
    ScopedLayoutKeys m_Keys;
    std::unique_ptr<TestMainScreen> m_pScreen;
    UWidget* m_pParent = nullptr;
};
