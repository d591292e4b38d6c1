/*
 * Transform forwards to the Fill a subclass supplies; param must not be null, and the object
 * pointer it holds is never replaced.
 */
#pragma once

struct UBackEndImgParam;
class UCoordiConvertCoreParam;

// Fills the conversion parameters of one displayed image.
class UCoreParamTransform {
public:
    virtual ~UCoreParamTransform() = default;
    void Transform(const UBackEndImgParam* image, UCoordiConvertCoreParam** param) { Fill(image, *param); }
    virtual void Fill(const UBackEndImgParam* image, UCoordiConvertCoreParam* param) = 0;
    virtual bool IsDerived() const { return false; }
};
