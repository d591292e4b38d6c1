#include "UTrackBallSideCaptionGenerator.h"

UTrackBallSideCaptionGenerator::~UTrackBallSideCaptionGenerator() = default;
