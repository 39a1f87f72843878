#include "stamp/stamp_run.h"

#include "dates/change_file.h"
#include "platform/folder_names.h"
#include "platform/named_entry.h"
#include "platform/path_rules.h"
#include "platform/system_error.h"
#include "stamp/stamp_date.h"
#include "stamp/stamp_git.h"
#include "stamp/stamp_pool.h"
#include "stamp/stamp_texts.h"
#include "stamp/stamp_walk.h"
#include "stamp/undo_run.h"

#include <cerrno>
#include <cstring>
#include <future>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr const char* kProgram = "tavrel-stamp";
// 1980-01-01T00:00:00Z, the first date a ZIP archive holds.
constexpr int64_t kZipFirstSeconds = 315532800;

void SayAbout(std::FILE* err, const std::string& path, const std::string& reason)
{
    std::fprintf(err, "%s: %s: %s\n", kProgram, path.c_str(), reason.c_str());
}

void SayUsage(std::FILE* err, const std::string& what)
{
    std::fprintf(err, "%s: %s\n%s\n", kProgram, what.c_str(), TryHelpText().c_str());
}

std::string WhichDates(const StampPolicy& p)
{
    std::string text;
    for (const auto& [on, name] :
         {std::pair{p.lastWrite, ReportText("modified")}, std::pair{p.lastAccess, ReportText("accessed")},
          std::pair{p.creation, ReportText("created")}}) {
        if (!on)
            continue;
        if (!text.empty())
            text += ", ";
        text += name;
    }
    return text;
}

// The whole path of a path the run was given, "." and ".." taken out as written.
std::string WholePath(const std::string& folder, const std::string& path)
{
    const std::string joined =
        !path.empty() && path[0] == kPathSeparator ? path : folder + kPathSeparator + path;
    std::vector<std::string_view> parts;
    std::string_view rest = joined;
    while (!rest.empty()) {
        const size_t slash = rest.find(kPathSeparator);
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string whole;
    for (const std::string_view part : parts) {
        whole += kPathSeparator;
        whole += part;
    }
    return whole.empty() ? std::string(1, kPathSeparator) : whole;
}

std::string ParentOf(const std::string& whole)
{
    const size_t slash = whole.rfind(kPathSeparator);
    return slash == 0 || slash == std::string::npos ? std::string(1, kPathSeparator) : whole.substr(0, slash);
}

// The date SOURCE_DATE_EPOCH gives, checked: a decimal integer inside what the dates hold, not
// after the present unless allowed. Every refusal names the variable and its value.
std::optional<win::FILETIME> CheckedSourceDateEpoch(const char* value, bool allowFuture, std::FILE* err)
{
    std::string why;
    std::optional<win::FILETIME> when;
    if (*value == '\0')
        why = StampTr(QT_TRANSLATE_NOOP("StampText", "empty"));
    else
        when = ParseSourceDateEpoch(value, why);
    if (when && !allowFuture && FileTimeToU64(*when) > FileTimeToU64(GetSystemTimeAsFileTime())) {
        when.reset();
        why =
            StampTr(QT_TRANSLATE_NOOP("StampText", "a date in the future (give --allow-future to take it)"));
    }
    if (!when) {
        std::fprintf(err, "%s: SOURCE_DATE_EPOCH='%s': %s\n", kProgram, value, why.c_str());
        return std::nullopt;
    }
    const uint64_t zipFirst =
        static_cast<uint64_t>(kZipFirstSeconds + kFileTimeUnixEpochSeconds) * kFileTimeTicksPerSecond;
    if (FileTimeToU64(*when) < zipFirst)
        std::fprintf(
            err, "%s: SOURCE_DATE_EPOCH='%s': %s\n", kProgram, value,
            StampTr(QT_TRANSLATE_NOOP("StampText", "used, but ZIP archives cannot hold dates before 1980"))
                .c_str());
    return when;
}

// One TSV line of --check and --dry-run for each date kind that is not as the rule wants.
void PrintMisses(std::FILE* out, const std::string& path, const EntryTimes& had, const EntryTimes& wanted)
{
    std::string line;
    for (const auto& [name, has, want] :
         {std::tuple{ReportText("modified"), had.lastWrite, wanted.lastWrite},
          std::tuple{ReportText("accessed"), had.lastAccess, wanted.lastAccess},
          std::tuple{ReportText("created"), had.creation, wanted.creation}}) {
        if (FileTimeToU64(want) == 0 || want == has)
            continue;
        line.clear();
        AppendEscapedPath(line, path);
        line += '\t';
        line += name;
        line += '\t';
        line += FileTimeToU64(has) == 0 ? std::string("-") : FormatIsoUtc(has);
        line += '\t';
        line += FormatIsoUtc(want);
        line += '\n';
        std::fputs(line.c_str(), out);
    }
}

std::string NotChanged(const FileStampResult& r)
{
    if (r.outcome == StampOutcome::Changed && r.creationUnsupported)
        return StampTr(QT_TRANSLATE_NOOP("StampText", "creation date not supported by the file system"));
    if (r.outcome == StampOutcome::Replaced)
        return StampTr(QT_TRANSLATE_NOOP("StampText", "replaced since it was gathered"));
    if (r.outcome == StampOutcome::Failed && r.error != 0)
        return ReasonOfError(r.error);
    return NotChangedReason(r.outcome);
}

} // namespace

int RunStamp(const StampOptions& o, const char* sourceDateEpoch, std::FILE* out, std::FILE* err)
{
    if (o.undo)
        return RunUndo(*o.undo, o.dryRun, o.verbose, o.quiet, out, err);

    StampPolicy policy;
    policy.lastWrite = o.modified;
    policy.lastAccess = o.accessed;
    policy.creation = o.created;
    policy.clamp = o.clamp;

    // The date given, from --date or else SOURCE_DATE_EPOCH; --reference and --shift take none.
    std::optional<win::FILETIME> given;
    if (o.date) {
        std::string error;
        given = *o.date == "now" ? std::optional(GetSystemTimeAsFileTime()) : ParseStampDate(*o.date, error);
        if (!given) {
            SayUsage(err, "--date " + *o.date + ": " + error);
            return kExitUsage;
        }
    } else if (sourceDateEpoch && !o.reference && !o.shift) {
        given = CheckedSourceDateEpoch(sourceDateEpoch, o.allowFuture, err);
        if (!given)
            return kExitUsage;
    }
    std::string how; // the summary's words for where the dates came from
    if (o.reference) {
        NamedFileTimes times;
        if (!ReadNamedFileTimes(*o.reference, times)) {
            SayAbout(
                err, *o.reference,
                WithBytes(StampText::tr("cannot read the reference file's dates: %1"), ReasonOfError(errno)));
            return kExitUsage;
        }
        policy.fixed = EntryTimes{times.lastWrite, times.lastAccess, times.creation};
        how = ReportText("to the dates of ") + *o.reference;
    } else if (o.shift) {
        if (!ParseShift(*o.shift, policy.shiftTicks)) {
            SayUsage(err, "--shift " + *o.shift + ": " +
                              StampTr(QT_TRANSLATE_NOOP(
                                  "StampText", "expected a sign and amounts of d, h, m, s (+1h, -1d2h)")));
            return kExitUsage;
        }
        policy.rule = DateRule::Shift;
        how = ReportText("by ") + *o.shift;
    } else if (o.fromGit) {
        policy.rule = DateRule::PerEntry;
        policy.limit = given;
        how = ReportText("from git");
    } else if (!given) {
        SayUsage(err,
                 StampTr(QT_TRANSLATE_NOOP("StampText", "no date: give --date, or set SOURCE_DATE_EPOCH")));
        return kExitUsage;
    } else {
        policy.fixed = EntryTimes{*given, *given, *given};
        how = ReportText("to ") + FormatIsoUtc(*given);
    }

    // An undo file of an earlier run at the name is replaced, never stamped.
    const std::optional<EntryIdentity> undoBefore = o.saveUndo ? IdentityOf(*o.saveUndo) : std::nullopt;

    // git reads its history while the tree is walked.
    std::future<GitDates> gitDates;
    if (o.fromGit)
        gitDates = std::async(std::launch::async, [] { return ReadGitDates(std::string()); });

    CStampWalk walk(WalkRules{o.recursive, o.filesOnly, o.skipHidden, o.executables, o.dereference}, o.paths,
                    err);
    for (const std::string& path : o.paths)
        walk.Name(path);
    bool listsRead = true;
    for (const std::string& list : o.lists)
        listsRead = walk.NameAllIn(list, o.null ? '\0' : '\n') && listsRead;
    // Folders last, each after what it holds, so that nothing set later moves a folder's date.
    std::vector<const StampEntry*> entries;
    for (const bool folders : {false, true})
        for (const StampEntry& e : walk.Entries())
            if ((e.identity.kind == StampedKind::Folder) == folders &&
                !(undoBefore && e.identity.inode == undoBefore->inode &&
                  e.identity.device == undoBefore->device))
                entries.push_back(&e);
    const WalkCounts& counts = walk.Counts();
    if (entries.empty()) {
        std::fprintf(
            err, "%s: %s\n", kProgram,
            StampTr(QT_TRANSLATE_NOOP("StampText", "nothing to change: no files were gathered")).c_str());
        return kExitUsage;
    }

    const std::string cwd = WorkingFolder();
    // --from-git: a date for each tracked entry, and for a folder the newest of what it holds.
    std::vector<std::optional<win::FILETIME>> own(entries.size());
    size_t untracked = 0;
    if (o.fromGit) {
        GitDates git = gitDates.get();
        if (!git.error.empty()) {
            std::fprintf(err, "%s: --from-git: %s\n", kProgram, git.error.c_str());
            return kExitUsage;
        }
        std::unordered_map<std::string, uint64_t> newestIn; // by folder's whole path
        const std::string prefix = git.top == "/" ? git.top : git.top + kPathSeparator;
        for (size_t i = 0; i < entries.size(); ++i) {
            const std::string whole = WholePath(cwd, entries[i]->path);
            if (entries[i]->identity.kind == StampedKind::Folder) {
                if (const auto it = newestIn.find(whole); it != newestIn.end())
                    own[i] = U64ToFileTime(it->second);
            } else if (whole.compare(0, prefix.size(), prefix) == 0) {
                if (const auto it = git.dates.find(whole.substr(prefix.size())); it != git.dates.end())
                    own[i] = it->second;
            }
            if (own[i]) {
                uint64_t& newest = newestIn[ParentOf(whole)];
                newest = std::max(newest, FileTimeToU64(*own[i]));
            }
        }
    }

    // Each entry's fate, decided from the dates it has when it is reached.
    enum class Fate : uint8_t { Unreached, LeftAlone, OutOfRange, Already, Change };
    std::vector<Fate> fate(entries.size(), Fate::Unreached);
    std::vector<EntryTimes> wanted(entries.size());
    const auto decide = [&](size_t i, const StampedFacts& facts) {
        const EntryTimes had = TimesOf(facts);
        if (o.fromGit && !own[i] && !policy.limit) {
            fate[i] = Fate::LeftAlone;
            return false;
        }
        if (!ShiftFits(policy, had)) {
            fate[i] = Fate::OutOfRange;
            return false;
        }
        wanted[i] = WantedTimes(policy, had, own[i] ? &*own[i] : nullptr);
        fate[i] = Differs(wanted[i], had) ? Fate::Change : Fate::Already;
        return fate[i] == Fate::Change;
    };
    std::vector<StampJob> jobs;
    jobs.reserve(entries.size());
    for (const StampEntry* e : entries)
        jobs.push_back(StampJob{&e->path, e->identity, EntryTimes{}});
    const ReadOnlyRule readOnly = o.keepReadOnly ? ReadOnlyRule::Refuse : ReadOnlyRule::Stamp;
    // Without an undo file to write first, or a report to make instead, each entry is looked at,
    // decided, set and read back in one go; else every entry's dates are read before any changes.
    const bool onePass = !o.saveUndo && !o.check && !o.dryRun;
    const std::vector<FileStampResult> reached =
        onePass ? RunDecidedJobs(jobs, readOnly,
                                 [&](size_t i, const StampedFacts& facts, EntryTimes& times) {
                                     const bool change = decide(i, facts);
                                     times = wanted[i];
                                     return change;
                                 })
                : RunStampJobs(jobs, readOnly, true);
    if (!onePass)
        for (size_t i = 0; i < entries.size(); ++i)
            if (reached[i].outcome == StampOutcome::Changed)
                decide(i, reached[i].before);

    size_t failed = 0, already = 0, older = 0;
    std::vector<size_t> changes;
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string& path = entries[i]->path;
        switch (fate[i]) {
        case Fate::Unreached:
            SayAbout(err, path,
                     ((o.dryRun || o.check) ? StampText::tr("would not change: %1")
                                            : StampText::tr("not changed: %1"))
                         .arg(QString::fromStdString(NotChanged(reached[i])))
                         .toStdString());
            ++failed;
            continue;
        case Fate::LeftAlone:
            SayAbout(err, path,
                     StampTr(QT_TRANSLATE_NOOP("StampText",
                                               "not dated by git (untracked, or holding nothing tracked), "
                                               "and no date given: left alone")));
            ++untracked;
            continue;
        case Fate::OutOfRange:
            SayAbout(err, path,
                     ((o.dryRun || o.check) ? StampText::tr("would not change: %1")
                                            : StampText::tr("not changed: %1"))
                         .arg(StampText::tr("the shifted date lies outside 1601-01-01 to 9999-12-31"))
                         .toStdString());
            ++failed;
            continue;
        case Fate::Already:
            ++already;
            older += o.clamp ? 1 : 0;
            continue;
        case Fate::Change:
            break;
        }
        if (o.check || o.dryRun) {
            PrintMisses(out, path, TimesOf(reached[i].before), wanted[i]);
            if (o.dryRun && FileTimeToU64(wanted[i].creation) != 0 && reached[i].creationUnsupported) {
                SayAbout(err, path,
                         StampText::tr("would not change: %1")
                             .arg(StampText::tr("creation date not supported by the file system"))
                             .toStdString());
                ++failed;
                continue;
            }
        }
        changes.push_back(i);
    }

    size_t asAsked = already;
    bool undoSaved = true;
    if (o.check || o.dryRun) {
        asAsked += changes.size();
    } else {
        std::vector<FileStampResult> stamped;
        if (!onePass) {
            if (o.saveUndo) {
                std::vector<UndoRecord> records;
                records.reserve(changes.size());
                for (const size_t i : changes) {
                    const StampedFacts& f = reached[i].before;
                    records.push_back(UndoRecord{WholePath(cwd, entries[i]->path), entries[i]->identity.kind,
                                                 f.device, f.inode, f.birth,
                                                 f.hasGeneration ? f.generation : 0u, TimesOf(f)});
                }
                if (!SaveUndoFile(*o.saveUndo, records, err))
                    return kExitUsage;
            }
            std::vector<StampJob> sets;
            sets.reserve(changes.size());
            for (const size_t i : changes) {
                const StampedFacts& f = reached[i].before;
                FileIdentity expected = entries[i]->identity;
                expected.device = f.device;
                expected.inode = f.inode;
                expected.birth = f.birth;
                expected.generation = f.generation;
                expected.hasGeneration = f.hasGeneration;
                sets.push_back(StampJob{&entries[i]->path, expected, wanted[i]});
            }
            stamped = RunStampJobs(sets, readOnly, false);
        }
        for (size_t k = 0; k < changes.size(); ++k) {
            const std::string& path = entries[changes[k]]->path;
            const FileStampResult& r = onePass ? reached[changes[k]] : stamped[k];
            if (r.outcome == StampOutcome::Changed &&
                !(r.creationUnsupported && FileTimeToU64(wanted[changes[k]].creation) != 0)) {
                ++asAsked;
                if (o.verbose)
                    std::fprintf(out, ReportText("changed %s\n"), path.c_str());
            } else {
                SayAbout(err, path,
                         StampText::tr("not changed: %1")
                             .arg(QString::fromStdString(NotChanged(r)))
                             .toStdString());
                ++failed;
            }
        }
    }
    std::fflush(err);

    const size_t total = entries.size();
    const bool whole = asAsked == total && counts.Total() == 0 && listsRead && untracked == 0 && undoSaved;
    if (!o.quiet) {
        std::string tail;
        if (o.clamp)
            tail += "; " + std::to_string(changes.size()) + ReportText(" lowered, ") + std::to_string(older) +
                    ReportText(" already older");
        std::string alone;
        for (const auto& [n, what] :
             {std::pair{counts.unreadable, ReportText("unreadable")},
              std::pair{counts.refused, ReportText("refused")}, std::pair{counts.fifos, ReportText("FIFO")},
              std::pair{counts.sockets, ReportText("socket")},
              std::pair{counts.devices, ReportText("device")},
              std::pair{untracked, ReportText("not dated by git")}}) {
            if (n == 0)
                continue;
            alone += (alone.empty() ? "" : ", ") + std::to_string(n) + " " + what;
        }
        if (!alone.empty())
            tail += ReportText("; left alone: ") + alone;
        const char* verb = o.check    ? ReportText("checked")
                           : o.dryRun ? ReportText("would change")
                                      : ReportText("changed");
        if (o.check)
            std::fprintf(out, ReportText("%s %zu entries: %zu not as asked (%s)%s\n"), verb, total,
                         changes.size() + failed, WhichDates(policy).c_str(), tail.c_str());
        else
            std::fprintf(out, ReportText("%s %zu of %zu entries %s (%s)%s\n"), verb, asAsked, total,
                         how.c_str(), WhichDates(policy).c_str(), tail.c_str());
    }
    std::fflush(out);
    if (o.check)
        return changes.empty() && failed == 0 && counts.Total() == 0 && listsRead ? kExitAllChanged
                                                                                  : kExitSomeNotChanged;
    return whole ? kExitAllChanged : kExitSomeNotChanged;
}
