#pragma once

#include "GaugeworkExport.h"
#include "UMeasShortkeyPair.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The measurements bound to function keys: per key a chain from a package
// through one of its studies down to an operation, each element a sub-item
// of the one before. Chains are checked against the definitions when they
// are read back from stored rows.
class GAUGEWORK_EXPORT UMeasFunc2Meas
{
public:
    using Chain = std::vector<UMeasShortkeyPair>;

    UMeasFunc2Meas() = default;
    UMeasFunc2Meas(const UMeasFunc2Meas&) = default;
    UMeasFunc2Meas(UMeasFunc2Meas&&) = default;
    UMeasFunc2Meas& operator=(const UMeasFunc2Meas&) = default;
    UMeasFunc2Meas& operator=(UMeasFunc2Meas&&) = default;

    // Replaces the key's chain without a check.
    bool Bind(int32_t n_func_id, const Chain& chain);
    bool Get(int32_t n_func_id, Chain& chain) const;
    bool IsBind(int32_t n_func_id) const { return m_mapChain.count(n_func_id) != 0; }
    bool Remove(int32_t n_func_id) { return m_mapChain.erase(n_func_id) != 0; }
    void Clear() { m_mapChain.clear(); }
    // Bound keys in ascending order.
    void GetFuncId(std::vector<int32_t>& vec_ids) const;
    // Keys whose chain has a measurement name; keys already in the map keep
    // their text.
    void GetFuncIdAndName(std::map<int32_t, std::string>& map_names) const;
    // The measurement name of the key's chain; empty when none. The text
    // lives until the bindings change.
    const char* GetItemName(int32_t n_func_id) const;
    // Every element of every chain, keys ascending, chains in order.
    void GetPairForSave(Chain& vec_out) const;
    // Rebuilds every binding from stored rows; chains that no longer fit
    // the definitions are dropped.
    void Retrive(const Chain& vec_rows);
    static bool CheckItemsChain(const Chain& chain);
    // Whether the child is a sub operation of the parent, an operation
    // that has sub operations.
    static bool CheckOpItem(int32_t n_parent_id, int32_t n_child_id);

private:
    static bool CheckPackage(int32_t n_pack_id);
    static bool CheckTopStudy(int32_t n_pack_id, int32_t n_study_id);
    // The full name of the op the chain's last element names.
    static std::string GetMeasName(const Chain& chain);

    std::map<int32_t, Chain> m_mapChain;
    mutable std::map<int32_t, std::string> m_mapNameCache;
};
