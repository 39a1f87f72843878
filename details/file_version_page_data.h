#pragma once
// What the Version page shows of a file's version resource, read without widgets.
#include "details/version_block.h"

#include <string>
#include <utility>
#include <vector>

struct VersionPageData {
    std::string strFileVersion;    // "a.b.c.d", empty when the file version is zero or missing
    std::string strProductVersion; // the same for the product version
    std::string strDescription;    // FileDescription of the first translation
    std::string strCopyright;      // LegalCopyright of the first translation
    bool bHasTranslation = false;  // without one the list stays empty and gets no columns
    // The standard names the first translation has, in the fixed order, with their values as stored.
    std::vector<std::pair<std::string, std::string>> otherStrings;
};

// The names of the "Other version information" list, in their order (strings 404 to 413).
const std::vector<std::string>& OtherVersionNames();

VersionPageData ReadVersionPageData(const CVersionBlock& block);
