#pragma once

// A measurement-module observer that writes down every report data node it
// is handed, as the program would have to copy it during the call: one line
// per node (sub-nodes that travel with it indented below), with its ids,
// kinds, level, caption, qualifier, sorted properties, final value lines,
// saved-value count, methods, index values, table cells and the thread it came on ("main" for the
// thread that made the observer). It may hold the walk on a chosen node
// until the test lets it go.

#include "OSFunctions.h"
#include "UMeasModuleObserverBase.h"
#include "UMeasReportData.h"
#include "UMessage.h"
#include "UObserverWarehouse.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace report_walk_test
{
class RecordingReportObserver : public UMeasModuleObserverBase
{
public:
    RecordingReportObserver() : m_nMainThread(OS_Current_Task_Id()) {}
    // A new observer registered with the warehouse, which owns it from then
    // on (UObserverWarehouse::ReleaseMeasModuleObserver deletes it).
    static RecordingReportObserver* Install()
    {
        auto* p_observer = new RecordingReportObserver();
        UObserverWarehouse::GetInstance()->RegisterMeasModuleObserver(p_observer);
        return p_observer;
    }
    RecordingReportObserver(const RecordingReportObserver&) = delete;
    RecordingReportObserver& operator=(const RecordingReportObserver&) = delete;

    void NotifyOuterApp(UMessage* p_msg) override
    {
        const auto* p_node = reinterpret_cast<const UMeasReportData*>(static_cast<intptr_t>(p_msg->LParam));
        std::string str_text;
        const bool b_fields_zero = p_msg->Sender == nullptr && p_msg->Receiver == 0 && p_msg->Message == 0 &&
                                   p_msg->WParam == 0 && p_msg->Count == 0 && p_msg->Result == 0;
        if (!b_fields_zero)
            str_text = "message fields not zero\n";
        if (p_node == nullptr)
            str_text += "null node\n";
        else
            Describe(*p_node, 0, str_text);
        const char* sz_thread = OS_Current_Task_Id() == m_nMainThread ? "main" : "worker";
        std::unique_lock lock(m_Mutex);
        m_vecNodes.push_back(str_text);
        m_vecThreads.emplace_back(sz_thread);
        if (static_cast<int32_t>(m_vecNodes.size()) == m_nHoldAt)
        {
            m_bHeld = true;
            m_Changed.notify_all();
            m_Changed.wait(lock, [this] { return !m_bHeld; });
        }
    }

    // The nodes in order, each with its sub-nodes, joined.
    std::string Stream() const
    {
        std::lock_guard lock(m_Mutex);
        std::string str_out;
        for (const std::string& str_node : m_vecNodes)
            str_out += str_node;
        return str_out;
    }
    std::vector<std::string> Nodes() const
    {
        std::lock_guard lock(m_Mutex);
        return m_vecNodes;
    }
    std::vector<std::string> Threads() const
    {
        std::lock_guard lock(m_Mutex);
        return m_vecThreads;
    }
    size_t Count() const
    {
        std::lock_guard lock(m_Mutex);
        return m_vecNodes.size();
    }

    void Clear()
    {
        std::lock_guard lock(m_Mutex);
        m_vecNodes.clear();
        m_vecThreads.clear();
    }

    // The call that delivers node n (1 for the first) waits in the
    // observer until Release.
    void HoldAt(int32_t n_node) { m_nHoldAt = n_node; }
    // Waits until the walk is held.
    void WaitUntilHeld()
    {
        std::unique_lock lock(m_Mutex);
        m_Changed.wait(lock, [this] { return m_bHeld; });
    }
    void Release()
    {
        std::lock_guard lock(m_Mutex);
        m_bHeld = false;
        m_nHoldAt = -1;
        m_Changed.notify_all();
    }

    static void Describe(const UMeasReportData& node, int32_t n_depth, std::string& str_out)
    {
        std::ostringstream out;
        out << std::string(static_cast<size_t>(n_depth) * 2, ' ') << "id=" << node.GetMeasId()
            << " parent=" << node.GetParentId() << " kind=" << node.GetMeasItemType()
            << " node=" << node.GetNodeType() << " level=" << node.GetLevel() << " caption=\"" << node.GetCaption()
            << "\"";
        if (!node.GetQualifier().empty())
            out << " qual=\"" << node.GetQualifier() << "\"";
        // The property map is ordered by key.
        for (const auto& [str_key, str_value] : node.GetPropertyMap())
            out << " " << str_key << "=\"" << str_value << "\"";
        if (!node.GetFinalValue().empty())
            out << " value=\"" << node.GetFinalValue() << "\"";
        for (const std::string& str_line : node.GetVtFinalValue())
            out << " line=\"" << str_line << "\"";
        if (node.GetMaxSavedTimes() != -1)
            out << " saved=" << node.GetMaxSavedTimes();
        if (!node.GetCurMethod().empty())
            out << " method=\"" << node.GetCurMethod() << "\"";
        const std::vector<std::string> vec_methods = node.GetMethodList();
        if (!vec_methods.empty())
        {
            out << " methods=";
            for (size_t i = 0; i < vec_methods.size(); ++i)
                out << (i > 0 ? "|" : "") << vec_methods[i];
        }
        if (node.GetRptVerifierType() != UMeasReportData::s_nDefaultVerifier)
            out << " verify=" << node.GetRptVerifierType();
        for (const auto& [n_index, value] : node.GetMapIndex2MeasValue())
            out << " [" << n_index << "]=\"" << value.m_strValue << "\"" << (value.m_bFlag ? "*" : "");
        for (const UMeasReportIndexData* p_data : node.GetMeasReportIndexData())
            out << " {" << p_data->m_nIndex << "}=\"" << p_data->m_strValue << "\"";
        // Values of earlier exams, by history key.
        for (const auto& [n_key, vec_values] : const_cast<UMeasReportData&>(node).GetHistIndexToRptData())
        {
            out << " hist" << n_key << "=";
            for (size_t i = 0; i < vec_values.size(); ++i)
                out << (i > 0 ? "|" : "") << vec_values[i]->m_strValue;
        }
        const UMeasRptTableData table = node.GetTableData();
        if (table.m_nColumnCount != 0 || !table.m_vecRows.empty() || !table.m_vecHeaders.empty())
        {
            out << " table(" << table.m_nColumnCount << (table.m_bSecondFlag ? ",title" : "") << ")";
            for (size_t i = 0; i < table.m_vecHeaders.size(); ++i)
                out << " h\"" << table.m_vecHeaders[i] << "\""
                    << (i < table.m_vecSecondTexts.size() && !table.m_vecSecondTexts[i].empty()
                            ? "(" + table.m_vecSecondTexts[i] + ")"
                            : "");
        }
        out << "\n";
        for (const URptTableRowData& row : table.m_vecRows)
        {
            out << std::string(static_cast<size_t>(n_depth) * 2 + 2, ' ') << "row " << row.m_nRowId << ":";
            for (const URptTableCellData& cell : row.m_vecCells)
            {
                out << " \"" << cell.m_strText << "\"";
                if (cell.m_nItemId != -1)
                    out << "@" << cell.m_nItemId << "/" << cell.m_nValueType;
                if (!cell.m_strSecondText.empty())
                    out << "(" << cell.m_strSecondText << ")";
                if (cell.m_bCell)
                    out << "+";
            }
            out << "\n";
        }
        str_out += out.str();
        // A node sent on its own inside the walk's tree (it carries the
        // notified flag) has its sub-nodes sent after it; the others carry
        // theirs.
        if (n_depth > 0 || !node.IsHasNotify())
        {
            for (const UMeasReportData* p_child : node.GetSubItemList())
                Describe(*p_child, n_depth + 1, str_out);
        }
    }

private:
    const uint32_t m_nMainThread;
    mutable std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::vector<std::string> m_vecNodes;
    std::vector<std::string> m_vecThreads;
    int32_t m_nHoldAt = -1;
    bool m_bHeld = false;
};
} // namespace report_walk_test
