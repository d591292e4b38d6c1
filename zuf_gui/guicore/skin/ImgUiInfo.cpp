/*
 * Starts a cut record with zero sizes and copies or destroys it member by member.
 */
#include "ImgUiInfo.h"

ImgUiInfo::ImgUiInfo()
    : mLeftWidth(0), mRightWidth(0), mTopHeight(0), mBottomHeight(0), mImgWidth(0), mImgHeight(0)
{
}

ImgUiInfo::ImgUiInfo(const ImgUiInfo& other) = default;

ImgUiInfo& ImgUiInfo::operator=(const ImgUiInfo& other) = default;

ImgUiInfo::~ImgUiInfo() = default;
