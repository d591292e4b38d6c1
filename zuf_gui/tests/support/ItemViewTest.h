#pragma once

// A model view test's stage: the shown screen and its focusable parent
// that records what the view mails, and a tree model of the given columns.
// The screen, and with it the view, goes before the model it shows.

#include "UAbstractItemView.h"
#include "UTreeModel.h"

#include "ScopedLayoutKeys.h"
#include "ShownScreenTest.h"

#include <initializer_list>
#include <memory>
#include <set>
#include <vector>

class ItemViewTest : public ShownScreenTest
{
protected:
    // The layout keys the view reads are set before this.
    void BuildStage(int columns)
    {
        ShowScreen();
        m_pModel = std::make_unique<UTreeModel>();
        m_pModel->SetColumnCount(columns);
    }
    // Three top rows of three children each; the first branches of these
    // children have three children of their own, the rest are leaves.
    void InsertThreeLevels(int branches)
    {
        m_pModel->InsertRows(0, 3, UModelIndex(), false);
        for (int a = 0; a < 3; ++a)
        {
            const UModelIndex top = m_pModel->Index(a, 0, UModelIndex());
            m_pModel->InsertRows(0, 3, top, false);
            for (int b = 0; b < branches; ++b)
                m_pModel->InsertRows(0, 3, m_pModel->Index(b, 0, top), false);
        }
    }
    void TearDown() override
    {
        ShownScreenTest::TearDown();
        m_pModel.reset();
    }

    // The positions whose rows the view shows selected.
    template <class View> static std::set<int> SelectedPositions(const View& view)
    {
        std::set<int> out;
        for (int p = 0; p < view.RowCount(); ++p)
            if (view.ModelIndexSelected(view.ModelIndex(p)))
                out.insert(p);
        return out;
    }
    // The mails delivered to the parent since the last call that are among
    // ids, in order; the parent's record is cleared.
    std::vector<int> MailsAmong(std::initializer_list<int> ids)
    {
        m_pParent->DeliverMail();
        std::vector<int> out;
        for (int id : m_pParent->Ids(RecordingParentWidget::Mail))
            for (int wanted : ids)
                if (id == wanted)
                {
                    out.push_back(id);
                    break;
                }
        m_pParent->Clear();
        return out;
    }

    ScopedLayoutKeys m_Keys;
    std::unique_ptr<UTreeModel> m_pModel;
};
