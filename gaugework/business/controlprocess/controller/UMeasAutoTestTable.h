#pragma once

#include "GaugeworkExport.h"
#include "UPoint.h"
#include "UUnivMeasData.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// What the engineering self-test of measurement needs: which measurement
// item each auto-test runs, which of the item's results are reported, and
// the ruler points given for the item. One instance per process, built on
// first use; the configuration is read only then.
class GAUGEWORK_EXPORT UMeasAutoTestTable
{
public:
    // Published with the texts of the reported results (lParam: a pointer
    // to a std::vector<std::string> that lives only during the call).
    static constexpr int32_t s_nMsgAutoTestResult = 5518;
    // The auto-test id of an item that no auto-test uses.
    static constexpr int32_t s_nNoAutoTest = 8;

    static UMeasAutoTestTable* GetMeasAutoTestTable();

    // -1 for a name that is not an auto-test.
    int32_t GetAutoTestIdByName(const std::string& str_name) const;
    // -1 for an id that is not an auto-test.
    int32_t GetItemIdByAutoTestId(int32_t n_auto_test_id) const;
    int32_t GetAutoTestIdByItem(int32_t n_item_id) const;
    // The first child result of the operation whose meaning is the given
    // one; 0 when none or the id is not a measuring operation.
    static int32_t GetAutoTestResultId(int32_t n_op_id, int32_t n_meaning);
    // Publishes the configured results of a finished measurement of the
    // item; nothing when the table holds no entry for the item.
    void NotifyAutoTestResult(int32_t n_item_id, const std::vector<UUnivMeasData>& vec_results);

    void SetItemPoints(int32_t n_item_id, const std::vector<UPoint>& vec_points);
    // Empty when none were given.
    std::vector<UPoint> GetItemPoints(int32_t n_item_id) const;
    // Replaces the report flags of the item's results.
    void SetResultFlags(int32_t n_item_id, const std::map<int32_t, bool>& map_flags);
    // False when the table holds no entry for the item.
    bool GetResultFlags(int32_t n_item_id, std::map<int32_t, bool>& map_flags) const;

    UMeasAutoTestTable(const UMeasAutoTestTable&) = delete;
    UMeasAutoTestTable& operator=(const UMeasAutoTestTable&) = delete;

private:
    friend struct UMeasAutoTestTableTestAccess;

    UMeasAutoTestTable();
    void LoadAutoTestConfig();
    // Forgets what was loaded and set (the fixed maps stay).
    void ClearItems();

    std::map<std::string, int32_t> m_mapNameToId;
    std::map<int32_t, int32_t> m_mapIdToItem;
    std::map<std::string, int32_t> m_mapMeaningByName;
    std::map<int32_t, std::vector<UPoint>> m_mapItemPoints;
    std::map<int32_t, std::map<int32_t, bool>> m_mapItemFlags;
};
