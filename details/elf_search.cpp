#include "details/elf_search.h"

#include "details/elf_layout.h"
#include "platform/path_rules.h"

#include <algorithm>
#include <new>
#include <unordered_set>

namespace {

// The names the loader's cache holds: ldconfig lists only these.
bool CacheName(const std::string& name)
{
    return (name.rfind("lib", 0) == 0 || name.rfind("ld-", 0) == 0) && name.find(".so") != std::string::npos;
}

struct MachineTraits {
    uint16_t machine;
    bool wide;
    const char* triplet;  // the multiarch folder name
    const char* platform; // AT_PLATFORM, what $PLATFORM expands to
    std::vector<const char*> hwcaps;
};

const std::vector<MachineTraits>& Machines()
{
    static const std::vector<MachineTraits> table = {
        {elf::kMachineX86_64, true, "x86_64-linux-gnu", "x86_64", {"x86-64-v4", "x86-64-v3", "x86-64-v2"}},
        {elf::kMachine386, false, "i386-linux-gnu", "i686", {}},
        {elf::kMachineAarch64, true, "aarch64-linux-gnu", "aarch64", {}},
        {elf::kMachineArm, false, "arm-linux-gnueabihf", "v7l", {}},
        {elf::kMachinePpc64, true, "powerpc64le-linux-gnu", "power8", {"power10", "power9"}},
        {elf::kMachineS390, true, "s390x-linux-gnu", "z900", {"z16", "z15", "z14", "z13"}},
        {elf::kMachineRiscv, true, "riscv64-linux-gnu", "riscv64", {}},
        {elf::kMachineMips, false, "mipsel-linux-gnu", "mips", {}},
        {elf::kMachineLoongArch, true, "loongarch64-linux-gnu", "loongarch64", {}},
    };
    return table;
}

const MachineTraits* Traits(uint16_t machine, bool wide)
{
    for (const MachineTraits& t : Machines())
        if (t.machine == machine && t.wide == wide)
            return &t;
    return nullptr;
}

std::string Clean(std::string path)
{
    std::string out;
    out.reserve(path.size());
    for (const char c : path)
        if (c != '/' || out.empty() || out.back() != '/')
            out.push_back(c);
    while (out.size() > 1 && out.back() == '/')
        out.pop_back();
    return out;
}

std::string Join(const std::string& folder, const std::string& name)
{
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// '*' and '?' of an include's last component, as glob matches them (no leading-dot names).
bool Wildcard(std::string_view pattern, std::string_view name)
{
    if (!name.empty() && name.front() == '.' && (pattern.empty() || pattern.front() != '.'))
        return false;
    size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

} // namespace

// One search order: its folders in order, each with the step that gave it, where each folder
// stands in it, and what each name searched in it gave: the files reached, in order, up to the
// first that ends the search. All of it is the same for every walk whose key is the same.
struct ElfSearchOrder {
    struct Source {
        FoundBy by;
        std::string via;
    };
    struct Reached {
        std::string path;
        FileIdentity id;
        ModuleState state;
        const ElfFacts* facts;
        size_t source;
    };
    std::vector<Source> sources;
    std::vector<std::pair<int, size_t>> flat; // folder, source
    std::unordered_map<int, std::vector<size_t>> places;
    std::shared_ptr<const std::vector<std::string>> tried;
    std::unordered_map<std::string, std::vector<Reached>> names;
};

// ---- the index ----

CElfFolderIndex::CElfFolderIndex(std::string sysroot) : m_tree(sysroot) {}

CElfFolderIndex::~CElfFolderIndex() = default;

int CElfFolderIndex::Folder(const std::string& rawPath)
{
    const std::string path = Clean(rawPath);
    if (const auto it = m_byPath.find(path); it != m_byPath.end())
        return it->second;
    const int number = static_cast<int>(m_folders.size());
    // A folder listed already under another path (/lib and /usr/lib on a merged /usr) is not
    // listed again: it holds the same names.
    const CRootedTree::Look look = Look(path);
    const auto same = look.kind == CRootedTree::Kind::Folder
                          ? m_byIdentity.find({look.id.device, look.id.inode})
                          : m_byIdentity.end();
    Listed& listed = m_folders.emplace_back();
    listed.path = path;
    m_byPath.emplace(path, number);
    if (same != m_byIdentity.end()) {
        const Listed& first = m_folders[static_cast<size_t>(same->second)];
        listed.subfolders = first.subfolders;
        listed.holding = first.holding;
        for (std::vector<int>* holders : listed.holding)
            holders->push_back(number);
        return number;
    }
    if (look.kind == CRootedTree::Kind::Folder)
        m_byIdentity.emplace(std::make_pair(look.id.device, look.id.inode), number);
    for (ListedName& entry : m_tree.List(path)) {
        if (entry.kind == ListedKind::Folder || entry.kind == ListedKind::Link ||
            entry.kind == ListedKind::Unknown)
            listed.subfolders.push_back(entry.name);
        if (entry.kind != ListedKind::Folder) {
            std::vector<int>& holders = m_holders[std::move(entry.name)];
            holders.push_back(number);
            listed.holding.push_back(&holders);
        }
    }
    return number;
}

const std::vector<int>* CElfFolderIndex::Holders(const std::string& name) const
{
    const auto it = m_holders.find(name);
    return it == m_holders.end() ? nullptr : &it->second;
}

const std::vector<int>& CElfFolderIndex::Expanded(int folder, uint16_t machine, bool wide)
{
    const auto key = std::make_tuple(folder, machine, wide);
    if (const auto it = m_expanded.find(key); it != m_expanded.end())
        return it->second;
    std::vector<int> out;
    const MachineTraits* traits = Traits(machine, wide);
    auto has = [&](int f, const std::string& name) {
        const std::vector<std::string>& subs = m_folders[static_cast<size_t>(f)].subfolders;
        return std::find(subs.begin(), subs.end(), name) != subs.end();
    };
    const std::string base = FolderPath(folder);
    if (traits) {
        if (!traits->hwcaps.empty() && has(folder, "glibc-hwcaps")) {
            const int caps = Folder(base + "/glibc-hwcaps");
            for (const char* level : traits->hwcaps)
                if (has(caps, level))
                    out.push_back(Folder(base + "/glibc-hwcaps/" + level));
        }
        // The legacy subfolders, in the loader's order: tls and the platform, each with the
        // platform again below it.
        const std::string platform = traits->platform;
        const std::vector<std::string> legacy = {"tls/" + platform + "/" + platform, "tls/" + platform, "tls",
                                                 platform + "/" + platform, platform};
        for (const std::string& sub : legacy) {
            const size_t slash = sub.find('/');
            if (!has(folder, sub.substr(0, slash)))
                continue;
            const int f = Folder(base + "/" + sub);
            if (Look(FolderPath(f)).kind == CRootedTree::Kind::Folder)
                out.push_back(f);
        }
    }
    out.push_back(folder);
    return m_expanded.emplace(key, std::move(out)).first->second;
}

const std::vector<std::string>& CElfFolderIndex::ConfFolders()
{
    if (!m_conf) {
        m_conf.emplace();
        ReadConf("/etc/ld.so.conf", 0);
    }
    return *m_conf;
}

void CElfFolderIndex::ReadConf(const std::string& path, int depth)
{
    // Includes may name each other: each file is read once, and not deeper than ldconfig would care.
    if (depth > 16 || std::find(m_confSeen.begin(), m_confSeen.end(), path) != m_confSeen.end())
        return;
    m_confSeen.push_back(path);
    const CRootedTree::Look look = m_tree.Stat(path);
    CMappedFile file;
    if (look.kind != CRootedTree::Kind::Regular || !m_tree.Map(path, look.id, file))
        return;
    const std::string_view text(reinterpret_cast<const char*>(file.Data().data()), file.Size());
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (const size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty())
            continue;
        if (line.size() > 7 && line.substr(0, 7) == "include" && (line[7] == ' ' || line[7] == '\t')) {
            std::string_view rest = Trim(line.substr(8));
            while (!rest.empty()) {
                const size_t space = rest.find_first_of(" \t");
                std::string pattern(rest.substr(0, space));
                rest = space == std::string_view::npos ? std::string_view() : Trim(rest.substr(space));
                if (pattern.front() != '/')
                    pattern = Join(GetFolderPart(path), pattern);
                const std::string folder = GetFolderPart(pattern);
                const std::string name = NameOfPath(pattern);
                if (name.find_first_of("*?[") == std::string::npos) {
                    ReadConf(pattern, depth + 1);
                    continue;
                }
                std::vector<std::string> matches;
                for (const ListedName& entry : m_tree.List(folder))
                    if (Wildcard(name, entry.name))
                        matches.push_back(entry.name);
                std::sort(matches.begin(), matches.end());
                for (const std::string& match : matches)
                    ReadConf(Join(folder, match), depth + 1);
            }
        } else if (line.size() > 5 && line.substr(0, 5) == "hwcap" && (line[5] == ' ' || line[5] == '\t')) {
            continue;
        } else if (line.front() == '/') {
            const std::string folder = Clean(std::string(line));
            if (std::find(m_conf->begin(), m_conf->end(), folder) == m_conf->end())
                m_conf->push_back(folder);
        }
    }
}

const std::vector<std::string>& CElfFolderIndex::DefaultFolders(uint16_t machine, bool wide)
{
    const auto key = std::make_pair(machine, wide);
    if (const auto it = m_defaults.find(key); it != m_defaults.end())
        return it->second;
    // Debian's multiarch layout where the tree has it, else the lib64 or lib layout of the class.
    std::vector<std::string> folders;
    const MachineTraits* traits = Traits(machine, wide);
    if (traits && Look(std::string("/usr/lib/") + traits->triplet).kind == CRootedTree::Kind::Folder)
        folders = {std::string("/lib/") + traits->triplet, std::string("/usr/lib/") + traits->triplet, "/lib",
                   "/usr/lib"};
    else if (wide && Look("/usr/lib64").kind == CRootedTree::Kind::Folder)
        folders = {"/lib64", "/usr/lib64"};
    else
        folders = {"/lib", "/usr/lib"};
    return m_defaults.emplace(key, std::move(folders)).first->second;
}

std::string CElfFolderIndex::LibToken(uint16_t machine, bool wide)
{
    return DefaultFolders(machine, wide).front().substr(1);
}

std::unique_ptr<ElfSearchOrder>& CElfFolderIndex::Order(const std::string& key)
{
    return m_orders[key];
}

const CRootedTree::Look& CElfFolderIndex::Look(const std::string& path)
{
    const auto it = m_looks.find(path);
    if (it != m_looks.end())
        return it->second;
    return m_looks.emplace(path, m_tree.Stat(path)).first->second;
}

const ElfFacts* CElfFolderIndex::Facts(const std::string& path, const FileIdentity& id)
{
    const auto key = std::make_pair(id.device, id.inode);
    auto it = m_facts.find(key);
    if (it == m_facts.end()) {
        // Read by offset: only the headers and the dynamic section's parts are needed.
        CReadAtFile file;
        std::optional<ElfFacts> facts;
        if (m_tree.OpenRead(path, id, file)) {
            CElfFileSource source(file);
            facts = ReadElfFacts(source);
        }
        it = m_facts.emplace(key, std::move(facts)).first;
    }
    return it->second ? &*it->second : nullptr;
}

// ---- the walk ----

CElfWalk::CElfWalk(CElfFolderIndex& index, ElfWalkOptions options)
    : m_index(index), m_options(std::move(options))
{
}

int CElfWalk::Build(const std::string& path)
{
    try {
        const CRootedTree::Look look = m_index.Look(path);
        const ElfFacts* facts =
            look.kind == CRootedTree::Kind::Regular ? m_index.Facts(path, look.id) : nullptr;
        if (!facts)
            return kOpenFailed;
        return Start(path, look, *facts);
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    }
}

int CElfWalk::Build(const std::string& path, const ElfFacts& facts)
{
    try {
        const CRootedTree::Look look = m_index.Look(path);
        if (look.kind != CRootedTree::Kind::Regular)
            return kOpenFailed;
        return Start(path, look, facts);
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    }
}

int CElfWalk::Build(const std::string& path, ElfFacts&& facts, const CRootedTree::Look& look)
{
    try {
        if (look.kind != CRootedTree::Kind::Regular)
            return kOpenFailed;
        return Start(path, look, std::move(facts));
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    }
}

int CElfWalk::Start(const std::string& path, const CRootedTree::Look& look, ElfFacts facts)
{
    m_objects.clear();
    m_needs.clear();
    m_byName.clear();
    m_byId.clear();
    m_orders.clear();
    m_mappedBy.clear();
    m_expandedNames.clear();
    if (!facts.Ok())
        return kNotElf;
    m_mainPath = path;
    m_main = std::move(facts);
    // Set-user-ID and set-group-ID programs run in the loader's secure mode.
    m_secure = (look.mode & 06000) != 0;
    Add(m_mainPath, look.id, &m_main, -1);

    // The interpreter is mapped before anything else: a need of its SONAME is it.
    if (m_main.interpreter && !m_main.interpreter->empty() && m_main.interpreter->front() == '/') {
        const std::string& interpreter = *m_main.interpreter;
        const CRootedTree::Look at = m_index.Look(interpreter);
        const ElfFacts* rtld = nullptr;
        if (at.kind == CRootedTree::Kind::Regular && Verify(interpreter, at.id, rtld) == ModuleState::Found)
            Add(interpreter, at.id, rtld, -1);
    }
    for (size_t next = 0; next < m_objects.size(); ++next) {
        if (m_objects[next].loader == -1 && next != 0)
            continue; // the interpreter's own needs are none the loader follows
        // The facts are the index's or the walk's: they stay where they are while objects are added.
        for (const std::string& name : m_objects[next].facts->needed)
            Need(static_cast<int>(next), name);
    }
    return kBuilt;
}

int CElfWalk::Add(const std::string& path, FileIdentity id, const ElfFacts* facts, int loader)
{
    const int number = static_cast<int>(m_objects.size());
    ElfObject& object = m_objects.emplace_back();
    object.path = path;
    object.id = id;
    object.facts = facts;
    object.loader = loader;
    m_orders.push_back(nullptr);
    m_mappedBy.push_back(std::string::npos);
    m_byId.try_emplace(id, number);
    m_byName.try_emplace(path, number);
    if (facts->soname)
        m_byName.try_emplace(*facts->soname, number);
    return number;
}

ModuleState CElfWalk::Verify(const std::string& path, const FileIdentity& id, const ElfFacts*& read)
{
    read = m_index.Facts(path, id);
    if (!read)
        return ModuleState::NotFound;
    const ElfFacts& facts = *read;
    const ElfFacts& main = m_main;
    if (facts.fault == ElfFault::NotElf)
        return ModuleState::NotModule;
    // The loader's order of checks: another class is passed over; then byte order, versions and
    // ABI refuse the file; then another machine is passed over; then the type and layout refuse.
    if (facts.elfClass != main.elfClass)
        return ModuleState::WrongMachine;
    if (!facts.Ok() && facts.fault != ElfFault::BadProgramHeaders)
        return ModuleState::NotModule;
    const bool abiOk = (facts.osAbi == elf::kOsAbiSysV && facts.abiVersion == 0) ||
                       (facts.osAbi == elf::kOsAbiGnu && facts.abiVersion < 4);
    if (facts.data != main.data || facts.identVersion != elf::kVersionCurrent || !abiOk ||
        !facts.identPadZero || facts.version != elf::kVersionCurrent)
        return ModuleState::NotModule;
    if (facts.machine != main.machine)
        return ModuleState::WrongMachine;
    constexpr uint64_t kPie = 0x08000000;
    if (facts.type != elf::kTypeDyn || (facts.flags1 & kPie) || !facts.Ok())
        return ModuleState::NotModule;
    return ModuleState::Found;
}

const std::string& CElfWalk::Origin(ElfObject& object)
{
    if (object.origin)
        return *object.origin;
    // The program's $ORIGIN is its folder with links resolved, as the kernel names the program;
    // a library's is the folder it was found in.
    if (&object == &m_objects.front()) {
        const CRootedTree& tree = m_index.Tree();
        const std::string resolved = ResolvedPath(tree.Root() + object.path);
        std::string origin = GetFolderPart(object.path);
        if (!resolved.empty() && resolved.compare(0, tree.Root().size(), tree.Root()) == 0)
            origin = GetFolderPart(resolved.substr(tree.Root().size()));
        object.origin = origin.empty() ? "/" : origin;
    } else {
        object.origin = GetFolderPart(object.path);
    }
    return *object.origin;
}

std::optional<std::string> CElfWalk::Expand(const std::string& text, ElfObject& object)
{
    if (text.find('$') == std::string::npos)
        return text;
    const ElfFacts& main = m_main;
    const MachineTraits* traits = Traits(main.machine, main.Is64());
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (text[i] != '$') {
            out.push_back(text[i++]);
            continue;
        }
        auto token = [&](std::string_view name) -> size_t {
            const std::string_view rest = std::string_view(text).substr(i + 1);
            if (rest.substr(0, name.size()) == name &&
                (rest.size() == name.size() ||
                 !(std::isalnum(static_cast<unsigned char>(rest[name.size()])) || rest[name.size()] == '_')))
                return name.size() + 1;
            if (rest.size() >= name.size() + 2 && rest[0] == '{' && rest.substr(1, name.size()) == name &&
                rest[name.size() + 1] == '}')
                return name.size() + 3;
            return 0;
        };
        if (const size_t n = token("ORIGIN")) {
            out += Origin(object);
            i += n;
        } else if (const size_t n = token("LIB")) {
            out += m_index.LibToken(main.machine, main.Is64());
            i += n;
        } else if (const size_t n = token("PLATFORM")) {
            if (!traits)
                return std::nullopt;
            out += traits->platform;
            i += n;
        } else {
            // An unknown token: the loader keeps it as text.
            out.push_back(text[i++]);
        }
    }
    if (m_secure) {
        // In secure mode an expanded path counts only inside the default folders.
        bool trusted = false;
        for (const std::string& folder : m_index.DefaultFolders(main.machine, main.Is64()))
            trusted = trusted || out.rfind(folder + "/", 0) == 0 || out == folder;
        if (!trusted)
            return std::nullopt;
    }
    return out;
}

std::vector<std::string> CElfWalk::PathList(const std::string& list, ElfObject& object, bool forLibraryPath)
{
    std::vector<std::string> out;
    size_t at = 0;
    while (at <= list.size()) {
        size_t end = list.find_first_of(forLibraryPath ? ":;" : ":", at);
        if (end == std::string::npos)
            end = list.size();
        const std::string element = list.substr(at, end - at);
        at = end + 1;
        const std::optional<std::string> folder = Expand(element, object);
        // An empty or relative element means the working folder of a run, which is not known here.
        if (folder && !folder->empty() && folder->front() == '/')
            out.push_back(*folder);
    }
    return out;
}

std::string CElfWalk::SearchKey(int objectNumber)
{
    // Everything the order depends on: the main file's class, byte order and machine (the
    // subfolders, the tokens and which files are taken), secure mode, the object's own flags, and
    // each path list with the object that gives it (named in the rows) and its $ORIGIN where the
    // list has a token. Objects without lists, nearly all, share one short key.
    ElfObject& object = m_objects[static_cast<size_t>(objectNumber)];
    std::string key;
    key.push_back(static_cast<char>(m_main.elfClass));
    key.push_back(static_cast<char>(m_main.data));
    key.push_back(static_cast<char>(m_main.machine & 0xff));
    key.push_back(static_cast<char>(m_main.machine >> 8));
    key.push_back(m_secure ? 's' : '-');
    key.push_back(object.facts->NoDefaultLib() ? 'n' : '-');
    auto list = [&](char kind, ElfObject& of, const std::string& via, const std::string& paths) {
        key.push_back(kind);
        key += via;
        key.push_back('\0');
        key += paths;
        key.push_back('\0');
        if (paths.find('$') != std::string::npos)
            key += Origin(of);
        key.push_back('\0');
    };
    if (!object.facts->runpath)
        for (int l = objectNumber; l >= 0; l = m_objects[static_cast<size_t>(l)].loader) {
            ElfObject& up = m_objects[static_cast<size_t>(l)];
            if (up.facts->rpath && !up.facts->runpath)
                list('r', up, up.path, *up.facts->rpath);
        }
    if (m_options.libraryPath && !m_secure)
        list('l', m_objects.front(), {}, *m_options.libraryPath);
    if (object.facts->runpath)
        list('u', object, object.path, *object.facts->runpath);
    return key;
}

std::unique_ptr<ElfSearchOrder> CElfWalk::NewSearchOrder(int objectNumber)
{
    ElfObject& object = m_objects[static_cast<size_t>(objectNumber)];
    const ElfFacts& main = m_main;
    auto order = std::make_unique<ElfSearchOrder>();
    auto add = [&](FoundBy by, std::string via, const std::vector<std::string>& folders) {
        const size_t number = order->sources.size();
        order->sources.push_back({by, std::move(via)});
        for (const std::string& folder : folders)
            for (const int f : m_index.Expanded(m_index.Folder(folder), main.machine, main.Is64())) {
                order->places[f].push_back(order->flat.size());
                order->flat.emplace_back(f, number);
            }
    };
    if (!object.facts->runpath) {
        for (int l = objectNumber; l >= 0; l = m_objects[static_cast<size_t>(l)].loader) {
            ElfObject& up = m_objects[static_cast<size_t>(l)];
            if (up.facts->rpath && !up.facts->runpath)
                add(FoundBy::Rpath, up.path, PathList(*up.facts->rpath, up, false));
        }
    }
    if (m_options.libraryPath && !m_secure)
        add(FoundBy::LdLibraryPath, {}, PathList(*m_options.libraryPath, m_objects.front(), true));
    if (object.facts->runpath)
        add(FoundBy::Runpath, object.path, PathList(*object.facts->runpath, object, false));
    const std::vector<std::string>& defaults = m_index.DefaultFolders(main.machine, main.Is64());
    std::vector<std::string> conf = m_index.ConfFolders();
    if (object.facts->NoDefaultLib())
        std::erase_if(conf, [&](const std::string& f) {
            return std::find(defaults.begin(), defaults.end(), f) != defaults.end();
        });
    add(FoundBy::LdSoConf, {}, conf);
    if (!object.facts->NoDefaultLib())
        add(FoundBy::DefaultFolder, {}, defaults);
    auto tried = std::make_shared<std::vector<std::string>>();
    for (const auto& [folder, source] : order->flat)
        tried->push_back(m_index.FolderPath(folder));
    order->tried = std::move(tried);
    return order;
}

ElfSearchOrder& CElfWalk::SearchOrder(int objectNumber)
{
    ElfSearchOrder*& known = m_orders[static_cast<size_t>(objectNumber)];
    if (!known) {
        std::unique_ptr<ElfSearchOrder>& shared = m_index.Order(SearchKey(objectNumber));
        if (!shared)
            shared = NewSearchOrder(objectNumber);
        known = shared.get();
    }
    return *known;
}

void CElfWalk::Finish(ElfNeed& need, int found, bool first)
{
    need.found = found;
    need.first = first;
    if (first)
        m_mappedBy[static_cast<size_t>(found)] = static_cast<size_t>(&need - m_needs.data());
    if (found >= 0)
        need.state = ModuleState::Found;
}

bool CElfWalk::Reach(size_t needNumber, const std::string& path, const FileIdentity& id, ModuleState state,
                     const ElfFacts* facts, FoundBy by, const std::string* via, std::string_view name)
{
    ElfNeed& need = m_needs[needNumber];
    if (const auto it = m_byId.find(id); it != m_byId.end()) {
        m_byName.try_emplace(name, it->second);
        need.foundBy = by;
        need.via = via;
        Finish(need, it->second, false);
        return true;
    }
    if (state == ModuleState::WrongMachine) {
        // Passed over, but kept to be shown when nothing else is found.
        if (!need.refused) {
            need.refused = &path;
            need.machine = facts->machine;
        }
        return false;
    }
    if (state == ModuleState::NotFound)
        return false;
    need.foundBy = by;
    need.via = via;
    if (state == ModuleState::NotModule) {
        need.refused = &path;
        need.state = ModuleState::NotModule;
        Finish(need, -1, false);
        return true;
    }
    const int found = Add(path, id, facts, need.object);
    m_byName.try_emplace(name, found);
    Finish(m_needs[needNumber], found, true);
    return true;
}

void CElfWalk::Need(int objectNumber, const std::string& name)
{
    const size_t number = m_needs.size();
    {
        ElfNeed& need = m_needs.emplace_back();
        need.object = objectNumber;
        need.name = &name;
    }
    auto missing = [&]() {
        ElfNeed& need = m_needs[number];
        need.state = need.refused ? ModuleState::WrongMachine : ModuleState::NotFound;
        Finish(need, -1, false);
    };

    // The name as searched: the needing object's own text, or its expansion kept for the walk.
    const std::string* expanded = &name;
    if (name.find('$') != std::string::npos) {
        std::optional<std::string> text = Expand(name, m_objects[static_cast<size_t>(objectNumber)]);
        if (!text)
            return missing();
        expanded = &m_expandedNames.emplace_back(std::move(*text));
    }
    if (const auto it = m_byName.find(*expanded); it != m_byName.end()) {
        ElfNeed& need = m_needs[number];
        need.foundBy = m_objects[static_cast<size_t>(it->second)].loader == -1 && it->second != 0
                           ? FoundBy::Interpreter
                           : FoundBy::Examined;
        // The row says how the object was found when it was first mapped.
        if (const size_t first = m_mappedBy[static_cast<size_t>(it->second)]; first != std::string::npos) {
            need.foundBy = m_needs[first].foundBy;
            need.via = m_needs[first].via;
        }
        return Finish(need, it->second, false);
    }

    // A path: taken as it stands (a relative one would be the working folder's).
    if (expanded->find('/') != std::string::npos) {
        if (expanded->front() == '/') {
            const CRootedTree::Look look = m_index.Look(*expanded);
            if (look.kind == CRootedTree::Kind::Regular) {
                const ElfFacts* facts = nullptr;
                const ModuleState state =
                    m_byId.count(look.id) ? ModuleState::Found : Verify(*expanded, look.id, facts);
                if (Reach(number, *expanded, look.id, state, facts, FoundBy::Examined, nullptr, *expanded))
                    return;
            }
        }
        return missing();
    }

    ElfSearchOrder& order = SearchOrder(objectNumber);
    auto known = order.names.find(*expanded);
    if (known == order.names.end()) {
        // The files the name gives in this order, up to the first the loader would stop at; the
        // places of the folders holding it, in order, so the cost is those few folders, not the
        // length of the search.
        std::vector<ElfSearchOrder::Reached> reached;
        if (const std::vector<int>* holders = m_index.Holders(*expanded)) {
            std::vector<size_t> places;
            for (const int folder : *holders)
                if (const auto it = order.places.find(folder); it != order.places.end())
                    places.insert(places.end(), it->second.begin(), it->second.end());
            std::sort(places.begin(), places.end());
            const bool cached = CacheName(*expanded);
            for (const size_t place : places) {
                const auto& [folder, sourceNumber] = order.flat[place];
                if (order.sources[sourceNumber].by == FoundBy::LdSoConf && !cached)
                    continue;
                std::string path = Join(m_index.FolderPath(folder), *expanded);
                const CRootedTree::Look look = m_index.Look(path);
                if (look.kind != CRootedTree::Kind::Regular)
                    continue;
                const ElfFacts* facts = nullptr;
                const ModuleState state = Verify(path, look.id, facts);
                reached.push_back({std::move(path), look.id, state, facts, sourceNumber});
                if (state == ModuleState::Found || state == ModuleState::NotModule)
                    break;
            }
        }
        known = order.names.emplace(*expanded, std::move(reached)).first;
    }
    for (const ElfSearchOrder::Reached& file : known->second) {
        const ElfSearchOrder::Source& source = order.sources[file.source];
        if (Reach(number, file.path, file.id, file.state, file.facts, source.by,
                  source.via.empty() ? nullptr : &source.via, *expanded))
            return;
    }
    m_needs[number].tried = order.tried;
    missing();
}

DependentRow CElfWalk::Row(const ElfNeed& need) const
{
    DependentRow row;
    row.name = *need.name;
    row.format = ModuleFormat::Elf;
    row.state = need.state;
    row.foundBy = need.foundBy;
    if (need.via)
        row.via = *need.via;
    row.neededBy = m_objects[static_cast<size_t>(need.object)].path;
    row.tried = need.tried;
    row.wantedMachine = m_main.machine;
    if (need.found >= 0) {
        const ElfObject& object = m_objects[static_cast<size_t>(need.found)];
        row.path = object.path;
        row.machine = object.facts->machine;
    } else {
        if (need.refused)
            row.path = *need.refused;
        row.machine = need.machine;
    }
    return row;
}
