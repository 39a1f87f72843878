#pragma once
// The list operations over the rows: add-or-refresh, remove, remove all, refresh.
#include "core/file_icon.h"
#include "filelist/image_list.h"
#include "filelist/list_busy.h"
#include "filelist/list_control.h"
#include "platform/find_data.h"

#include <string>

class CFileList {
  public:
    // Reads a file's own small icon (an .exe's, an .ico's); false when it has none, and the stock
    // icon of its type shows. The icon readers are above the list, so whoever builds it passes one.
    using OwnIconReader = bool (*)(const std::string& path, FileIcon& icon);
    // Null: every row shows its type's stock icon.
    explicit CFileList(OwnIconReader readOwnIcon = nullptr) : m_readOwnIcon(readOwnIcon) {}

    CListControl& List() { return m_list; }
    const CListControl& List() const { return m_list; }
    CImageList& Images() { return m_images; }
    const CImageList& Images() const { return m_images; }
    // Whether a command that changes the rows is under way.
    CListBusy& Busy() { return m_busy; }
    const CListBusy& Busy() const { return m_busy; }

    // Adds a row for path, or refreshes the row that already has exactly this path (the row's
    // own path is looked up again; when it cannot be found the row stays as it was).
    void AddFileEntry(int position, const win::WIN32_FIND_DATA& data, const std::string& path);
    // The same for data read from the file system a moment ago (a walk's): a row that has the
    // path already takes data as it is, instead of looking its path up a second time. walked: a
    // folder walk found the path (a link is then followed only into a gathered folder); a path
    // the user named makes its row's link one to follow anywhere.
    void AddFreshFileEntry(const win::WIN32_FIND_DATA& data, const std::string& path, bool walked = false);
    // Appends a row for a path that no row can have yet (a walk into a list that was empty): no
    // look-up, and the path index is built only when one is next asked for.
    void AddNewFileEntry(const win::WIN32_FIND_DATA& data, const std::string& path, bool walked = false);
    // Remove Items: the selected rows and their records. Returns the number removed.
    int RemoveItems();
    // Frees every record. Records are owned by their rows, so their rows go with them: a row is
    // never left holding a freed record.
    void FreeFileEntries() { m_list.DeleteAllItems(); }
    // Remove All Items: every row, a fresh image list, NextImageIndex back to 20.
    void RemoveAllItems();
    // Refresh: every row's size, attributes and times read again; missing files keep their values.
    // One repaint at the end, no re-sort. The command handler holds the wait cursor around it.
    void Refresh();

    // What a gather may change, to put it back when the gather cannot finish (out of memory):
    // from the mark on, refreshed rows keep their earlier facts beside them.
    struct Mark {
        int rows = 0;
        int images = 0;
        int nextImageIndex = 0;
    };
    Mark BeginUndo();
    // Puts the rows, the refreshed records and the image list back as they were at the mark.
    void RollBack(const Mark& mark);
    void EndUndo();

    // Copies size, attributes and the three times of data into entry.
    static void CopyFindData(CFileEntry& entry, const win::WIN32_FIND_DATA& data);

  private:
    void Refresh(int row, const win::WIN32_FIND_DATA& data);
    void InsertNew(int position, const win::WIN32_FIND_DATA& data, const std::string& path, bool indexed,
                   bool walked = false);

    struct Earlier {
        int row;
        uint64_t size;
        uint16_t attributes;
        win::FILETIME lastWrite, lastAccess, creation;
    };

    OwnIconReader m_readOwnIcon;
    CListControl m_list;
    CImageList m_images;
    bool m_bKeepUndo = false;
    std::vector<Earlier> m_undo;
    CListBusy m_busy;
    std::string m_strTypeScratch; // LookupFileType's description, unused here; kept to reuse its buffer
};
