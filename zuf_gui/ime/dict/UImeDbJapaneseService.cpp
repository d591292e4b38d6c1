#include "UImeDbJapaneseService.h"

UImeDbJapaneseService::UImeDbJapaneseService() = default;

UImeDbJapaneseService::~UImeDbJapaneseService() = default;
