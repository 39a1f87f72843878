#include "stamp/undo_run.h"

#include "dates/change_file.h"
#include "platform/named_entry.h"
#include "platform/path_at.h"
#include "platform/processors.h"
#include "platform/replacing_file.h"
#include "platform/share_out.h"
#include "platform/system_error.h"
#include "platform/unique_fd.h"
#include "stamp/stamp_pool.h"
#include "stamp/stamp_run.h"
#include "stamp/stamp_texts.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <unordered_set>
#include <utility>

namespace {

constexpr const char* kProgram = "tavrel-stamp";
constexpr size_t kChunk = 1 << 16;

void SayAbout(std::FILE* err, const std::string& file, const std::string& why)
{
    std::fprintf(err, "%s: %s: %s\n", kProgram, file.c_str(), why.c_str());
}

std::string CannotWrite(int error)
{
    return StampText::tr("cannot write the undo file: %1")
        .arg(QString::fromStdString(ReasonOfError(error)))
        .toStdString();
}

// The whole file, or false with errno kept.
bool ReadWhole(const std::string& file, std::string& bytes)
{
    CUniqueFd owned;
    if (file != "-") {
        owned.Reset(OpenPathAt(file, O_RDONLY | O_CLOEXEC | O_NOCTTY));
        if (!owned.IsOpen())
            return false;
    }
    return ReadToEnd(file == "-" ? STDIN_FILENO : owned.Get(), bytes);
}

bool Restored(const FileStampResult& r, const UndoRecord& record)
{
    if (r.outcome != StampOutcome::Changed)
        return false;
    // A creation date the file system cannot set is no failure where it never changed.
    return !r.creationUnsupported || FileTimeToU64(record.times.creation) == 0 ||
           r.before.creation == record.times.creation;
}

struct IdentityHash {
    size_t operator()(const std::pair<uint64_t, uint64_t>& id) const
    {
        return std::hash<uint64_t>()(id.first) ^ (std::hash<uint64_t>()(id.second) * 0x9E3779B97F4A7C15ULL);
    }
};

// Whether each record is the first of its entry (device and inode). The entries are shared out by
// their hash: each thread keeps only its own share, in the records' order.
std::vector<char> FirstOfEach(const std::vector<UndoRecord>& records)
{
    std::vector<char> first(records.size(), 1);
    const size_t parts = ThreadsWorthIt(records.size(), 8192, UsableProcessors());
    ShareOut(parts, parts, 1, [&](size_t, size_t from, size_t to) {
        for (size_t part = from; part < to; ++part) {
            std::unordered_set<std::pair<uint64_t, uint64_t>, IdentityHash> seen;
            seen.reserve(records.size() / parts + 1);
            for (size_t i = 0; i < records.size(); ++i) {
                const std::pair<uint64_t, uint64_t> id{records[i].device, records[i].inode};
                if (IdentityHash()(id) % parts == part && !seen.insert(id).second)
                    first[i] = 0;
            }
        }
    });
    return first;
}

} // namespace

bool SaveUndoFile(const std::string& file, const std::vector<UndoRecord>& records, std::FILE* err)
{
    CReplacingFile target;
    if (!target.Open(file, CReplacingFile::AtName::OwnName)) {
        const int error = target.error();
        SayAbout(err, file,
                 error == ELOOP ? StampTr(QT_TRANSLATE_NOOP("StampText", "the undo file's name holds a link: "
                                                                         "refused, nothing changed"))
                 : error == EEXIST ? StampTr(QT_TRANSLATE_NOOP(
                                         "StampText", "the undo file's name holds something that is not a "
                                                      "file of one name: refused, nothing changed"))
                                   : CannotWrite(error));
        return false;
    }
    std::string text = UndoHead();
    std::string written;
    const auto send = [&](bool last) {
        if (!last && text.size() < kChunk)
            return true;
        written += text; // kept for the checksum of all that precedes the end line
        const bool ok = target.Write(text);
        text.clear();
        return ok;
    };
    bool ok = true;
    for (const UndoRecord& r : records) {
        text += FormatUndoLine(r);
        if (!(ok = send(false)))
            break;
    }
    if (ok && send(true)) {
        const std::string trailer = UndoTrailer(written, records.size());
        ok = !trailer.empty() && target.Write(trailer) && target.Commit();
    } else {
        ok = false;
    }
    if (!ok) {
        SayAbout(err, file,
                 CannotWrite(target.error()) + StampTr(QT_TRANSLATE_NOOP("StampText", "; nothing changed")));
        target.Discard();
    }
    return ok;
}

int RunUndo(const std::string& file, bool dryRun, bool verbose, bool quiet, std::FILE* out, std::FILE* err)
{
    std::string bytes;
    if (!ReadWhole(file, bytes)) {
        SayAbout(err, file, WithBytes(StampText::tr("cannot read the undo file: %1"), ReasonOfError(errno)));
        return kExitUsage;
    }
    const UndoParseResult parsed = ParseUndoText(bytes);
    if (!parsed.error.empty()) {
        SayAbout(err, file,
                 StampText::tr("line %1: %2; nothing restored")
                     .arg(QString::number(parsed.errorLine), QString::fromStdString(parsed.error))
                     .toStdString());
        return kExitUsage;
    }
    // An entry named twice (undo files put together) gets the dates of its first record, the
    // earliest. Folders last, deepest first as the run wrote them, so that nothing set after a
    // folder moves its date.
    const std::vector<char> first = FirstOfEach(parsed.records);
    std::vector<size_t> order;
    order.reserve(parsed.records.size());
    for (const bool folders : {false, true})
        for (size_t i = 0; i < parsed.records.size(); ++i)
            if ((parsed.records[i].kind == StampedKind::Folder) == folders && first[i])
                order.push_back(i);
    std::vector<StampJob> jobs;
    jobs.reserve(order.size());
    for (const size_t i : order) {
        const UndoRecord& r = parsed.records[i];
        FileIdentity expected;
        expected.device = r.device;
        expected.inode = r.inode;
        expected.kind = r.kind;
        expected.birth = r.birth;
        expected.generation = static_cast<uint32_t>(r.generation);
        expected.hasGeneration = r.generation != 0;
        jobs.push_back(StampJob{&r.path, expected, r.times});
    }
    const std::vector<FileStampResult> results = RunStampJobs(jobs, ReadOnlyRule::Stamp, dryRun);
    size_t restored = parsed.records.size() - order.size();
    for (size_t k = 0; k < order.size(); ++k) {
        const UndoRecord& r = parsed.records[order[k]];
        if (Restored(results[k], r)) {
            ++restored;
            if (verbose && !quiet)
                std::fprintf(out, ReportText("%s %s\n"),
                             dryRun ? ReportText("would restore") : ReportText("restored"), r.path.c_str());
        } else {
            const std::string reason =
                results[k].outcome == StampOutcome::Replaced
                    ? StampTr(QT_TRANSLATE_NOOP("StampText", "replaced since its dates were changed"))
                : results[k].outcome == StampOutcome::Changed
                    ? StampTr(
                          QT_TRANSLATE_NOOP("StampText", "creation date not supported by the file system"))
                    : NotChangedReason(results[k].outcome);
            SayAbout(err, r.path,
                     (dryRun ? StampText::tr("would not restore: %1") : StampText::tr("not restored: %1"))
                         .arg(QString::fromStdString(reason))
                         .toStdString());
        }
    }
    std::fflush(err);
    if (!quiet)
        std::fprintf(out, ReportText("%s %zu of %zu entries\n"),
                     dryRun ? ReportText("would restore") : ReportText("restored"), restored,
                     parsed.records.size());
    std::fflush(out);
    return restored == parsed.records.size() ? kExitAllChanged : kExitSomeNotChanged;
}
