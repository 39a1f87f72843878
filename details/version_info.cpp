/*
 * Picks one version resource out of a PE image, copies it into a CVersionBlock and reduces it to
 * one line of text. The path overloads open the image and hand over to the ones that work on an
 * image or a block, so the choice of resource and the order of version sources each live in one
 * place.
 */
#include "details/version_info.h"

#include "details/exe_image.h"
#include "details/resource_directory.h"
#include "details/user_language.h"

namespace {

constexpr uint16_t kVersionInfoId = 1;

} // namespace

std::optional<CVersionBlock> ReadVersionBlock(const CExeImage& image)
{
    return ReadVersionBlock(image, UserLanguageId());
}

std::optional<CVersionBlock> ReadVersionBlock(const CExeImage& image, std::optional<uint16_t> userLanguage)
{
    if (!image.IsLoaderPe())
        return std::nullopt;
    const CResourceDirectory resources(image);
    std::vector<ResourceItem> items = resources.FindLanguages(kRtVersion, kVersionInfoId);
    if (items.empty())
        items = resources.FindLanguages(kRtVersion, std::nullopt);
    if (items.empty())
        return std::nullopt;
    // Kept in the same order as items, because the index chosen from this list is used on items.
    std::vector<uint16_t> languages;
    for (const ResourceItem& item : items)
        languages.push_back(item.nLanguage);
    const ResourceItem& item = items[ChooseResourceLanguage(languages, userLanguage)];
    if (item.data.Empty())
        return std::nullopt;
    // The block is no longer than its root's 16-bit length, whatever size the resource states.
    const size_t length = item.data.U16(0).value_or(0);
    return CVersionBlock(item.data.Clamp(0, length).Data());
}

std::optional<CVersionBlock> LoadVersionBlock(const std::string& path)
{
    CExeImage image;
    // Only a failed open stops here; for other results IsLoaderPe decides. The returned block owns
    // a copy of its bytes, so it can outlive the local image.
    if (image.Open(path) == CExeImage::kOpenFailed)
        return std::nullopt;
    return ReadVersionBlock(image);
}

win::HRESULT GetVersionText(const CVersionBlock& block, std::string& text)
{
    text.clear();
    const std::optional<win::VS_FIXEDFILEINFO> fixed = block.QueryFixedFileInfo();
    // The fixed block is required even though the last fallback reads only strings: without it the
    // function fails before looking at them.
    if (!fixed)
        return win::kFail;
    if (fixed->dwFileVersionMS != 0 || fixed->dwFileVersionLS != 0) {
        text = FormatVersion(fixed->dwFileVersionMS, fixed->dwFileVersionLS);
        return win::kOk;
    }
    if (fixed->dwProductVersionMS != 0 || fixed->dwProductVersionLS != 0) {
        text = FormatVersion(fixed->dwProductVersionMS, fixed->dwProductVersionLS);
        return win::kOk;
    }
    const std::optional<VersionTranslation> translation = block.QueryFirstTranslation();
    if (!translation)
        return win::kFail;
    std::optional<std::string> value = block.QueryString(StringFileInfoPath(*translation, "FileVersion"));
    if (!value)
        return win::kFail;
    text = std::move(*value);
    return win::kOk;
}

win::HRESULT GetFileVersionText(const std::string& path, std::string& text)
{
    // Cleared here as well, since a failed load returns before GetVersionText would do it.
    text.clear();
    const std::optional<CVersionBlock> block = LoadVersionBlock(path);
    if (!block)
        return win::kFail;
    return GetVersionText(*block, text);
}
