#pragma once
// The list view as the commands see it: the rows, the file list they came from, and the few
// things a command asks of the window that shows them. CTavrelView is the one implementation.
#include "filelist/file_list.h"

#include <map>
#include <memory>
#include <string>
#include <typeindex>

// What the command modules keep for one list between their runs (the undo of the last Change
// Dates, the measures of the last print job): one value per type, made on first use and gone
// with the list.
class CListCommandState {
  public:
    template <class T> T* Find() const
    {
        const auto it = m_values.find(std::type_index(typeid(T)));
        return it == m_values.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    // make() returns a std::shared_ptr<T>; called only when there is none yet.
    template <class T, class Make> T& Get(Make make)
    {
        std::shared_ptr<void>& value = m_values[std::type_index(typeid(T))];
        if (!value)
            value = make();
        return *static_cast<T*>(value.get());
    }

  private:
    std::map<std::type_index, std::shared_ptr<void>> m_values;
};

class IListWindow {
  public:
    virtual CFileList& FileList() = 0;
    virtual const CFileList& FileList() const = 0;
    virtual CListControl& List() = 0;
    virtual const CListControl& List() const = 0;
    virtual CListCommandState& CommandState() = 0;
    virtual const CListCommandState& CommandState() const = 0;

    // The control's selection was changed by a command: the window shows it.
    virtual void SyncSelection() = 0;
    // Paints the rows in sight now (their texts changed).
    virtual void RepaintRows() = 0;
    // After the size or date format changed: the columns take the widths the formats need.
    virtual void FitColumnsToFormats() = 0;
    // Shows or hides the Folder column as ShowFolderColumn now says.
    virtual void ShowFolderColumn() = 0;
    // Moves the focus to a row and brings it into view, leaving the selection as it is.
    virtual void FocusRow(int row) = 0;
    // A command changed what other commands' enabling rules answer.
    virtual void CommandStateChanged() = 0;

    // The file list the rows were last read from or saved to (empty when none, or once the list
    // was emptied): print jobs are named after it.
    virtual void SetListFile(const std::string& file) = 0;
    virtual const std::string& ListFile() const = 0;

  protected:
    ~IListWindow() = default;
};
