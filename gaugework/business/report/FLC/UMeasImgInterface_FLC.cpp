/*
 * Defines the interface's defaulted constructors, assignment and virtual destructor; having no
 * fields, it copies no state.
 */
#include "UMeasImgInterface_FLC.h"

UMeasImgInterface_FLC::UMeasImgInterface_FLC() = default;

UMeasImgInterface_FLC::UMeasImgInterface_FLC(const UMeasImgInterface_FLC&) = default;

UMeasImgInterface_FLC& UMeasImgInterface_FLC::operator=(const UMeasImgInterface_FLC&) = default;

UMeasImgInterface_FLC::~UMeasImgInterface_FLC() = default;
