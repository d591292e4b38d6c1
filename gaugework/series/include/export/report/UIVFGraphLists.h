#pragma once

#include "GaugeworkExport.h"
#include "UIVFGraphInfo.h"

#include <vector>

class UDate;
class UIVFGraphDataProvider;

// The fertility graphs of a patient before layout, list by list: the uterus
// and endometrium graphs (each when it has a curve) and, per side, the
// manual and automatic follicle diameter and volume graphs. Both fertility
// interfaces build their graphs this way and order them their own way.
struct GAUGEWORK_EXPORT UIVFGraphLists
{
    using GraphList = std::vector<UIVFGraphInfo>;

    GraphList uterus;
    GraphList endometrium;
    GraphList leftDiameter;
    GraphList leftVolume;
    GraphList leftAutoDiameter;
    GraphList leftAutoVolume;
    GraphList rightDiameter;
    GraphList rightVolume;
    GraphList rightAutoDiameter;
    GraphList rightAutoVolume;

    void Clear();
    // Every list afresh from the provider, in the cycle window of the LMP.
    void Build(UIVFGraphDataProvider& provider, const UDate& lmp);

    // The follicle graphs of a side: the diameter and the volume curve of
    // each follicle (1 to 16) measured in the cycle window, four follicles
    // to a graph pair, with the follicle names in the captions and the
    // side's graph names.
    static void CollectFollicleGraphs(UIVFGraphDataProvider& provider, const UDate& lmp, int n_side,
                                      GraphList& vec_diameters, GraphList& vec_volumes, bool b_automatic);
};
