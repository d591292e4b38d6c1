#pragma once

// The process-wide maker of rulers: forwards to the product factory that
// start-up registers, and owns it.

#include "GaugeworkExport.h"

class UObject;
class URuler;
class URulerFactoryImpBase;
class URulerInfo;

class GAUGEWORK_EXPORT URulerFactory
{
public:
    static URulerFactory* Instance();

    // Another factory replaces (and deletes) the current one; the same one
    // changes nothing.
    void SetProductFactory(URulerFactoryImpBase* p_factory);
    URulerFactoryImpBase* GetProductFactory() const { return m_pProduct; }
    // Null without a product factory (reported).
    URuler* CreateRuler(UObject* p_view, int n_unused, const URulerInfo& info);

    URulerFactory(const URulerFactory&) = delete;
    URulerFactory& operator=(const URulerFactory&) = delete;

private:
    URulerFactory() = default;
    ~URulerFactory();

    URulerFactoryImpBase* m_pProduct = nullptr;
};
