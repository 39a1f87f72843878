#include "core/write_failure_text.h"

#include <QCoreApplication>
#include <QFile>

#include <cstring>

namespace {

// The context a translator finds these texts under.
struct WriteFailureText {
    Q_DECLARE_TR_FUNCTIONS(WriteFailureText)
};

} // namespace

QString WriteFailedText(const QString& file, const WriteFailure& failure)
{
    if (failure.readOnly)
        return WriteFailureText::tr("%1 is read-only, so it was left as it was.").arg(file);
    // The C library's words, in the user's language where it has them.
    const QString reason = QString::fromLocal8Bit(std::strerror(failure.error != 0 ? failure.error : EIO));
    if (!failure.keptCopy.empty())
        return WriteFailureText::tr("%1 could not be written: %2. The file is damaged; its earlier contents "
                                    "are kept in %3.")
            .arg(file, reason, QFile::decodeName(failure.keptCopy.c_str()));
    return WriteFailureText::tr("%1 could not be written: %2.").arg(file, reason);
}
