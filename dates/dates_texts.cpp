#include "dates/dates_texts.h"

#include "dates/change_file.h"
#include "platform/path_rules.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

namespace {

// The context a translator finds the undo's texts under.
struct UndoChangeDates {
    Q_DECLARE_TR_FUNCTIONS(UndoChangeDates)
};

QString ChangeDatesText(const char* text, int n)
{
    return QCoreApplication::translate("ChangeDates", text, nullptr, n);
}

// Each reason with its count, in the order the summary names them: a whole phrase, so that a
// translation may put the number where its language wants it.
struct CountedReason {
    StampOutcome outcome;
    const char* text;
};
//: A count of files, and why they were not changed.
constexpr CountedReason kReasons[] = {
    {StampOutcome::ReadOnly, QT_TRANSLATE_N_NOOP("ChangeDates", "%Ln read-only")},
    {StampOutcome::Replaced, QT_TRANSLATE_N_NOOP("ChangeDates", "%Ln replaced since it was listed")},
    {StampOutcome::Missing, QT_TRANSLATE_N_NOOP("ChangeDates", "%Ln no longer there")},
    {StampOutcome::Denied, QT_TRANSLATE_N_NOOP("ChangeDates", "%Ln access denied")},
    {StampOutcome::Outside, QT_TRANSLATE_N_NOOP("ChangeDates", "%Ln link(s) to a file outside the folder")},
    {StampOutcome::Failed, QT_TRANSLATE_N_NOOP("ChangeDates", "%Ln refused by the file system")},
    {StampOutcome::StoredDifferently,
     QT_TRANSLATE_N_NOOP("ChangeDates", "%Ln stored differently (the file system's limits)")},
};

} // namespace

QString ChangeDatesSummary(const ChangeDatesResult& result, bool selected)
{
    QString text;
    if (result.notChanged > 0) {
        QStringList reasons;
        for (const CountedReason& reason : kReasons)
            if (const int n = result.notChangedBy[static_cast<size_t>(reason.outcome)]; n > 0)
                reasons << ChangeDatesText(reason.text, n);
        //: Between the reasons files were not changed.
        const QString list = reasons.join(QCoreApplication::translate("ChangeDates", ", "));
        const int n = result.notChanged;
        text = selected
                   ? ChangeDatesText(
                         QT_TRANSLATE_N_NOOP("ChangeDates", "%Ln file(s) not changed, now selected: %1"), n)
                         .arg(list)
                   : ChangeDatesText(QT_TRANSLATE_N_NOOP("ChangeDates", "%Ln file(s) not changed: %1"), n)
                         .arg(list);
    } else if (result.changed > 0) {
        text = QCoreApplication::translate("ChangeDates", "Changed the dates of %Ln file(s)", nullptr,
                                           result.changed);
    }
    if (const int n = result.creationUnsupported; n > 0) {
        text =
            text.isEmpty()
                ? ChangeDatesText(
                      QT_TRANSLATE_N_NOOP("ChangeDates", "Creation date not supported on %Ln file(s)"), n)
                : ChangeDatesText(
                      QT_TRANSLATE_N_NOOP("ChangeDates", "%1; creation date not supported on %Ln file(s)"), n)
                      .arg(text);
    }
    return text;
}

QString RestoreRefusalText(RestoreRefusal refusal, StampOutcome outcome)
{
    switch (refusal) {
    case RestoreRefusal::None:
        break;
    case RestoreRefusal::NoIdentity:
        return UndoChangeDates::tr("no file identity was saved");
    case RestoreRefusal::Replaced:
        return UndoChangeDates::tr("replaced since its dates were changed");
    case RestoreRefusal::CreationUnsupported:
        return UndoChangeDates::tr("creation date not supported by the file system");
    case RestoreRefusal::NotRestored:
        return QString::fromStdString(NotChangedReason(outcome));
    }
    return {};
}

QString UndoChangeDatesSummary(const UndoChangeDatesResult& result)
{
    const int n = result.restored;
    if (result.refused.empty())
        return UndoChangeDates::tr("Dates put back on %Ln file(s)", nullptr, n);
    const UndoChangeDatesResult::Refused& refused = result.refused.front();
    const QString name = QString::fromStdString(NameOfPath(refused.path));
    const QString why = RestoreRefusalText(refused.refusal, refused.outcome);
    const int more = static_cast<int>(result.refused.size() - 1);
    if (more == 0)
        return UndoChangeDates::tr("Dates put back on %Ln file(s); not on %1 (%2)", nullptr, n)
            .arg(name, why);
    return UndoChangeDates::tr("Dates put back on %Ln file(s); not on %1 (%2) and %3 more", nullptr, n)
        .arg(name, why, QLocale().toString(more));
}
