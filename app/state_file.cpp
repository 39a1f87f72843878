#include "app/state_file.h"

#include "filelist/tavrel_view.h"

#include <QHeaderView>
#include <QSaveFile>
#include <QStringList>

void WriteStateFile(const CTavrelView& view)
{
    static const QString file = qEnvironmentVariable("TAVREL_STATE_FILE");
    if (file.isEmpty())
        return;
    QStringList headings;
    const QHeaderView* header = view.header();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (!header->isSectionHidden(column))
            headings << view.model()->headerData(column, Qt::Horizontal).toString();
    }
    const QModelIndex current = view.currentIndex();
    const QString name = current.isValid() ? current.siblingAtColumn(0).data().toString() : QString();
    const QString text = QStringLiteral("rows=%1\ncolumns=%2\nfocus=%3\n")
                             .arg(view.List().GetItemCount())
                             .arg(headings.join(QLatin1Char('|')), name);
    QSaveFile out(file);
    if (out.open(QIODevice::WriteOnly) && out.write(text.toUtf8()) >= 0)
        out.commit();
}
