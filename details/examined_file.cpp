#include "details/examined_file.h"

#include "details/exe_image.h"
#include "details/file_dependent_rows.h"
#include "details/icon_extract.h"
#include "details/module_list.h"
#include "details/type_icon.h"
#include "details/version_info.h"
#include "platform/real_path.h"

#include <QCoreApplication>
#include <QString>

ExaminedFile ReadExaminedFile(const std::string& path, bool link)
{
    ExaminedFile facts;
    CExeImage image;
    image.Open(path);
    // A link's type is its target's, which may have another extension.
    std::string target;
    const bool followed = link && RealPathOf(path, target);
    LookupFileType(followed ? target : path, facts.strTypeDescription, facts.nTypeIndex, facts.largeIcon,
                   [&](FileIcon& icon) { return ReadFileIcon(image, IconSide(true), icon); });
    if (link)
        facts.strTypeDescription = QCoreApplication::translate("ExaminedFile", "Link to %1")
                                       .arg(QString::fromStdString(facts.strTypeDescription))
                                       .toStdString();
    facts.version = ReadVersionBlock(image);
    std::string text;
    if (facts.version && Succeeded(GetVersionText(*facts.version, text)))
        facts.versionText = std::move(text);
    CModuleList modules;
    facts.bHasDependentFiles = modules.Build(path, image) == CModuleList::kBuilt && modules.GetNext(nullptr);
    if (facts.bHasDependentFiles)
        facts.dependents = DependentFileRows(modules, path);
    return facts;
}
