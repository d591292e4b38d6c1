#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// Which calculation items of one package (application region) depend on an
// item, directly or through other calculation items of the package.
class GAUGEWORK_EXPORT UMeasDependentGraph
{
public:
    explicit UMeasDependentGraph(int32_t n_pack);
    // Rebuilds the graph from the definitions of the package.
    void Init(int32_t n_pack);
    int32_t GetPack() const { return m_nPack; }
    // Appends the dependent calculation items (nearest first, each once);
    // answers whether there are any.
    bool GetDependents(int32_t n_item, std::vector<int32_t>& vec_ids) const;

private:
    int32_t m_nPack;
    std::map<int32_t, std::vector<int32_t>> m_mapDirect; // item -> calculation items that refer to it
};

// The dependency graphs of the packages, built on first ask and kept until
// the definitions change (Reset).
class GAUGEWORK_EXPORT UMeasDependentGraphManager
{
public:
    static UMeasDependentGraphManager* GetInstance();

    // The graph of a package, null for a value that is no package.
    UMeasDependentGraph* GetMeasDependentGraph(int32_t n_pack);
    // Appends the ids that depend on the item in the package, each once.
    // Package 18 (no package) searches every package that holds the item
    // and is allowed for item nodes only (reported otherwise). Answers
    // whether the list holds any id.
    bool GetRelativeId(std::vector<int32_t>& vec_ids, int32_t n_item, int32_t n_pack);
    // Drops the graphs (definitions changed).
    void Reset();

private:
    UMeasDependentGraphManager() = default;
    std::map<int32_t, std::unique_ptr<UMeasDependentGraph>> m_mapGraph;
};
