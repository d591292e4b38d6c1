#pragma once

struct UBackEndImgParam;
class UCoordiConvertCoreParam;

// Copies the loaded parameter pack's B scan geometry and display transform,
// and the image's rectangle, into `param`. False (param untouched) while the
// back end has no parameter pack.
bool FillCoreParam(const UBackEndImgParam& image, UCoordiConvertCoreParam& param);
