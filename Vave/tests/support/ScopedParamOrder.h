#pragma once

// The displayed parameters and their order are process-wide and the
// parametric image view refills them from the settings' group: a test that
// builds the advanced panel gives the next test the ones it found.

#include "ZuzudadoDOParamImgType.h"

#include <QVector>

#include <string>

class ScopedParamOrder
{
public:
    ScopedParamOrder() : m_Order(VaveParamOrder), m_Names(VaveParamAbbrList) {}
    ~ScopedParamOrder()
    {
        VaveParamOrder = m_Order;
        VaveParamAbbrList = m_Names;
    }
    ScopedParamOrder(const ScopedParamOrder&) = delete;
    ScopedParamOrder& operator=(const ScopedParamOrder&) = delete;

private:
    QVector<int> m_Order;
    QVector<std::string> m_Names;
};
