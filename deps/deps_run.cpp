#include "deps/deps_run.h"

#include "deps/deps_texts.h"
#include "details/elf_dependent_rows.h"
#include "details/elf_search.h"
#include "details/exe_image.h"
#include "details/file_dependent_rows.h"
#include "details/module_list.h"
#include "details/module_search.h"
#include "platform/folder_names.h"
#include "platform/mapped_file.h"
#include "platform/path_rules.h"
#include "platform/read_at_file.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace {

struct Report {
    std::string file;
    ModuleFormat format = ModuleFormat::Elf;
    std::vector<DependentRow> rows;
    std::vector<bool> outside;
};

const char* HowText(const DependentRow& row)
{
    switch (row.foundBy) {
    case FoundBy::None:
        return ReportText("none");
    case FoundBy::Examined:
        return ReportText("path");
    case FoundBy::SearchFolder:
        return ReportText("search folder");
    case FoundBy::ExaminedFolder:
        return ReportText("file's folder");
    case FoundBy::CompatibilityLayer:
        return ReportText("compatibility layer");
    case FoundBy::PathVariable:
        return ReportText("PATH");
    case FoundBy::Rpath:
        return ReportText("rpath");
    case FoundBy::LdLibraryPath:
        return ReportText("LD_LIBRARY_PATH");
    case FoundBy::Runpath:
        return ReportText("runpath");
    case FoundBy::LdSoConf:
        return ReportText("ld.so.conf");
    case FoundBy::DefaultFolder:
        return ReportText("default");
    case FoundBy::Interpreter:
        return ReportText("interpreter");
    }
    return "";
}

const char* StateText(ModuleState state)
{
    switch (state) {
    case ModuleState::Found:
        return ReportText("found");
    case ModuleState::NotFound:
        return ReportText("not found");
    case ModuleState::WrongMachine:
        return ReportText("wrong machine");
    case ModuleState::NotModule:
        return ReportText("not a module");
    }
    return "";
}

// "rpath of X" names the object whose RPATH gave the module.
std::string HowWithVia(const DependentRow& row)
{
    std::string how = HowText(row);
    if (row.foundBy == FoundBy::Rpath && !row.via.empty())
        how += std::string(ReportText(" of ")) + row.via;
    return how;
}

std::string Tried(const DependentRow& row, char separator)
{
    std::string text;
    if (row.tried)
        for (const std::string& folder : *row.tried) {
            if (!text.empty())
                text.push_back(separator);
            text += folder;
        }
    return text;
}

std::string Json(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (byte < 0x20 || byte >= 0x80) {
            // Bytes beyond ASCII are written one by one: paths need not be UTF-8.
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", byte);
            out += buffer;
        } else {
            out.push_back(c);
        }
    }
    return out + "\"";
}

bool Under(const std::string& path, const std::string& folder)
{
    return !folder.empty() && (path == folder || path.rfind(folder == "/" ? folder : folder + "/", 0) == 0);
}

class CDepsRun {
  public:
    CDepsRun(const DepsOptions& options, const std::optional<std::string>& libraryPath, std::FILE* err)
        : m_options(options), m_index(options.sysroot.value_or(std::string())), m_err(err)
    {
        if (libraryPath && options.libraryPath && !options.sysroot)
            m_walkOptions.libraryPath = libraryPath;
        if (options.inside)
            m_inside = ResolvedPath(*options.inside);
        if (options.sysroot)
            m_root = ResolvedPath(*options.sysroot);
    }

    // Walks one named path: a file, or a folder's executables.
    void Take(const std::string& path, bool named)
    {
        CReadAtFile probe;
        if (probe.Open(path)) {
            TakeFile(path, probe, named);
            return;
        }
        const std::vector<ListedName> names = ListFolderNames(path);
        std::error_code error;
        if (names.empty() && named && !std::filesystem::is_directory(path, error)) {
            Error(DepsText::tr("cannot read %1"), path);
            return;
        }
        std::vector<ListedName> sorted = names;
        std::sort(sorted.begin(), sorted.end(),
                  [](const ListedName& a, const ListedName& b) { return a.name < b.name; });
        for (const ListedName& entry : sorted) {
            const std::string child = path == "/" ? "/" + entry.name : path + "/" + entry.name;
            // Subfolders with -r only, and never through a link (no cycles).
            if (entry.kind == ListedKind::Folder) {
                if (m_options.recursive)
                    Take(child, false);
            } else if (entry.kind == ListedKind::File || entry.kind == ListedKind::Link ||
                       entry.kind == ListedKind::Unknown) {
                CReadAtFile file;
                if (file.Open(child))
                    TakeFile(child, file, false);
            }
        }
    }

    bool Ok() const { return m_index.Tree().Ok(); }
    int Status() const { return m_status; }
    const std::vector<Report>& Reports() const { return m_reports; }

  private:
    void Error(const QString& text, const std::string& path)
    {
        std::fprintf(m_err, "tavrel-deps: %s\n", DepsWithBytes(text, path).c_str());
        m_status = std::max(m_status, kDepsExitMissing);
    }

    // An ELF file is read by offset, in the few parts its facts lie in; a PE file is mapped.
    void TakeFile(const std::string& path, const CReadAtFile& file, bool named)
    {
        CElfFileSource source(file);
        if (LooksLikeElf(source.Head())) {
            ElfFacts facts = ReadElfFacts(source);
            if (facts.Ok() && (facts.type == 2 || facts.type == 3))
                return WalkElf(path, std::move(facts), file, named);
        } else if (source.Head().Matches(0, "MZ")) {
            CMappedFile mapped;
            CExeImage image;
            if (mapped.Map(file.Fd()) && image.OpenMemory(mapped.Data()) == CExeImage::kReady)
                return WalkPe(path);
        }
        if (named)
            Error(DepsText::tr("%1 is neither an ELF nor a PE executable"), path);
    }

    void WalkElf(const std::string& hostPath, ElfFacts&& facts, const CReadAtFile& file, bool named)
    {
        std::string path = hostPath;
        if (m_options.sysroot) {
            const std::string resolved = ResolvedPath(hostPath);
            if (!Under(resolved, m_root)) {
                if (named)
                    Error(DepsText::tr("%1 lies outside the sysroot"), hostPath);
                return;
            }
            path = m_root == "/" ? resolved : resolved.substr(m_root.size());
            if (path.empty())
                path = "/";
        } else if (path.empty() || path.front() != '/') {
            path = ResolvedPath(GetFolderPart(path).empty() ? "." : GetFolderPart(path)) + "/" +
                   NameOfPath(path);
        }
        // One walk for every file: what it holds is cleared, not freed, between them.
        if (!m_walk)
            m_walk = std::make_unique<CElfWalk>(m_index, m_walkOptions);
        CElfWalk& walk = *m_walk;
        // On this machine the file opened is the one the path names: it is not looked at again.
        const bool seen = !m_options.sysroot && file.Identified();
        const CRootedTree::Look look{CRootedTree::Kind::Regular, {file.Device(), file.Inode()}, file.Mode()};
        if ((seen ? walk.Build(path, std::move(facts), look) : walk.Build(path, facts)) != CElfWalk::kBuilt) {
            Error(DepsText::tr("cannot read %1"), hostPath);
            return;
        }
        Report report{hostPath, ModuleFormat::Elf, ElfDependentRows(walk), {}};
        const ElfFacts& main = *walk.Objects().front().facts;
        const std::vector<std::string>& defaults = m_index.DefaultFolders(main.machine, main.Is64());
        Finish(report, [&](const DependentRow& row) {
            if (row.foundBy == FoundBy::Interpreter)
                return true;
            for (const std::string& folder : defaults)
                if (Under(row.path, folder))
                    return true;
            return false;
        });
    }

    void WalkPe(const std::string& path)
    {
        CModuleList modules;
        if (modules.Build(path) != CModuleList::kBuilt) {
            Error(DepsText::tr("cannot read %1"), path);
            return;
        }
        Report report{path, ModuleFormat::Pe, DependentFileRows(modules, path), {}};
        Finish(report, [](const DependentRow& row) { return row.foundBy == FoundBy::CompatibilityLayer; });
    }

    template <typename System> void Finish(Report& report, System system)
    {
        for (const DependentRow& row : report.rows) {
            bool outside = false;
            if (row.state != ModuleState::Found) {
                m_status = std::max(m_status, kDepsExitMissing);
            } else if (m_inside) {
                const std::string host = m_options.sysroot && report.format == ModuleFormat::Elf
                                             ? (m_root == "/" ? row.path : m_root + row.path)
                                             : row.path;
                outside = !Under(ResolvedPath(host), *m_inside) && !system(row);
                if (outside)
                    m_status = std::max(m_status, kDepsExitMissing);
            }
            report.outside.push_back(outside);
        }
        m_reports.push_back(std::move(report));
    }

    const DepsOptions& m_options;
    CElfFolderIndex m_index;
    ElfWalkOptions m_walkOptions;
    std::unique_ptr<CElfWalk> m_walk;
    std::optional<std::string> m_inside;
    std::string m_root;
    std::FILE* m_err;
    std::vector<Report> m_reports;
    int m_status = 0;
};

bool Shown(const DepsOptions& options, const Report& report, size_t i)
{
    return !options.missingOnly || report.rows[i].state != ModuleState::Found || report.outside[i];
}

void WriteText(const DepsOptions& options, const std::vector<Report>& reports, std::FILE* out)
{
    std::string text;
    for (const Report& report : reports) {
        text.clear();
        for (size_t i = 0; i < report.rows.size(); ++i) {
            if (!Shown(options, report, i))
                continue;
            const DependentRow& row = report.rows[i];
            text += '\t';
            text += row.name;
            text += " => ";
            if (row.state == ModuleState::Found) {
                text += row.path;
                text += " (";
                text += HowText(row);
                if (row.foundBy == FoundBy::Rpath && !row.via.empty()) {
                    text += ReportText(" of ");
                    text += row.via;
                }
                text += ')';
                if (report.outside[i])
                    text += ReportText(" outside");
            } else {
                text += StateText(row.state);
                if (!row.path.empty()) {
                    text += ": ";
                    text += row.path;
                }
                text += ReportText(" (needed by ");
                text += row.neededBy;
                if (row.tried && row.state == ModuleState::NotFound) {
                    text += ReportText("; looked in ");
                    text += Tried(row, ':');
                }
                text += ')';
            }
            text += '\n';
        }
        if (options.missingOnly && text.empty())
            continue;
        std::fputs(report.file.c_str(), out);
        std::fputs(":\n", out);
        std::fwrite(text.data(), 1, text.size(), out);
    }
}

void WriteTsv(const DepsOptions& options, const std::vector<Report>& reports, std::FILE* out)
{
    std::fputs(ReportText("file\tname\tpath\thow\tstate\tneeded_by\toutside\tlooked_in\n"), out);
    for (const Report& report : reports)
        for (size_t i = 0; i < report.rows.size(); ++i) {
            if (!Shown(options, report, i))
                continue;
            const DependentRow& row = report.rows[i];
            const std::string line = report.file + "\t" + row.name + "\t" + row.path + "\t" +
                                     (row.state == ModuleState::Found ? HowWithVia(row) : std::string()) +
                                     "\t" + StateText(row.state) + "\t" + row.neededBy + "\t" +
                                     (report.outside[i] ? "1" : "0") + "\t" + Tried(row, ':') + "\n";
            std::fputs(line.c_str(), out);
        }
}

void WriteJson(const DepsOptions& options, const std::vector<Report>& reports, std::FILE* out)
{
    std::string text = "{\"files\": [";
    bool firstFile = true;
    for (const Report& report : reports) {
        text += firstFile ? "\n" : ",\n";
        firstFile = false;
        text += "  {\"file\": " + Json(report.file) +
                ", \"format\": " + Json(report.format == ModuleFormat::Elf ? "elf" : "pe") +
                ", \"modules\": [";
        bool first = true;
        for (size_t i = 0; i < report.rows.size(); ++i) {
            if (!Shown(options, report, i))
                continue;
            const DependentRow& row = report.rows[i];
            text += first ? "\n" : ",\n";
            first = false;
            text += "    {\"name\": " + Json(row.name) +
                    ", \"path\": " + (row.path.empty() ? std::string("null") : Json(row.path)) +
                    ", \"state\": " + Json(StateText(row.state)) + ", \"how\": " +
                    (row.state == ModuleState::Found ? Json(HowWithVia(row)) : std::string("null")) +
                    ", \"needed_by\": " + Json(row.neededBy) +
                    ", \"outside\": " + (report.outside[i] ? "true" : "false") + ", \"looked_in\": [";
            if (row.tried)
                for (size_t t = 0; t < row.tried->size(); ++t)
                    text += (t ? ", " : "") + Json((*row.tried)[t]);
            text += "]}";
        }
        text += first ? "]}" : "\n  ]}";
    }
    text += "\n]}\n";
    std::fputs(text.c_str(), out);
}

} // namespace

int RunDeps(const DepsOptions& options, const std::optional<std::string>& libraryPath, std::FILE* out,
            std::FILE* err)
{
    CDepsRun run(options, libraryPath, err);
    if (!run.Ok()) {
        std::fprintf(err, "tavrel-deps: %s\n",
                     DepsWithBytes(DepsText::tr("cannot open the sysroot %1"), *options.sysroot).c_str());
        return kDepsExitUsage;
    }
    for (const std::string& path : options.paths)
        run.Take(path, true);
    switch (options.format) {
    case DepsOptions::Format::Text:
        WriteText(options, run.Reports(), out);
        break;
    case DepsOptions::Format::Tsv:
        WriteTsv(options, run.Reports(), out);
        break;
    case DepsOptions::Format::Json:
        WriteJson(options, run.Reports(), out);
        break;
    }
    if (std::fflush(out) != 0)
        return kDepsExitUsage;
    return run.Status();
}
