// The undo file reader over arbitrary bytes: whatever it accepts, written again, reads back the
// same; whatever it refuses leaves no records. Dates given to --date ride along: any text the date
// reader accepts must come back the same moment from its own UTC form.
#include "stamp/stamp_date.h"
#include "stamp/undo_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const UndoParseResult parsed = ParseUndoText(bytes);
    if (!parsed.error.empty()) {
        if (!parsed.records.empty())
            std::abort();
    } else {
        std::string again = std::string(kUndoHeader) + "\n";
        for (const PriorFileDates& r : parsed.records)
            again += FormatUndoLine(r);
        const UndoParseResult reread = ParseUndoText(again);
        if (!reread.error.empty() || reread.records.size() != parsed.records.size())
            std::abort();
        for (size_t i = 0; i < parsed.records.size(); ++i) {
            const PriorFileDates &a = parsed.records[i], &b = reread.records[i];
            if (a.path != b.path || a.device != b.device || a.inode != b.inode ||
                !(a.lastWrite == b.lastWrite) || !(a.lastAccess == b.lastAccess) ||
                !(a.creation == b.creation))
                std::abort();
        }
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
