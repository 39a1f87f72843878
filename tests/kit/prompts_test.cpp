// The real file and folder dialogs, shown offscreen on a folder: browsing must not read the files
// it lists (reading moves their last accessed date).
#include "kit/prompts.h"
#include "platform/find_data.h"
#include "support/test_util.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Once the dialog's model has listed the folder and had time to fetch icons and types, cancels it.
void CancelOnceListed(const QString& folder, int entries)
{
    QTimer::singleShot(0, [folder, entries] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* model = dialog->findChild<QFileSystemModel*>();
        ASSERT_NE(model, nullptr);
        bool loaded = false;
        QObject::connect(model, &QFileSystemModel::directoryLoaded, dialog,
                         [&loaded, folder](const QString& path) { loaded |= path == folder; });
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return loaded || model->rowCount(model->index(folder)) >= entries; }, 10000));
        EXPECT_GE(model->rowCount(model->index(folder)), entries);
        QTest::qWait(300); // the gatherer thread fetches icons and types after the listing
        dialog->reject();
    });
}

TEST(PromptsTest, BrowsingLeavesLastAccessedDates)
{
    testutil::TempDir dir;
    // Unknown or missing extensions are where a content guess would read the file.
    std::vector<std::string> paths = {
        dir.write("script.unknownext", "#!/bin/sh\necho hi\n"),
        dir.write("noextension", "%PDF-1.4\n"),
        dir.write("page.html", "<html></html>\n"),
        dir.write("notes.txt", "text\n"),
        dir.write("sub/inner.unknownext", "#!/bin/sh\n"),
    };
    // Accessed before modified: a relatime mount updates the access date on the next read.
    const int64_t atime = 946684800; // 2000-01-01
    for (const auto& path : paths)
        ASSERT_TRUE(testutil::setUnixTimes(path, atime, atime + 86400 * 365));
    const QString folder = QString::fromStdString(dir.path());

    const std::vector<std::function<void()>> runs = {
        [&] {
            prompts::FileDialogRequest request;
            request.folder = folder;
            request.filter = "All files (*)";
            CancelOnceListed(folder, 5);
            EXPECT_TRUE(prompts::RunFileDialog(nullptr, request).isEmpty());
        },
        [&] {
            prompts::FileDialogRequest request;
            request.save = true;
            request.folder = folder;
            request.fileName = "out.txt";
            CancelOnceListed(folder, 5);
            EXPECT_TRUE(prompts::RunFileDialog(nullptr, request).isEmpty());
        },
        [&] {
            CancelOnceListed(folder, 1);
            EXPECT_TRUE(prompts::RunFolderDialog(nullptr, "Folder", folder).isEmpty());
        },
    };
    for (const auto& run : runs) {
        run();
        for (const auto& path : paths) {
            win::WIN32_FIND_DATA data;
            ASSERT_TRUE(FindFile(path, data));
            EXPECT_EQ(data.ftLastAccessTime, testutil::fileTimeFromUnix(atime)) << path;
        }
    }
}

// Open Files takes a typed name that names no file, as typed (Qt's own open dialog refuses it);
// a dialog that does not ask for that still refuses it.
TEST(PromptsTest, TheOpenDialogTakesATypedNameOfNoFileWhenAsked)
{
    testutil::TempDir dir;
    dir.write("there.txt");
    const QString missing = QString::fromStdString(dir.file("not-there.txt"));
    for (const bool acceptMissing : {true, false}) {
        prompts::FileDialogRequest request;
        request.multiSelect = true;
        request.acceptMissing = acceptMissing;
        request.title = QStringLiteral("Open Files");
        request.folder = QString::fromStdString(dir.path());
        bool stayedOpen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Open Files"));
            dialog->selectFile(QStringLiteral("not-there.txt"));
            // Qt answers a refused name with a message box of its own: close it, then the dialog.
            QTimer::singleShot(200, [&, dialog] {
                if (QWidget* box = QApplication::activeModalWidget(); box && box != dialog) {
                    stayedOpen = true;
                    box->close();
                }
                QTimer::singleShot(0, dialog, [dialog] { dialog->reject(); });
            });
            static_cast<QDialog*>(dialog)->accept(); // what Open does
        });
        const QStringList chosen = prompts::RunFileDialog(nullptr, request);
        if (acceptMissing) {
            EXPECT_EQ(chosen, QStringList{missing});
            EXPECT_FALSE(stayedOpen);
        } else {
            EXPECT_TRUE(chosen.isEmpty());
        }
    }
}

} // namespace
