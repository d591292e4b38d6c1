#pragma once

// A model view test's stage: the shown screen and its focusable parent
// that records what the view mails, and a tree model of the given columns.
// The screen, and with it the view, goes before the model it shows.

#include "UAbstractItemView.h"
#include "UCheckBox.h"
#include "UChildMessage.h"
#include "UTreeModel.h"
#include "UViewSelectWidget.h"

#include "ScopedLayoutKeys.h"
#include "ShownScreenTest.h"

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
    std::vector<int> MailsAmong(const std::vector<int>& ids)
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

    // The select column's requests on a view whose third box on screen
    // stands for row: a check selects that row alone and checks its box
    // alone, an uncheck clears the selection, select-all selects all the
    // rows, each with its one mail among mailIds (0x1002045 selected,
    // 0x1002046 cleared).
    template <class View>
    void ExpectSelectColumnRequests(View& view, int row, const std::vector<int>& mailIds)
    {
        UViewSelectWidget* column = view.GetViewSelectWidget();
        ASSERT_NE(column, nullptr);
        MailsAmong(mailIds);
        UChildMessage check{-1, View::REQ_SELECT_ROW, 1, 2, 0};
        view.HandleChildRequest(&check);
        EXPECT_EQ(SelectedPositions(view), std::set<int>{row});
        EXPECT_EQ(MailsAmong(mailIds), std::vector<int>{0x1002045});
        const std::vector<UCheckBox*>& boxes = column->GetButtons();
        ASSERT_GE(boxes.size(), 5u);
        for (size_t k = 0; k < 5; ++k)
            EXPECT_EQ(boxes[k]->GetChecked(), k == 2) << k;
        UChildMessage uncheck{-1, View::REQ_SELECT_ROW, 0, 2, 0};
        view.HandleChildRequest(&uncheck);
        EXPECT_TRUE(SelectedPositions(view).empty());
        EXPECT_EQ(MailsAmong(mailIds), std::vector<int>{0x1002046});
        UChildMessage all{-1, View::REQ_SELECT_ALL, 0, 1, 0};
        view.HandleChildRequest(&all);
        EXPECT_EQ(SelectedPositions(view).size(), static_cast<size_t>(view.RowCount()));
        EXPECT_TRUE(view.CalculateIsSelectedAll());
        EXPECT_EQ(MailsAmong(mailIds), std::vector<int>{0x1002045});
    }

    ScopedLayoutKeys m_Keys;
    std::unique_ptr<UTreeModel> m_pModel;
};
