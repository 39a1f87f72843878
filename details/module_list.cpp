#include "details/module_list.h"

#include "details/ascii_case.h"
#include "details/exe_image.h"
#include "details/import_names.h"
#include "platform/path_rules.h"

#include <new>
#include <vector>

int CFileModuleSource::OpenImage(const std::string& path, CExeImage& image)
{
    return image.Open(path);
}

std::optional<std::string> CFileModuleSource::Locate(std::string_view importName, uint16_t machine)
{
    if (!m_search)
        m_search.emplace(DefaultModuleFolders(m_examinedFolder, machine));
    return m_search->Find(importName);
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

void CModuleList::AddEntry(const std::string& path)
{
    CModuleEntry& entry = m_entries.emplace_back();
    entry.m_strFullPath = path;
    entry.m_strFileName = NameOfPath(path);
    entry.m_pNext = m_pFirst;
    m_pFirst = &entry;
    m_byLowerName[LowerAscii(entry.m_strFileName)] = &entry;
}

// Depth first with a stack of its own rather than recursion, so a long chain of modules cannot
// exhaust the call stack; each image is closed once its names are read, so no more than one file
// is open at a time. The order of entries is that of a recursive walk.
int CModuleList::Walk(const std::string& path, IModuleSource& source, const CExeImage* examined)
{
    struct Frame {
        std::vector<std::string> names;
        size_t next = 0;
    };
    std::vector<Frame> stack;
    std::unordered_set<std::string> notFound;
    uint16_t machine = 0;
    auto read = [&](const std::string& modulePath, const CExeImage& image) {
        if (image.Status() != CExeImage::kReady)
            return image.Status();
        if (stack.empty())
            machine = image.Machine();
        AddEntry(modulePath);
        stack.push_back({ReadDistinctImportNames(image), 0});
        return int(CExeImage::kReady);
    };
    auto open = [&](const std::string& modulePath) {
        CExeImage image;
        const int opened = source.OpenImage(modulePath, image);
        return opened == CExeImage::kReady ? read(modulePath, image) : opened;
    };

    const int status = examined ? read(path, *examined) : open(path);
    if (status != CExeImage::kReady)
        return status;
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.names.size()) {
            stack.pop_back();
            continue;
        }
        const std::string& name = frame.names[frame.next++];
        if (FindByName(name))
            continue;
        // A name with folder parts never equals a file name, so the found module's own name is
        // tested too: the list holds one module per file name, and the walk ends on every input.
        // A name that no folder holds is not searched for again: a table may name one module
        // many times over.
        std::string lower = LowerAscii(name);
        if (notFound.count(lower))
            continue;
        const std::optional<std::string> found = source.Locate(name, machine);
        if (!found) {
            notFound.insert(std::move(lower));
            continue;
        }
        if (m_failed.count(*found) || FindByName(NameOfPath(*found)))
            continue;
        if (open(*found) != CExeImage::kReady)
            m_failed.insert(*found);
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
}
