#include "stamp/stamp_walk.h"

#include "gathering/file_names.h"
#include "gathering/line_splitter.h"
#include "platform/byte_source.h"
#include "platform/folder_entries.h"
#include "platform/folder_names.h"
#include "platform/named_entry.h"
#include "platform/path_at.h"
#include "platform/path_rules.h"
#include "platform/system_error.h"
#include "stamp/stamp_texts.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kProgram = "tavrel-stamp";

FileIdentity Identity(uint64_t device, uint64_t inode, StampedKind kind)
{
    FileIdentity id;
    id.device = device;
    id.inode = inode;
    id.kind = kind;
    return id;
}

bool IsDotName(std::string_view name)
{
    return !name.empty() && name[0] == '.' && name != "." && name != "..";
}

std::string Reason(int error)
{
    return ReasonOfError(error);
}

std::string Joined(const std::string& folder, const std::string& name)
{
    std::string path;
    path.reserve(folder.size() + 1 + name.size());
    path = folder;
    if (path.empty() || path.back() != kPathSeparator)
        path += kPathSeparator;
    path += name;
    return path;
}

// A named folder's path without the separators after it ("dist/" walks as "dist").
std::string Trimmed(std::string path)
{
    while (path.size() > 1 && path.back() == kPathSeparator)
        path.pop_back();
    return path;
}

} // namespace

CStampWalk::CStampWalk(const WalkRules& rules, const std::vector<std::string>& named, std::FILE* err)
    : m_rules(rules), m_err(err), m_bDedupe(named.size() > 1)
{
    if (rules.dereference)
        for (const std::string& path : named)
            if (std::string resolved = ResolvedPath(path); !resolved.empty())
                m_roots.push_back(std::move(resolved));
}

void CStampWalk::Refuse(const std::string& path, const std::string& why)
{
    std::fprintf(m_err, "%s: %s: %s\n", kProgram, path.c_str(), why.c_str());
    ++m_counts.refused;
}

void CStampWalk::Unreadable(const std::string& path, const std::string& why)
{
    std::fprintf(m_err, "%s: %s: %s\n", kProgram, path.c_str(), why.c_str());
    ++m_counts.unreadable;
}

void CStampWalk::Other(const std::string& path, int type)
{
    const char* what = nullptr;
    switch (static_cast<EntryType>(type)) {
    case EntryType::Fifo:
        ++m_counts.fifos;
        what = QT_TRANSLATE_NOOP("StampText", "a FIFO: left alone");
        break;
    case EntryType::Socket:
        ++m_counts.sockets;
        what = QT_TRANSLATE_NOOP("StampText", "a socket: left alone");
        break;
    default:
        ++m_counts.devices;
        what = QT_TRANSLATE_NOOP("StampText", "a device: left alone");
        break;
    }
    std::fprintf(m_err, "%s: %s: %s\n", kProgram, path.c_str(), StampTr(what).c_str());
}

void CStampWalk::Add(std::string path, const FileIdentity& identity)
{
    if (m_rules.dereference && !m_seenTargets.insert({identity.device, identity.inode}).second)
        return;
    if (m_bDedupe && !m_seenPaths.insert(path).second)
        return;
    m_entries.push_back(StampEntry{std::move(path), identity});
}

bool CStampWalk::Inside(const std::string& resolved) const
{
    for (const std::string& root : m_roots) {
        if (resolved == root)
            return true;
        if (resolved.size() > root.size() && resolved.compare(0, root.size(), root) == 0 &&
            (root.back() == kPathSeparator || resolved[root.size()] == kPathSeparator))
            return true;
    }
    return false;
}

// --dereference: the file or folder the link names, by its own path, when it lies in what was named.
void CStampWalk::AddTarget(const std::string& link)
{
    const std::string target = ResolvedPath(link);
    struct stat st {};
    if (target.empty() || !LookAtNamed(target, st)) {
        Refuse(link, WithBytes(StampText::tr("the link's target cannot be reached: %1"), Reason(errno)));
        return;
    }
    if (!Inside(target)) {
        Refuse(link, WithBytes(StampText::tr("the link's target %1 lies outside the named files and folders: "
                                             "left alone"),
                               target));
        return;
    }
    if (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))
        Add(target,
            Identity(st.st_dev, st.st_ino, S_ISDIR(st.st_mode) ? StampedKind::Folder : StampedKind::File));
    else
        Other(target, static_cast<int>(S_ISFIFO(st.st_mode)   ? EntryType::Fifo
                                       : S_ISSOCK(st.st_mode) ? EntryType::Socket
                                                              : EntryType::Device));
}

void CStampWalk::Name(const std::string& given)
{
    struct stat st {};
    if (!IsPassablePath(given) || !LookAtNamed(given, st)) {
        Refuse(given, errno == ENOENT || !IsPassablePath(given)
                          ? StampTr(QT_TRANSLATE_NOOP("StampText", "not found"))
                          : Reason(errno));
        return;
    }
    if (m_rules.skipHidden && IsDotName(NameOfPath(Trimmed(given)))) {
        Refuse(given, StampTr(QT_TRANSLATE_NOOP("StampText", "hidden, and --skip-hidden was given")));
        return;
    }
    if (S_ISLNK(st.st_mode)) {
        if (m_rules.dereference)
            AddTarget(given);
        else if (m_rules.filesOnly)
            Refuse(given, StampTr(QT_TRANSLATE_NOOP("StampText", "a link, and --files-only was given")));
        else
            Add(given, Identity(st.st_dev, st.st_ino, StampedKind::Link));
        return;
    }
    if (S_ISREG(st.st_mode)) {
        Add(given, Identity(st.st_dev, st.st_ino, StampedKind::File));
        return;
    }
    if (!S_ISDIR(st.st_mode)) {
        Other(given, static_cast<int>(S_ISFIFO(st.st_mode)   ? EntryType::Fifo
                                      : S_ISSOCK(st.st_mode) ? EntryType::Socket
                                                             : EntryType::Device));
        return;
    }
    if (!m_rules.recursive) {
        Refuse(given, StampTr(QT_TRANSLATE_NOOP("StampText", "a folder (give --recursive to walk it)")));
        return;
    }
    const std::string path = Trimmed(given);
    CUniqueFd fd = OpenFolderToRead(-1, path);
    uint64_t device = st.st_dev, inode = st.st_ino;
    if (!fd.IsOpen() || !IdentityOfOpen(fd.Get(), device, inode) || inode != st.st_ino) {
        Unreadable(path, WithBytes(StampText::tr("cannot read the folder: %1"),
                                   Reason(fd.IsOpen() ? ESTALE : errno)));
    } else {
        Walk(fd.Get(), path, device);
    }
    if (!m_rules.filesOnly)
        Add(path, Identity(device, inode, StampedKind::Folder));
}

void CStampWalk::Walk(int fd, const std::string& path, uint64_t device)
{
    std::vector<FolderEntry> entries;
    if (!ReadFolderEntries(fd, entries))
        Unreadable(path, WithBytes(StampText::tr("cannot read the folder: %1"), Reason(errno)));
    // In name order, so that two copies of a tree give their lines in the same order.
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    for (FolderEntry& entry : entries) {
        // The window's rule: hidden files are left out, hidden folders are walked.
        const bool hidden = m_rules.skipHidden && IsDotName(entry.name);
        if (hidden && entry.type != EntryType::Folder && entry.type != EntryType::Unknown)
            continue;
        const std::string child = Joined(path, entry.name);
        EntryType type = entry.type;
        if (type == EntryType::Unknown) {
            type = TypeOfEntryAt(fd, entry.name.c_str());
            if (type == EntryType::Unknown) {
                if (errno != ENOENT)
                    Unreadable(child, Reason(errno));
                continue;
            }
        }
        if (hidden && type != EntryType::Folder)
            continue;
        switch (type) {
        case EntryType::File:
            if (!m_rules.executables || IsExecutable(entry.name, child))
                Add(child, Identity(device, entry.inode, StampedKind::File));
            break;
        case EntryType::Link:
            if (m_rules.dereference)
                AddTarget(child);
            else if (!m_rules.filesOnly)
                Add(child, Identity(device, entry.inode, StampedKind::Link));
            break;
        case EntryType::Folder: {
            CUniqueFd sub = OpenFolderToRead(fd, entry.name);
            uint64_t subDevice = device, subInode = entry.inode;
            if (!sub.IsOpen() || !IdentityOfOpen(sub.Get(), subDevice, subInode)) {
                if (errno == ENOENT)
                    break; // gone since the listing
                Unreadable(child, WithBytes(StampText::tr("cannot read the folder: %1"), Reason(errno)));
            } else {
                Walk(sub.Get(), child, subDevice);
                sub.Reset();
            }
            if (!m_rules.filesOnly && !hidden)
                Add(child, Identity(subDevice, subInode, StampedKind::Folder));
            break;
        }
        default:
            Other(child, static_cast<int>(type));
        }
    }
}

bool CStampWalk::NameAllIn(const std::string& list, char end)
{
    const bool fromStdin = list == "-";
    const std::string shown = fromStdin ? StampText::tr("standard input").toStdString() : list;
    CUniqueFd owned;
    if (!fromStdin) {
        owned.Reset(OpenPathAt(list, O_RDONLY | O_CLOEXEC | O_NOCTTY));
        if (!owned.IsOpen()) {
            Refuse(shown, WithBytes(StampText::tr("cannot read the list: %1"), Reason(errno)));
            return false;
        }
    }
    CByteSource source(fromStdin ? STDIN_FILENO : owned.Get());
    size_t lineNo = 0;
    CLineSplitter splitter(
        [&](const std::string& line) {
            ++lineNo;
            if (line.find('\0') != std::string::npos)
                Refuse(shown, StampText::tr("line %1: holds a NUL: left out").arg(lineNo).toStdString());
            else if (!line.empty())
                Name(line);
        },
        end);
    splitter.OnOverlong([&] {
        ++lineNo;
        Refuse(
            shown,
            StampText::tr("line %1: longer than any path (over 1 MiB): left out").arg(lineNo).toStdString());
    });
    std::string chunk(size_t{1} << 16, '\0');
    while (true) {
        const std::ptrdiff_t n = source.Read(chunk.data(), chunk.size());
        if (n < 0) {
            Refuse(shown, WithBytes(StampText::tr("cannot read the list: %1"), Reason(source.error())));
            return false;
        }
        if (n == 0)
            break;
        splitter.Feed(std::string_view(chunk.data(), static_cast<size_t>(n)));
    }
    splitter.Finish();
    return true;
}
