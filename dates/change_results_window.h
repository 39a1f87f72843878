#pragma once
// The results of a Change Dates that did not change every file as asked: each such file, its
// folder and why, sortable by any column, copied as tab-separated text, and selected again in the
// list on request. It stays open beside the main window until closed or replaced by the next run.
#include <QDialog>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QTreeView;
class CChangeResultsModel;

class CChangeResultsWindow : public QDialog {
    Q_OBJECT

  public:
    struct File {
        std::string path; // as the row has it, to find the row again
        QString name, folder, reason;
    };
    // Selects the rows of these paths in the list.
    using SelectInList = std::function<void(const std::vector<std::string>& paths)>;

    CChangeResultsWindow(QWidget* parent, const QString& summary, std::vector<File> files,
                         SelectInList select);
    ~CChangeResultsWindow() override;

    // The rows in their order on screen, a heading line first, one line each, fields between tabs;
    // only the selected rows when there are any. A tab or line break inside a name becomes a space.
    QString TabSeparated() const;

  private:
    std::unique_ptr<CChangeResultsModel> m_model;
    QTreeView* m_pView = nullptr;
    SelectInList m_select;
};
