#pragma once

// Subscribes to every message that item models and selection models
// publish and keeps a copy of each record, which is valid only while it is
// delivered. It unsubscribes when it goes.

#include "UChildItemSortedInfo.h"
#include "UChildrenChangedInfo.h"
#include "UItemSelectionRange.h"
#include "UMessage.h"
#include "UModelMessages.h"
#include "UObject.h"
#include "USelectionChangedInfo.h"

#include <vector>

class ModelRecordLog : public UObject
{
public:
    struct Record
    {
        int message = 0;
        short wParam = 0;
        long long lParam = 0;
        UChildrenChangedInfo changed;      // rows and columns
        UChildItemSortedInfo sorted;       // children reordered
        UItemSelectionRange range;         // rows about to go
        std::vector<UModelIndex> affected; // selection changed
        UAbstractModel* selectionModel = nullptr;
        UModelIndex index; // data changed
    };

    ModelRecordLog()
    {
        for (int id : {ModelMessages::DataChanged, ModelMessages::RowsInserted, ModelMessages::RowsRemoved,
                       ModelMessages::ColumnsInserted, ModelMessages::ColumnsRemoved, ModelMessages::IndexesDeleting,
                       ModelMessages::ChildItemsSorted, ModelMessages::ColumnSorted, ModelMessages::AllDataReleasing,
                       ModelMessages::ModelDestroying, ModelMessages::SelectionChanged})
            SubscribeMessage(id);
    }
    ~ModelRecordLog() override { UnSubscribeAll(); }

    void HandleSubscribedMessage(UMessage* msg) override
    {
        Record r;
        r.message = msg->Message;
        r.wParam = msg->WParam;
        r.lParam = msg->LParam;
        switch (msg->Message)
        {
        case ModelMessages::RowsInserted:
        case ModelMessages::RowsRemoved:
        case ModelMessages::ColumnsInserted:
        case ModelMessages::ColumnsRemoved:
            r.changed = *reinterpret_cast<const UChildrenChangedInfo*>(msg->LParam);
            break;
        case ModelMessages::ChildItemsSorted:
            r.sorted = *reinterpret_cast<const UChildItemSortedInfo*>(msg->LParam);
            break;
        case ModelMessages::IndexesDeleting:
            r.range = *reinterpret_cast<const UItemSelectionRange*>(msg->LParam);
            break;
        case ModelMessages::SelectionChanged:
        {
            const auto* info = reinterpret_cast<const USelectionChangedInfo*>(msg->LParam);
            r.affected = info->m_Indexes;
            r.selectionModel = info->m_pModel;
            break;
        }
        case ModelMessages::DataChanged:
            r.index = *reinterpret_cast<const UModelIndex*>(msg->LParam);
            break;
        default:
            break;
        }
        m_Records.push_back(r);
    }

    std::vector<int> Messages() const
    {
        std::vector<int> ids;
        for (const Record& r : m_Records)
            ids.push_back(r.message);
        return ids;
    }
    // The records of one message id, in order.
    std::vector<Record> Of(int message) const
    {
        std::vector<Record> found;
        for (const Record& r : m_Records)
            if (r.message == message)
                found.push_back(r);
        return found;
    }
    void Clear() { m_Records.clear(); }

    std::vector<Record> m_Records;
};
