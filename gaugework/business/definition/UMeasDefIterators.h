#pragma once

#include "GaugeworkExport.h"
#include "UGUID.h"

#include <cstdint>
#include <vector>

class UBaseMeasItemDefEx;
class UBaseMeasOpDef;
class UMeasDAGNode;
class UMeasPackDefEx;

// Walks packages of the definition manager: the packages assigned to an
// exam mode, in the order of the assignments, or every package (the graph's
// root packages, then the manager's special packages).
//
// Filter bits: 1 keeps packages whose region is not 1, 2 those whose region
// is 1; 4 keeps standard packages, 8 custom ones. With neither bit of a
// pair set, that pair keeps everything. Unless hidden packages are asked
// for, the walk skips the custom top package, package 1000001, the IMT
// package while "IMT" is not available and packages of a region that is
// not usable.
class GAUGEWORK_EXPORT UMeasPackIterator
{
public:
    enum Filter : int32_t
    {
        FILTER_NOT_GENERAL = 1,
        FILTER_GENERAL = 2,
        FILTER_STANDARD = 4,
        FILTER_CUSTOM = 8
    };

    UMeasPackIterator(const UGUID& exam_mode, int32_t n_filter, bool b_show_hidden);
    UMeasPackIterator(int32_t n_filter, bool b_show_hidden);

    bool Next();
    UMeasPackDefEx* Current() const { return m_pCurrent; }
    // Whether the current package is its exam mode's default (the walk over
    // every package has none).
    bool IsDefault() const;

private:
    bool Keep(UMeasPackDefEx* p_pack) const;

    struct Entry
    {
        int32_t nPackId;
        bool bDefault;
    };
    std::vector<Entry> m_vecEntry;
    int32_t m_nFilter;
    bool m_bShowHidden;
    int32_t m_nIndex = -1;
    UMeasPackDefEx* m_pCurrent = nullptr;
};

// Walks every operation of the definition graph that is not a study, each
// once, in graph order (roots in order, children depth first): optionally
// only those of one application region (-1: all) and of one kind (op type
// bits: 1 custom, 2 measure, 4 calculation; 0: all).
class GAUGEWORK_EXPORT UMeasOpIterator
{
public:
    explicit UMeasOpIterator(int32_t n_region = -1, int32_t n_kind = 0);
    bool Next();
    UBaseMeasOpDef* Current() const { return m_pCurrent; }

private:
    std::vector<UBaseMeasOpDef*> m_vecOp;
    size_t m_nNext = 0;
    UBaseMeasOpDef* m_pCurrent = nullptr;
};

// Walks every item definition (node types 20 to 27) of the graph in the same
// order, optionally of one region and of one kind (item type bits: 1
// custom, 2 measured, 4 calculated).
class GAUGEWORK_EXPORT UMeasItemIterator
{
public:
    explicit UMeasItemIterator(int32_t n_region = -1, int32_t n_kind = 0);
    bool Next();
    UBaseMeasItemDefEx* Current() const { return m_pCurrent; }

private:
    std::vector<UBaseMeasItemDefEx*> m_vecItem;
    size_t m_nNext = 0;
    UBaseMeasItemDefEx* m_pCurrent = nullptr;
};

// Every node of the manager's graph once, roots in order and children depth
// first (loading what is not loaded yet).
GAUGEWORK_EXPORT void MeasWalkGraph(std::vector<UMeasDAGNode*>& vec_nodes);
