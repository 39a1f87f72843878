#include <QFile>
#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

namespace {

QString ReadPage(const QString& name)
{
    QFile f(QStringLiteral(":/help/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

const char* const kPages[] = {"contents.html", "quick_tips.html", "set_file_dates.html", "options.html",
                              "file_details.html"};

// Every topic the help window can ask for is bundled, and no link inside the pages leads nowhere.
TEST(HelpPages, BundledWithWorkingLinks)
{
    for (const char* name : kPages) {
        const QString page = ReadPage(QString::fromLatin1(name));
        ASSERT_FALSE(page.isEmpty()) << name << " is not bundled";
        EXPECT_TRUE(page.contains(QStringLiteral("<title>"))) << name;
        static const QRegularExpression link(QStringLiteral("href=\"([^\"#]*)(#([^\"]*))?\""));
        for (auto it = link.globalMatch(page); it.hasNext();) {
            const auto m = it.next();
            const QString target = m.captured(1).isEmpty() ? QString::fromLatin1(name) : m.captured(1);
            const QString linked = ReadPage(target);
            EXPECT_FALSE(linked.isEmpty()) << name << " links to missing " << target.toStdString();
            if (!m.captured(3).isEmpty()) {
                EXPECT_TRUE(linked.contains(QStringLiteral("name=\"%1\"").arg(m.captured(3))))
                    << name << " links to missing anchor " << m.captured(0).toStdString();
            }
        }
    }
}

// The contents page says which dates a Linux file system can and cannot set.
TEST(HelpPages, ContentsExplainWhichDatesCanBeSet)
{
    const QString page = ReadPage(QStringLiteral("contents.html"));
    for (const char* words : {"ntfs-3g", "SMB", "ext4", "creation date", "read-only"})
        EXPECT_TRUE(page.contains(QString::fromLatin1(words), Qt::CaseInsensitive)) << words;
}

} // namespace
