/*
 * Tests exporting the fixture's chart through ChartView::ChartExportImage and exportChart. The
 * file is a PNG of exportSize() whatever its extension, and a later export replaces an earlier
 * one. Bad targets raise RuntimeError numbers and leave no file. A link under the picture's name
 * is replaced, not followed. Read-only pictures and unwritable folders raise PermissionDenied.
 * Each test gets a fresh temporary folder and the same two-series chart.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <functional>

#include "platform/chart/chart_view.h"
#include "platform/chart/tests/chart_test_support.h"
#include "platform/files.h"
#include "platform/runtime_error.h"
#include "textio/testing/superuser.h"

using namespace platform;
using namespace platform::test;

namespace {

class ChartExport : public ::testing::Test {
 protected:
  // The model is filled, titled and finished before every test, so each export draws the same
  // chart with its legend shown.
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    fill(view.model(), {{3, 5, std::nullopt, 4}, {4, 4.5, 4.2, 4.1}}, 2001, {"Observed", "Predicted"});
    view.model().ChartSetTitle(0, "CPUE Biomass Index");
    view.model().ChartSetLegendVisible(true);
    view.model().ChartFinishDrawing(true);
  }

  QString path(const QString& name) const { return folder.filePath(name); }

  // Returns the RuntimeError number that f raises, or 0 when it raises nothing. An export that
  // wrongly succeeds therefore fails the comparison instead of passing silently. Exceptions of any
  // other type still propagate.
  int errorOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const platform::RuntimeError& e) {
      return e.number();
    }
    return 0;
  }

  QTemporaryDir folder;
  ChartView view;
};

// Samples every fourth pixel in each direction and reports whether any is not pure white. A blank
// picture of the right size therefore fails the test.
bool hasDrawing(const QImage& image) {
  for (int y = 0; y < image.height(); y += 4) {
    for (int x = 0; x < image.width(); x += 4) {
      if (image.pixelColor(x, y) != Qt::white) return true;
    }
  }
  return false;
}

}  // namespace

TEST_F(ChartExport, WritesAPngOfTheExportSizeUnderTheNameGiven) {
  // The .mtf name shows that the PNG format comes from PictureFormat, not from the extension.
  const QString file = path("plot3.mtf");
  view.ChartExportImage(PictureFormat, file);
  QImageReader reader(file);
  EXPECT_EQ(reader.format(), "png");
  const QImage image = reader.read();
  EXPECT_EQ(image.size(), exportSize());
  EXPECT_TRUE(hasDrawing(image));
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"plot3.mtf"});  // no temporary left behind
}

TEST_F(ChartExport, DrawsAtTheSizeAskedAndReplacesAnEarlierPicture) {
  const QString file = path("plot1.png");
  exportChart(view.model(), file, QSize(640, 360));
  exportChart(view.model(), file, QSize(300, 200));
  EXPECT_EQ(QImage(file).size(), QSize(300, 200));
}

TEST_F(ChartExport, AFailingExportRaisesForTheCallerAndWritesNothing) {
  // An empty plain file stands where the second row expects a folder. The final check expects it
  // to be the folder's only file.
  QFile(folder.filePath("a file")).open(QIODevice::WriteOnly);
  struct Row {
    const char* name;
    QString path;
    int format;
    int error;
  };
  const Row rows[] = {
      {"folder missing", path("missing/plot1.mtf"), PictureFormat, platform::err::PathNotFound},
      {"a file where the folder should be", path("a file/plot1.mtf"), PictureFormat, platform::err::PathNotFound},
      {"the path is a folder", folder.path(), PictureFormat, platform::err::PathFileAccessError},
      {"no path", "", PictureFormat, platform::err::BadFileNameOrNumber},
      {"unknown format code", path("plot1.mtf"), 4, platform::err::InvalidProcedureCall},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(errorOf([&] { view.ChartExportImage(r.format, r.path); }), r.error);
  }
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"a file"});
}

// A picture is the program's own file: a link under its name, to a file,
// to a folder or to nothing, is replaced by the picture, and nothing is
// written where it led.
TEST_F(ChartExport, ALinkUnderThePicturesNameIsReplacedNeverWrittenThrough) {
  QTemporaryDir elsewhere;
  const QString kept = elsewhere.filePath("kept.dat");
  platform::writeFileBytes(kept, "this user's own");
  const struct {
    const char* name;
    QString target;
  } rows[] = {
      {"a link to a file", kept},
      {"a link to a folder", elsewhere.path()},
      {"a link to nothing", elsewhere.filePath("made.png")},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const QString file = path("plot1.mtf");
    // Removes the previous row's file first, because QFile::link fails when the link name already
    // exists and the ASSERT would stop the test.
    QFile::remove(file);
    ASSERT_TRUE(QFile::link(row.target, file));
    view.ChartExportImage(PictureFormat, file);
    EXPECT_FALSE(QFileInfo(file).isSymLink());
    EXPECT_EQ(QImageReader(file).format(), "png");
    // Nothing new may appear in the other folder, which catches a write that followed the dangling
    // link to made.png.
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"kept.dat"});
    QFile original(kept);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), "this user's own");
  }
}

// A picture marked read-only (no write bit, which stops the superuser too)
// is not replaced.
TEST_F(ChartExport, APictureMarkedReadOnlyRaisesPermissionDeniedAndStays) {
  const QString file = path("plot1.mtf");
  platform::writeFileBytes(file, "an earlier picture");
  ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  EXPECT_EQ(errorOf([&] { view.ChartExportImage(PictureFormat, file); }), platform::err::PermissionDenied);
  QFile picture(file);
  ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
  EXPECT_EQ(picture.readAll(), "an earlier picture");
}

TEST_F(ChartExport, AFolderThatMayNotBeWrittenRaisesPermissionDenied) {
  TERVANE_SKIP_FOR_SUPERUSER("the superuser may write anywhere");
  QDir(folder.path()).mkdir("locked");
  const QString locked = folder.filePath("locked");
  QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
  EXPECT_EQ(errorOf([&] { view.ChartExportImage(PictureFormat, locked + "/plot1.mtf"); }),
            platform::err::PermissionDenied);
  // Restores the write bit so the temporary folder can be removed when the fixture ends.
  QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
