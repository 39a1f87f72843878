#include "filelist/file_list.h"
#include "filelist/list_model.h"
#include "gathering/gatherer.h"
#include "support/test_util.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using testutil::TempDir;

TEST(Regather, ReaddingAFoldersRowsAnnouncesThemAsOneRange)
{
    TempDir dir;
    constexpr int kFiles = 300;
    for (int i = 0; i < kFiles; ++i)
        dir.write("f" + std::to_string(i));
    CFileList files;
    CListModel model(files);
    {
        CGatherer first(files, {true, false});
        first.AddFolderFiles(dir.path());
        first.Finish(Process().Order);
    }
    ASSERT_EQ(model.rowCount(), kFiles);

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    CGatherer again(files, {true, false});
    EXPECT_EQ(again.AddFolderFiles(dir.path()), kFiles);
    EXPECT_EQ(changed.count(), 0); // nothing is told before the batch ends
    again.Finish(Process().Order);
    EXPECT_EQ(model.rowCount(), kFiles);
    EXPECT_EQ(inserted.count(), 0);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].value<QModelIndex>().row(), 0);
    EXPECT_EQ(changed[0][1].value<QModelIndex>().row(), kFiles - 1);
}
