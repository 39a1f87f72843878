#pragma once
// A file's version resource: loading it from a PE image, and the one-line version text that the
// File Details sheet shows.
#include "details/version_block.h"
#include "platform/hresult.h"

#include <optional>
#include <string>

class CExeImage;

// The version resource of an image the loader takes as PE: the RT_VERSION resource numbered 1 when
// there is one, else the first name in directory order; of its languages the one the loader takes
// for the user's language (ChooseResourceLanguage). Nothing when the image has none or its bytes
// are missing.
std::optional<CVersionBlock> ReadVersionBlock(const CExeImage& image);
std::optional<CVersionBlock> ReadVersionBlock(const CExeImage& image, std::optional<uint16_t> userLanguage);
// The same for a file, opened read-only without moving its last accessed date.
std::optional<CVersionBlock> LoadVersionBlock(const std::string& path);

// The version text of a block: the file version when it is not all zero, else the product
// version when that is not, else the first translation's FileVersion string as stored.
win::HRESULT GetVersionText(const CVersionBlock& block, std::string& text);
// The same for a file; S_OK, or E_FAIL with an empty text.
win::HRESULT GetFileVersionText(const std::string& path, std::string& text);
