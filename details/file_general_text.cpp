#include "details/file_general_text.h"

#include "filelist/format.h"
#include "platform/path_rules.h"
#include "res/resource_ids.h"
#include "res/strings.h"

#include <initializer_list>

namespace {

// Replaces each "%s" of the pattern, in order, with the next argument; anything else stays, so a
// text with a stray '%' cannot make this read arguments that are not there.
std::string FillStrings(std::string_view pattern, std::initializer_list<std::string_view> args)
{
    std::string out;
    auto next = args.begin();
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's' && next != args.end()) {
            out += *next++;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

} // namespace

std::string GeneralLocationText(std::string_view path)
{
    return GetFolderPart(path);
}

std::string GeneralSizeText(uint64_t size)
{
    const std::string bytes = FormatFileSize(size, SizeStyle::Bytes);
    if (size < 1024)
        return FillStrings(LoadResString(IDS_SIZE_BYTES), {bytes});
    return FillStrings(LoadResString(IDS_SIZE_KB_AND_BYTES),
                       {FormatFileSize(size, SizeStyle::Kilobytes), bytes});
}
