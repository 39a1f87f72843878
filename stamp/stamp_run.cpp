#include "stamp/stamp_run.h"

#include "dates/undo_dates.h"
#include "gathering/file_list_file.h"
#include "gathering/gather_walk.h"
#include "platform/find_data.h"
#include "platform/path_at.h"
#include "platform/path_rules.h"
#include "stamp/stamp_date.h"
#include "stamp/stamp_pool.h"
#include "stamp/stamp_texts.h"
#include "stamp/undo_run.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

constexpr const char* kProgram = "tavrel-stamp";

// Every message about one file: the program, the path, the reason.
void SayAbout(std::FILE* err, const std::string& path, const std::string& reason)
{
    std::fprintf(err, "%s: %s: %s\n", kProgram, path.c_str(), reason.c_str());
}

std::string CannotReadList(int error)
{
    return StampText::tr("cannot read the list: %1")
        .arg(QString::fromStdString(ReasonOfError(error)))
        .toStdString();
}

struct IdentityHash {
    size_t operator()(const std::pair<uint64_t, uint64_t>& id) const
    {
        return std::hash<uint64_t>()(id.first) ^ (std::hash<uint64_t>()(id.second) * 0x9E3779B97F4A7C15ULL);
    }
};

// The files of a run, in the order gathered, each path once.
class CGathered {
  public:
    explicit CGathered(const StampOptions& o, std::FILE* err)
        : m_err(err), m_bDedupe(o.paths.size() + o.lists.size() > 1 || !o.lists.empty()),
          m_walk(GatherOptions{o.recursive, o.executables, o.hidden, true},
                 [this](const win::WIN32_FIND_DATA& data, const std::string& path) {
                     if (!m_bDedupe || m_seen.insert(path).second)
                         m_files.push_back(
                             GatheredFile{path, FileIdentity{data.nDevice, data.nInode, data.bSymlink}});
                 })
    {
    }

    // A path named on the command line or in a list: taken with the window's rules for a dropped
    // item; when it yields nothing, the reason is said (a folder that holds no files says none).
    void Name(const std::string& path)
    {
        const std::string name = NameOfPath(path);
        if ((name == "." || name == "..") && GetEntryKind(path) == EntryKind::Folder) {
            // "." names the folder, not a hidden entry.
            if (m_walk.Options().deepFileOpen)
                m_walk.AddFolderFiles(path);
            else
                Refuse(path, QT_TRANSLATE_NOOP("StampText", "a folder (give --recursive to walk it)"));
            return;
        }
        if (m_walk.AddNamedItem(path) > 0)
            return;
        win::WIN32_FIND_DATA data;
        if (!IsPassablePath(path) || !FindFile(path, data)) {
            Refuse(path, GetEntryKind(path) == EntryKind::Other
                             ? QT_TRANSLATE_NOOP("StampText", "not a regular file or folder")
                             : QT_TRANSLATE_NOOP("StampText", "not found"));
            return;
        }
        if ((data.dwFileAttributes & win::kFileAttributeHidden) && !m_walk.Options().takeHidden)
            Refuse(path, QT_TRANSLATE_NOOP("StampText", "hidden (give --hidden to take it)"));
        else if ((data.dwFileAttributes & win::kFileAttributeDirectory) && !m_walk.Options().deepFileOpen)
            Refuse(path, QT_TRANSLATE_NOOP("StampText", "a folder (give --recursive to walk it)"));
    }

    // Reads a list's names; false (said) when the list cannot be read.
    bool NameAllIn(const std::string& list, char end)
    {
        const bool fromStdin = list == "-";
        const int fd = fromStdin ? STDIN_FILENO : OpenPathAt(list, O_RDONLY | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) {
            SayAbout(m_err, list, CannotReadList(errno));
            return false;
        }
        const FileListReadResult r = ReadFileListFrom(fd, end, [this](const std::string& line) {
            if (!line.empty())
                Name(line);
        });
        if (!fromStdin)
            ::close(fd);
        if (!r.complete) {
            SayAbout(m_err, fromStdin ? StampText::tr("standard input").toStdString() : list,
                     CannotReadList(r.error));
            return false;
        }
        return true;
    }

    const std::vector<GatheredFile>& Files() const { return m_files; }
    int Refused() const { return m_nRefused; }

  private:
    void Refuse(const std::string& path, const char* why)
    {
        SayAbout(m_err, path, StampTr(why));
        ++m_nRefused;
    }

    std::FILE* m_err;
    std::vector<GatheredFile> m_files;
    std::unordered_set<std::string> m_seen;
    // One folder walked or one name taken never yields a path twice; only several sources can.
    bool m_bDedupe;
    int m_nRefused = 0;
    CGatherWalk m_walk;
};

// Whether the dates a file had before already were the asked-for ones: what a second name of a
// file reads once the first name has been set.
bool StampedBefore(const PriorFileDates& prior, const DatesToSet& d)
{
    return (!d.lastWrite || prior.lastWrite == d.time) && (!d.lastAccess || prior.lastAccess == d.time) &&
           (!d.creation || prior.creation == d.time);
}

std::string WhichDates(const DatesToSet& d)
{
    std::string text;
    for (const auto& [on, name] :
         {std::pair{d.lastWrite, ReportText("modified")}, std::pair{d.lastAccess, ReportText("accessed")},
          std::pair{d.creation, ReportText("created")}}) {
        if (!on)
            continue;
        if (!text.empty())
            text += ", ";
        text += name;
    }
    return text;
}

} // namespace

int RunStamp(const StampOptions& o, const char* sourceDateEpoch, std::FILE* out, std::FILE* err)
{
    if (o.undo)
        return RunUndo(*o.undo, o.dryRun, o.verbose, out, err);

    DatesToSet dates;
    dates.lastWrite = o.modified;
    dates.lastAccess = o.accessed;
    dates.creation = o.created;
    std::string error;
    std::optional<win::FILETIME> when;
    if (o.date) {
        when = ParseStampDate(*o.date, error);
        if (!when)
            error = "--date " + *o.date + ": " + error;
    } else if (sourceDateEpoch && *sourceDateEpoch) {
        when = ParseSourceDateEpoch(sourceDateEpoch, error);
    } else {
        error = StampText::tr("no date: give --date, or set SOURCE_DATE_EPOCH").toStdString();
    }
    if (!when) {
        std::fprintf(err, "%s: %s\n%s\n", kProgram, error.c_str(), TryHelpText().c_str());
        return kExitUsage;
    }
    dates.time = *when;

    // The undo file is made before any file changes: without it there would be no way back.
    CUndoWriter undo;
    if (o.saveUndo && !undo.Create(*o.saveUndo, err))
        return kExitUsage;

    CGathered gathered(o, err);
    for (const std::string& path : o.paths)
        gathered.Name(path);
    bool listsRead = true;
    for (const std::string& list : o.lists)
        listsRead = gathered.NameAllIn(list, o.null ? '\0' : '\n') && listsRead;
    const std::vector<GatheredFile>& files = gathered.Files();
    if (files.empty()) {
        std::fprintf(err, "%s: %s\n", kProgram,
                     StampText::tr("nothing to change: no files were gathered").toStdString().c_str());
        return kExitUsage;
    }

    std::vector<char> skip(files.size(), 0);
    size_t skipped = 0;
    for (size_t i = 0; i < files.size(); ++i)
        if (undo.IsUndoFile(files[i].path)) {
            skip[i] = 1; // the undo file is being written, not stamped
            ++skipped;
        }
    const std::vector<StampReport> reports = StampAll(files, skip, dates, o.dryRun);

    // A file reached by two names (a hard link, "a" and "./a") goes into the undo file once, with
    // the dates it had before either name was set.
    std::unordered_map<std::pair<uint64_t, uint64_t>, size_t, IdentityHash> firstOf;
    std::vector<char> undoable(files.size(), 0);
    for (size_t i = 0; i < files.size(); ++i) {
        const StampReport& r = reports[i];
        if (skip[i] || !r.wrote)
            continue;
        const auto [it, isNew] = firstOf.emplace(std::pair{r.prior.device, r.prior.inode}, i);
        if (isNew)
            undoable[i] = 1;
        else if (StampedBefore(reports[it->second].prior, dates) && !StampedBefore(r.prior, dates)) {
            undoable[it->second] = 0;
            undoable[i] = 1;
            it->second = i;
        }
    }

    size_t asAsked = 0;
    bool undoWhole = true; // said once, at the first failed write
    for (size_t i = 0; i < files.size(); ++i) {
        if (skip[i])
            continue;
        const StampReport& r = reports[i];
        if (undoable[i] && undoWhole) {
            PriorFileDates prior = r.prior;
            prior.path = files[i].path;
            undoWhole = undo.Add(prior, err);
        }
        if (r.asAsked) {
            ++asAsked;
            if (o.verbose || o.dryRun)
                std::fprintf(out, ReportText("%s %s\n"),
                             o.dryRun ? ReportText("would change") : ReportText("changed"),
                             files[i].path.c_str());
        } else {
            SayAbout(err, files[i].path,
                     (o.dryRun ? StampText::tr("would not change: %1") : StampText::tr("not changed: %1"))
                         .arg(QString::fromStdString(r.reason))
                         .toStdString());
        }
    }
    if (!undo.Finish(err))
        undoWhole = false;
    std::fflush(err);
    const size_t total = files.size() - skipped;
    std::fprintf(out, ReportText("%s %zu of %zu files to %s (%s)%s\n"),
                 o.dryRun ? ReportText("would change") : ReportText("changed"), asAsked, total,
                 FormatIsoUtc(dates.time).c_str(), WhichDates(dates).c_str(),
                 undoWhole ? "" : ReportText("; the undo file is not whole"));
    std::fflush(out);
    return asAsked == total && gathered.Refused() == 0 && listsRead && undoWhole ? kExitAllChanged
                                                                                 : kExitSomeNotChanged;
}
