#pragma once
// The module names in a PE image's import directory, in table order.
#include <string>
#include <vector>

class CExeImage;

// Reads the import directory entries up to the one whose Name is 0. An entry or a name that lies
// in no section, runs past the end of the file or has no terminator within 4096 bytes ends the
// list there, as does the name that brings the names past 1 MiB in all; an import directory whose
// Size is 0 holds no imports.
std::vector<std::string> ReadImportNames(const CExeImage& image);
