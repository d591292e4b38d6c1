/*
 * Holds the single registered product factory and passes ruler creation on to it.
 */
#include "URulerFactory.h"

#include "UException.h"
#include "URulerFactoryImpBase.h"

URulerFactory* URulerFactory::Instance()
{
    static URulerFactory s_factory;
    return &s_factory;
}

URulerFactory::~URulerFactory()
{
    delete m_pProduct;
}

void URulerFactory::SetProductFactory(URulerFactoryImpBase* p_factory)
{
    if (p_factory == m_pProduct)
        return;
    // The early return above matters here: registering the current factory again would otherwise
    // delete it and keep a dangling pointer.
    delete m_pProduct;
    m_pProduct = p_factory;
}

URuler* URulerFactory::CreateRuler(UObject* p_view, int n_unused, const URulerInfo& info)
{
    if (m_pProduct == nullptr)
    {
        ZUF_ASSERT(m_pProduct);
        return nullptr;
    }
    return m_pProduct->CreateRuler(p_view, n_unused, info);
}
