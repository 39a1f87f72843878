// The undo file reader over arbitrary bytes: whatever it accepts, written again, reads back the
// same; whatever it refuses leaves no records. The reader of git log's output for --from-git too. Dates given
// to --date ride along: any text the date reader accepts must come back the same moment from its own UTC
// form.
#include "stamp/stamp_date.h"
#include "stamp/stamp_git.h"
#include "stamp/undo_file.h"

#include <algorithm>
#include <unordered_map>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // As they come (the end line must then be right by chance), and sealed with the end line
    // their own lines call for, so that the line reader behind the checksum is reached.
    const size_t lines = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    const std::string sealed = std::string(bytes) + UndoTrailer(bytes, lines >= 2 ? lines - 2 : 0);
    for (const std::string_view text : {bytes, std::string_view(sealed)}) {
        const UndoParseResult parsed = ParseUndoText(text);
        if (!parsed.error.empty()) {
            if (!parsed.records.empty())
                std::abort();
            continue;
        }
        std::string again = UndoHead();
        for (const UndoRecord& r : parsed.records)
            again += FormatUndoLine(r);
        again += UndoTrailer(again, parsed.records.size());
        const UndoParseResult reread = ParseUndoText(again);
        if (!reread.error.empty() || reread.records.size() != parsed.records.size())
            std::abort();
        for (size_t i = 0; i < parsed.records.size(); ++i) {
            const UndoRecord &a = parsed.records[i], &b = reread.records[i];
            if (a.path != b.path || a.kind != b.kind || a.device != b.device || a.inode != b.inode ||
                a.birth != b.birth || a.generation != b.generation ||
                !(a.times.lastWrite == b.times.lastWrite) || !(a.times.lastAccess == b.times.lastAccess) ||
                !(a.times.creation == b.times.creation))
                std::abort();
        }
    }

    // git log's output, as --from-git reads it: never more dates than tracked paths.
    {
        const size_t split = bytes.find('\x02');
        const std::string_view log = bytes.substr(0, split);
        const std::string_view tracked =
            split == std::string_view::npos ? std::string_view() : bytes.substr(split + 1);
        std::unordered_map<std::string, win::FILETIME> dates;
        ParseGitLog(log, tracked, dates);
        if (dates.size() > static_cast<size_t>(std::count(tracked.begin(), tracked.end(), '\0')) + 1)
            std::abort();
    }

    if (size <= 64) {
        std::string error;
        const std::optional<win::FILETIME> when = ParseStampDate(bytes, error);
        if (when) {
            const std::optional<win::FILETIME> back = ParseStampDate(FormatIsoUtc(*when), error);
            if (!back || !(*back == *when))
                std::abort();
        } else if (error.empty()) {
            std::abort();
        }
    }
    return 0;
}
