// A library named like the AI run time that offers none of its entry points.

extern "C" __attribute__((visibility("default"))) int InferHostStandInNothingHere()
{
    return 0;
}
