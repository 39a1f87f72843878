#include "dates/change_results_window.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>
#include <utility>

// The files as a table, sorted by its own comparison of the column's texts: a million rows sort
// in well under a second, where a proxy model would take several.
class CChangeResultsModel : public QAbstractTableModel {
  public:
    explicit CChangeResultsModel(std::vector<CChangeResultsWindow::File> files) : m_files(std::move(files)) {}

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_files.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
            return {};
        return Text(m_files[static_cast<size_t>(index.row())], index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        return Heading(section);
    }
    void sort(int column, Qt::SortOrder order) override
    {
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        std::vector<size_t> byOrder(m_files.size());
        std::iota(byOrder.begin(), byOrder.end(), size_t{0});
        std::stable_sort(byOrder.begin(), byOrder.end(), [&](size_t a, size_t b) {
            const int c = Text(m_files[a], column).compare(Text(m_files[b], column), Qt::CaseInsensitive);
            return order == Qt::AscendingOrder ? c < 0 : c > 0;
        });
        std::vector<CChangeResultsWindow::File> sorted;
        sorted.reserve(m_files.size());
        std::vector<int> newRow(m_files.size());
        for (size_t i = 0; i < byOrder.size(); ++i) {
            newRow[byOrder[i]] = static_cast<int>(i);
            sorted.push_back(std::move(m_files[byOrder[i]]));
        }
        m_files = std::move(sorted);
        // The view's selection and current row follow their files.
        const QModelIndexList from = persistentIndexList();
        QModelIndexList to;
        for (const QModelIndex& index : from)
            to.append(index.isValid() ? this->index(newRow[static_cast<size_t>(index.row())], index.column())
                                      : QModelIndex());
        changePersistentIndexList(from, to);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

    const CChangeResultsWindow::File& FileAt(int row) const { return m_files[static_cast<size_t>(row)]; }

    static QString Heading(int column)
    {
        switch (column) {
        case 0:
            return CChangeResultsWindow::tr("File");
        case 1:
            return CChangeResultsWindow::tr("Folder");
        default:
            return CChangeResultsWindow::tr("Reason");
        }
    }

  private:
    static const QString& Text(const CChangeResultsWindow::File& file, int column)
    {
        return column == 0 ? file.name : column == 1 ? file.folder : file.reason;
    }
    std::vector<CChangeResultsWindow::File> m_files;
};

namespace {

QString Field(QString text)
{
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

} // namespace

CChangeResultsWindow::CChangeResultsWindow(QWidget* parent, const QString& summary, std::vector<File> files,
                                           SelectInList select)
    : QDialog(parent), m_model(std::make_unique<CChangeResultsModel>(std::move(files))),
      m_select(std::move(select))
{
    setObjectName(QStringLiteral("ChangeDatesResults"));
    setWindowTitle(tr("Files Not Changed"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(summary, this);
    label->setWordWrap(true);
    layout->addWidget(label);

    m_pView = new QTreeView(this);
    m_pView->setObjectName(QStringLiteral("Files"));
    m_pView->setAccessibleName(tr("Files not changed"));
    m_pView->setRootIsDecorated(false);
    m_pView->setUniformRowHeights(true);
    m_pView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pView->setModel(m_model.get());
    m_pView->setSortingEnabled(true);
    m_pView->header()->setSortIndicator(-1, Qt::AscendingOrder); // the list's order until asked
    m_pView->header()->setSectionResizeMode(QHeaderView::Interactive);
    m_pView->header()->setStretchLastSection(true);
    label->setBuddy(m_pView);
    layout->addWidget(m_pView);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* copy = buttons->addButton(tr("&Copy"), QDialogButtonBox::ActionRole);
    copy->setObjectName(QStringLiteral("Copy"));
    QPushButton* selectButton = buttons->addButton(tr("&Select in List"), QDialogButtonBox::ActionRole);
    selectButton->setObjectName(QStringLiteral("SelectInList"));
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("Close"));
    layout->addWidget(buttons);
    connect(copy, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(TabSeparated()); });
    connect(selectButton, &QPushButton::clicked, this, [this] {
        std::vector<std::string> paths;
        const QModelIndexList chosen = m_pView->selectionModel()->selectedRows();
        if (chosen.isEmpty())
            for (int row = 0; row < m_model->rowCount(); ++row)
                paths.push_back(m_model->FileAt(row).path);
        else
            for (const QModelIndex& index : chosen)
                paths.push_back(m_model->FileAt(index.row()).path);
        if (m_select)
            m_select(paths);
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    resize(640, 320);
    for (int column = 0; column < 2; ++column)
        m_pView->resizeColumnToContents(column);
}

CChangeResultsWindow::~CChangeResultsWindow()
{
    m_pView->setModel(nullptr); // the model goes after the view has let go of it
}

QString CChangeResultsWindow::TabSeparated() const
{
    std::vector<int> rows;
    const QModelIndexList chosen = m_pView->selectionModel()->selectedRows();
    for (const QModelIndex& index : chosen)
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    if (rows.empty()) {
        rows.resize(static_cast<size_t>(m_model->rowCount()));
        std::iota(rows.begin(), rows.end(), 0);
    }
    QString text;
    const QChar tab(QLatin1Char('\t')), line(QLatin1Char('\n'));
    text += CChangeResultsModel::Heading(0) + tab + CChangeResultsModel::Heading(1) + tab +
            CChangeResultsModel::Heading(2) + line;
    for (const int row : rows) {
        const File& file = m_model->FileAt(row);
        text += Field(file.name) + tab + Field(file.folder) + tab + Field(file.reason) + line;
    }
    return text;
}
