#pragma once

/* Symbols of the JPEG codec library are hidden unless marked with
   JPEGACCEL_EXPORT; its six C functions are the whole boundary. */
#define JPEGACCEL_EXPORT __attribute__((visibility("default")))
