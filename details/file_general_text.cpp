#include "details/file_general_text.h"

#include "filelist/format.h"
#include "platform/path_rules.h"
#include "res/resource_ids.h"
#include "res/strings.h"

#include <QString>

std::string GeneralLocationText(std::string_view path)
{
    return GetFolderPart(path);
}

std::string GeneralSizeText(uint64_t size)
{
    // Numbered arguments: a translation may put the kilobytes and the bytes in either order. The
    // window's sizes group digits as the user's locale does.
    const std::string separator = LocaleGroupSeparator();
    const QString bytes = QString::fromStdString(FormatFileSize(size, SizeStyle::Bytes, separator));
    if (size < 1024)
        return ResString(IDS_SIZE_BYTES).arg(bytes).toStdString();
    return ResString(IDS_SIZE_KB_AND_BYTES)
        .arg(QString::fromStdString(FormatFileSize(size, SizeStyle::Kilobytes, separator)), bytes)
        .toStdString();
}
