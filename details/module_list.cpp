#include "details/module_list.h"

#include "core/ascii_case.h"
#include "details/exe_image.h"
#include "details/import_names.h"
#include "platform/path_rules.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <new>
#include <vector>

namespace {

// Names met by a walk, by their lower-cased spelling: open addressing over one array of slots and
// one block of the names end to end, so a file of a million distinct names costs no node and no
// string per name.
class CNameSet {
  public:
    // True when the name was not in the set; it is then.
    bool Insert(std::string_view name)
    {
        if ((m_ends.size() + 1) * 2 > m_slots.size())
            Grow(std::max<size_t>(64, m_slots.size() * 2));
        m_lower.assign(name);
        for (char& c : m_lower)
            c = LowerAscii(c);
        const size_t mask = m_slots.size() - 1;
        for (size_t at = std::hash<std::string_view>{}(m_lower)&mask;; at = (at + 1) & mask) {
            if (m_slots[at] == 0) {
                m_bytes += m_lower;
                m_ends.push_back(m_bytes.size());
                m_slots[at] = static_cast<uint32_t>(m_ends.size());
                return true;
            }
            if (Name(m_slots[at] - 1) == m_lower)
                return false;
        }
    }

    // Room for more names without a rehash on the way; the names a module's table holds are
    // bounded by its file's size.
    void Reserve(size_t more)
    {
        size_t slots = std::max<size_t>(64, m_slots.size());
        while ((m_ends.size() + more) * 2 > slots)
            slots *= 2;
        if (slots != m_slots.size())
            Grow(slots);
        m_ends.reserve(m_ends.size() + more);
    }

  private:
    std::string_view Name(size_t i) const
    {
        const size_t begin = i == 0 ? 0 : m_ends[i - 1];
        return std::string_view(m_bytes).substr(begin, m_ends[i] - begin);
    }
    void Grow(size_t count)
    {
        std::vector<uint32_t> slots(count, 0);
        const size_t mask = slots.size() - 1;
        for (size_t i = 0; i < m_ends.size(); ++i) {
            size_t at = std::hash<std::string_view>{}(Name(i)) & mask;
            while (slots[at] != 0)
                at = (at + 1) & mask;
            slots[at] = static_cast<uint32_t>(i + 1);
        }
        m_slots = std::move(slots);
    }

    std::string m_bytes;           // the names, lower-cased, end to end
    std::vector<size_t> m_ends;    // where each ends in m_bytes
    std::vector<uint32_t> m_slots; // 0 for an empty slot, else the name's index plus one
    std::string m_lower;           // the name being looked up, lower-cased
};

} // namespace

int CFileModuleSource::OpenImage(const std::string& path, CExeImage& image)
{
    return image.Open(path);
}

int CFileModuleSource::OpenFound(const LocatedModule& found, CExeImage& image)
{
    if (!found.identified)
        return image.Open(found.path);
    return image.OpenListed(found.openPath.empty() ? found.path : found.openPath, found.device, found.inode);
}

std::optional<LocatedModule> CFileModuleSource::Locate(std::string_view importName, uint16_t machine)
{
    if (!m_search) {
        std::vector<std::string> folders{m_examinedFolder.empty() ? std::string(".") : m_examinedFolder};
        m_kinds.assign(1, FoundBy::ExaminedFolder);
        for (std::string& folder : CompatibilityLayerFolders(machine)) {
            folders.push_back(std::move(folder));
            m_kinds.push_back(FoundBy::CompatibilityLayer);
        }
        const char* path = std::getenv("PATH");
        for (std::string& folder : PathFolders(path ? path : "")) {
            folders.push_back(std::move(folder));
            m_kinds.push_back(FoundBy::PathVariable);
        }
        m_folders = std::make_shared<const std::vector<std::string>>(folders);
        m_search.emplace(std::move(folders));
    }
    std::optional<CModuleSearch::Hit> hit = m_search->Locate(importName);
    if (!hit)
        return std::nullopt;
    return LocatedModule{std::move(hit->path),
                         hit->folder < m_kinds.size() ? m_kinds[hit->folder] : FoundBy::SearchFolder,
                         std::move(hit->openPath),
                         true,
                         hit->device,
                         hit->inode};
}

int CModuleList::Build(const std::string& path)
{
    CFileModuleSource source(GetFolderPart(path));
    return Build(path, source);
}

int CModuleList::Build(const std::string& path, IModuleSource& source)
{
    Clear();
    m_status = kNoMemory;
    m_status = AddModule(path, source);
    return m_status;
}

int CModuleList::Build(const std::string& path, const CExeImage& examined)
{
    Clear();
    m_status = kNoMemory;
    CFileModuleSource source(GetFolderPart(path));
    try {
        m_status = Walk(path, source, &examined);
    } catch (const std::bad_alloc&) {
        m_status = kNoMemory;
    }
    return m_status;
}

int CModuleList::AddModule(const std::string& path)
{
    CFileModuleSource source(GetFolderPart(path));
    return AddModule(path, source);
}

int CModuleList::AddModule(const std::string& path, IModuleSource& source)
{
    try {
        return Walk(path, source);
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    }
}

CModuleEntry& CModuleList::AddEntry(const std::string& path)
{
    CModuleEntry& entry = m_entries.emplace_back();
    entry.m_strFullPath = path;
    entry.m_strFileName = NameOfPath(path);
    entry.m_pNext = m_pFirst;
    m_pFirst = &entry;
    m_byLowerName[LowerAscii(entry.m_strFileName)] = &entry;
    return entry;
}

void CModuleList::AddUnresolved(std::string_view name, ModuleState state, FoundBy foundBy, std::string path,
                                const CModuleEntry* neededBy, IModuleSource& source, uint16_t found)
{
    UnresolvedModule& module = m_unresolved.emplace_back();
    module.name = name;
    module.path = std::move(path);
    module.state = state;
    module.foundBy = foundBy;
    module.neededBy = neededBy;
    module.machine = found;
    if (state == ModuleState::NotFound) {
        if (std::shared_ptr<const std::vector<std::string>> folders = source.SearchedFolders()) {
            if (m_searched.empty() || m_searched.back() != folders)
                m_searched.push_back(std::move(folders));
            module.searched = static_cast<uint32_t>(m_searched.size());
        }
    }
}

DependentRow CModuleList::Row(const UnresolvedModule& module) const
{
    DependentRow row;
    row.name = module.name;
    row.path = module.path;
    row.state = module.state;
    row.foundBy = module.foundBy;
    if (module.neededBy)
        row.neededBy = module.neededBy->FullPath();
    if (module.searched != 0)
        row.tried = m_searched[module.searched - 1];
    row.machine = module.machine;
    row.wantedMachine = m_machine;
    return row;
}

// Depth first with a stack of its own rather than recursion, so a long chain of modules cannot
// exhaust the call stack; each image is closed once its names are read, so no more than one file
// is open at a time. The order of entries is that of a recursive walk.
int CModuleList::Walk(const std::string& path, IModuleSource& source, const CExeImage* examined)
{
    struct Frame {
        CImportNames names;
        const CModuleEntry* module;
        size_t next = 0;
    };
    std::vector<Frame> stack;
    CNameSet met;
    for (const CModuleEntry* entry = m_pFirst; entry; entry = entry->m_pNext)
        met.Insert(entry->m_strFileName);
    const bool top = m_entries.empty();
    // A module is walked when it is a PE image built for the examined file's machine; the
    // loader refuses one of another machine, so its imports are not the program's.
    auto read = [&](const std::string& modulePath, const CExeImage& image, const LocatedModule* located,
                    const CModuleEntry* neededBy, std::string_view name) {
        if (image.Status() != CExeImage::kReady)
            return image.Status();
        if (stack.empty() && top)
            m_machine = image.Machine();
        else if (located && image.Machine() != m_machine) {
            AddUnresolved(name, ModuleState::WrongMachine, located->foundBy, modulePath, neededBy, source,
                          image.Machine());
            return int(CExeImage::kNotPe);
        }
        CModuleEntry& entry = AddEntry(modulePath);
        if (located) {
            entry.m_strName = name;
            entry.m_foundBy = located->foundBy;
            entry.m_pNeededBy = neededBy;
        }
        stack.push_back({ReadDistinctImportNames(image), &entry, 0});
        met.Reserve(stack.back().names.Size());
        return int(CExeImage::kReady);
    };
    auto open = [&](const std::string& modulePath, const LocatedModule* located, const CModuleEntry* neededBy,
                    std::string_view name) {
        CExeImage image;
        const int opened = located ? source.OpenFound(*located, image) : source.OpenImage(modulePath, image);
        if (opened == CExeImage::kReady)
            return read(modulePath, image, located, neededBy, name);
        if (located)
            AddUnresolved(name, ModuleState::NotModule, located->foundBy, modulePath, neededBy, source, 0);
        return opened;
    };

    const int status =
        examined ? read(path, *examined, nullptr, nullptr, {}) : open(path, nullptr, nullptr, {});
    if (status != CExeImage::kReady)
        return status;
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.names.Size()) {
            stack.pop_back();
            continue;
        }
        const std::string_view name = frame.names[frame.next++];
        const CModuleEntry* neededBy = frame.module;
        // A name met before (letter case aside) changes nothing: its module is listed, or it was
        // not found, or what it found is no module; a table may name one module many times over.
        if (!met.Insert(name))
            continue;
        std::optional<LocatedModule> found = source.Locate(name, m_machine);
        if (!found) {
            AddUnresolved(name, ModuleState::NotFound, FoundBy::None, {}, neededBy, source, 0);
            continue;
        }
        // A name with folder parts never equals a file name, so the found module's own name is
        // tested too: the list holds one module per file name, and the walk ends on every input.
        if (m_failed.count(found->path) || FindByName(NameOfPath(found->path)))
            continue;
        // frame may move while the module is walked: the name is copied first.
        const std::string importName(name);
        if (open(found->path, &*found, neededBy, importName) != CExeImage::kReady)
            m_failed.insert(found->path);
    }
    return kBuilt;
}

const CModuleEntry* CModuleList::FindByName(std::string_view name) const
{
    const auto it = m_byLowerName.find(LowerAscii(name));
    return it == m_byLowerName.end() ? nullptr : it->second;
}

const CModuleEntry* CModuleList::GetNext(const CModuleEntry* entry) const
{
    return entry ? entry->m_pNext : m_pFirst;
}

void CModuleList::Clear()
{
    m_entries.clear();
    m_pFirst = nullptr;
    m_byLowerName.clear();
    m_failed.clear();
    m_unresolved.clear();
    m_searched.clear();
    m_machine = 0;
}
