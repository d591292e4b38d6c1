/*
 * Stores an integer and a flag beside the base description; copies are made member by member, and
 * the caption is moved into the base.
 */
#include "UMeasFuncDesc.h"

#include <utility>

UMeasFuncDesc::UMeasFuncDesc(int funcId, int measParam, std::string caption, UParamToStr* formatter, bool measFlag)
    : UFuncDesc(funcId, std::move(caption), formatter), m_nMeasParam(measParam), m_bMeasFlag(measFlag)
{
}

UMeasFuncDesc::UMeasFuncDesc(const UMeasFuncDesc& other) = default;
UMeasFuncDesc& UMeasFuncDesc::operator=(const UMeasFuncDesc& other) = default;
UMeasFuncDesc::~UMeasFuncDesc() = default;
