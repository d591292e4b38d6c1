#pragma once

// The model/view tests that need widgets: a shown 640 x 480 main screen, a
// recording parent at (0, 0) that takes the focus, the dialog control
// factory making real edit texts, and a tree model of 5 rows and 2 columns
// whose cells hold "r<row>c<column>".

#include "UEditTextUIDelegate.h"
#include "UTreeModel.h"
#include "UUIManager.h"
#include "UUltraCtrlFactory4Dlg.h"
#include "UVariant.h"

#include "FixedRowTestView.h"
#include "RecordingParentWidget.h"
#include "ScopedClipRectPool.h"
#include "ScopedDlgCtrlFactory.h"
#include "ScopedLayoutKeys.h"
#include "ScreenTestSupport.h"
#include "ShownScreenTest.h"
#include "UiCentreHostManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class ModelViewScreenTest : public ::testing::Test
{
protected:
    static constexpr int kEditTextCode = 9;

    void SetUp() override
    {
        m_Keys.Set("ZUF_DefaultListItemHeight", "20");
        UUIManager::Instance()->ResetForTesting();
        UUIManager::Instance()->RegisterUIDelegate(kEditTextCode, new UEditTextUIDelegate);
        m_pParent = ShowScreenWithParent(m_pScreen);
        m_pParent->m_Unnoted.insert(0x1002053);
        m_pModel = std::make_unique<UTreeModel>();
        m_pModel->SetColumnCount(2);
        m_pModel->InsertRows(0, 5, UModelIndex(), false);
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 2; ++c)
                m_pModel->SetData(m_pModel->Index(r, c, UModelIndex()),
                                  UVariant(("r" + std::to_string(r) + "c" + std::to_string(c)).c_str()), TextRole,
                                  false);
    }
    void TearDown() override
    {
        m_pScreen.reset();
        m_pModel.reset();
        UUIManager::Instance()->ResetForTesting();
    }

    // A shown view at (10, 10), 200 x 100, over the model, taking the focus.
    FixedRowTestView* MakeView()
    {
        auto* view = new FixedRowTestView(m_pParent, 100 + m_nNextId++, 10, 10, 200, 100);
        view->SetModel(m_pModel.get());
        view->Show();
        view->RequestFocus();
        return view;
    }
    UModelIndex Cell(int row, int column) { return m_pModel->Index(row, column, UModelIndex()); }
    std::string Text(int row, int column)
    {
        UVariant out;
        m_pModel->Data(Cell(row, column), out, TextRole);
        return out.IsValid() ? out.AsString() : "<none>";
    }
    // The parent's mail of one id, delivered first.
    size_t MailCount(int id)
    {
        m_pParent->DeliverMail();
        return m_pParent->EventsOf(id).size();
    }

    UiLoopScope m_Loop;
    ScopedClipRectPool m_Pool{8192};
    ScopedLayoutKeys m_Keys;
    // Edits are real edit texts of the dialog control factory.
    ScopedDlgCtrlFactory m_UseFactory{UUltraCtrlFactory4Dlg::Instance()};
    std::unique_ptr<UTreeModel> m_pModel;
    std::unique_ptr<TestMainScreen> m_pScreen;
    RecordingParentWidget* m_pParent = nullptr;
    int m_nNextId = 1;
};
