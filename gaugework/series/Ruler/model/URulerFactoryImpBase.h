#pragma once

// A product factory of rulers: the port, the ruler of a creation record's
// type on a measurement view, and the calculator bound to it.

#include "GaugeworkExport.h"

class UMeasView;
class UObject;
class URuler;
class URulerInfo;
class URulerUIProxy;

class GAUGEWORK_EXPORT URulerFactoryImpBase
{
public:
    virtual ~URulerFactoryImpBase();
    virtual URulerUIProxy* CreateRulerUIProxy(UMeasView* p_view, const URulerInfo& info) = 0;
    // The ruler class of the record's type with the view as parent and id
    // -1, or null: silently for type 0, reported for a type without a row.
    virtual URuler* CreateRawRuler(UMeasView* p_view, const URulerInfo& info, URulerUIProxy* p_port);

    // Port, ruler and calculator; the port goes when no ruler is built.
    URuler* CreateRuler(UObject* p_view, int n_unused, const URulerInfo& info);
    // The calculator of the ruler's type, set to the view's image and kind.
    // Without one the ruler keeps what it had.
    void SetResultCalculatorForRuler(URuler* p_ruler);

protected:
    URulerFactoryImpBase() = default;
};
