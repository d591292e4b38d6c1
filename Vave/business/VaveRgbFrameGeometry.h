#pragma once

#include "URegionDcmFormat.h"

#include <cstdint>
#include <string>
#include <vector>

// The geometry of the RGB frames the engine analyses: the ultrasound regions
// of a DICOM file cut to one width and packed side by side, each from its own
// top row; rows a region has no source for stay black.
//
// A region covers columns x0 to x1 - 1 and rows y0 to y1 - 1 of the stored
// frame.

// Packs the regions: W = regions x the narrowest width, H = the highest y1 -
// the lowest y0. The list becomes the kept list: the first region keeps its
// x0 and y0, each further one starts where the one before ends, its top at
// the first region's, every one the narrowest width wide and as high as
// before. False, with the list and the sizes untouched, for an empty list, a
// region without area (x1 <= x0 or y1 <= y0), regions overlapping in x or a
// frame of more than INT32_MAX pixels.
bool NormaliseVaveRegions(std::vector<URegionDcmFormat>& regions, int32_t& width, int32_t& height);

// Some scanners report their regions shifted right by the first region's x0:
// for such a model (its name holds "KALDOR", in any case), when a region
// reaches beyond the image width, every region moves left by the first
// region's x0. The rows do not matter.
void CorrectModelRegionOffset(std::vector<URegionDcmFormat>& regions, uint32_t columns, uint32_t rows,
                              std::string model);

// What a DICOM file's frames become: the model correction, then the packing.
// `sources` receives the corrected regions before packing (the columns and
// rows to read); `regions` the kept list. False when the packing refuses the
// regions or a corrected region reaches beyond the stored frame.
bool PackVaveRegions(std::vector<URegionDcmFormat>& regions, uint32_t columns, uint32_t rows, const std::string& model,
                     std::vector<URegionDcmFormat>& sources, int32_t& width, int32_t& height);

// The chunk file k of a temporary folder ("<folder><sep><k>.tmp"), or its
// "end.tmp" for a negative k; the separator is the folder's own ("/" when it
// starts with "/", otherwise "\"), none added when the folder ends with it.
// Creates the folder with its missing parents, whatever its length.
std::string MakeRgbChunkFileName(const std::string& folder, int k);
// The same name, without making the folder.
std::string RgbChunkFileName(const std::string& folder, int k);

// name under folder, with the folder's own separator (see above).
std::string JoinVavePath(const std::string& folder, const std::string& name);
