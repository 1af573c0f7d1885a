/*
 * Tests for PictureWriter, which writes chart pictures on worker threads. Each test draws a run of
 * distinct figures on one model and hands each one to write right after drawing it, then calls
 * finish. The first test checks that every file matches, byte for byte, what exportChart writes
 * for the same figure, even though the model is redrawn straight after each hand-over. The second
 * test refuses one file while later ones are in progress, and checks that the run then keeps only
 * the files before it and reports the refusal from then on.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <latch>

#include "platform/chart/chart_view.h"
#include "platform/chart/picture_writer.h"
#include "platform/chart/tests/chart_test_support.h"
#include "platform/files.h"
#include "platform/testing/error_testing.h"

using namespace platform;
using namespace platform::test;

namespace {

class PictureWriterTest : public ::testing::Test {
 protected:
  // Every test writes into this temporary folder, so it must exist.
  void SetUp() override { ASSERT_TRUE(folder.isValid()); }

  QString path(const QString& name) const { return folder.filePath(name); }
  static QString plot(int n) { return QStringLiteral("plot%1.mtf").arg(n); }

  // The n-th of a run of charts, each unlike the others.
  static void drawFigure(ChartModel& model, int n) {
    fill(model, {{1.0 * n, 2, 3 + n}, {2, 1.5 * n, 1}}, 1990 + n, {"Observed", "Predicted"});
    model.ChartSetTitle(0, QStringLiteral("Figure %1").arg(n));
    model.ChartSetLegendVisible(n % 2 == 0);
    model.ChartFinishDrawing(true);
  }

  static QByteArray bytesOf(const QString& file) {
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
  }

  // The files of the folder, by name.
  std::string files() const {
    QStringList names = QDir(folder.path()).entryList(QDir::Files);
    names.sort();
    return names.join(u' ').toStdString();
  }

  QTemporaryDir folder;
};

TEST_F(PictureWriterTest, EachFileIsWhatExportChartWritesForTheChartAsItWasWhenHandedOver) {
  QDir(folder.path()).mkdir("one_by_one");
  // Two workers and twenty figures, so hand-overs pile up while the model is already being
  // redrawn.
  constexpr int Figures = 20;  // more than may wait for the two workers
  PictureWriter pictures(2);
  ChartModel model;
  for (int n = 1; n <= Figures; ++n) {
    drawFigure(model, n);
    pictures.write(model, path(plot(n)));
    exportChart(model, path("one_by_one/" + plot(n)));
  }
  pictures.finish();
  EXPECT_EQ(pictures.written(), Figures);
  for (int n = 1; n <= Figures; ++n) {
    const QByteArray written = bytesOf(path(plot(n)));
    // The files are PNG data, whatever their .mtf names say.
    EXPECT_TRUE(written.startsWith("\x89PNG")) << n;
    EXPECT_EQ(written, bytesOf(path("one_by_one/" + plot(n)))) << "figure " << n;
  }
}

// Picture 3 is refused only once picture 6 is being written, so that the
// workers have written pictures after it by the time it fails.
TEST_F(PictureWriterTest, AFailedPictureEndsTheRunAsWritingOneAfterAnotherWould) {
  std::latch sixthStarted(1);
  // The refusal callback sees each file as it is written and refuses the ones for which it returns
  // true.
  const platform::WriteRefusal refusal([&](const QString& file) {
    if (file.endsWith(QLatin1String("/plot6.mtf"))) sixthStarted.count_down();
    if (!file.endsWith(QLatin1String("/plot3.mtf"))) return false;
    // Holds back the refusal of plot3 until plot6 has started, so work after plot3 is already
    // under way when it fails.
    sixthStarted.wait();
    return true;
  });
  PictureWriter pictures(4);
  ChartModel model;
  for (int n = 1; n <= 6; ++n) {
    drawFigure(model, n);
    pictures.write(model, path(plot(n)));
  }
  EXPECT_EQ(platform::runtimeErrorOf([&] { pictures.finish(); }), platform::err::PermissionDenied);
  // Only plots 1 and 2 count. Files for plots 4 to 6 must not be left in the folder, even though
  // workers had begun them.
  EXPECT_EQ(pictures.written(), 2);
  EXPECT_EQ(files(), "plot1.mtf plot2.mtf");

  // The run stays ended.
  EXPECT_EQ(platform::runtimeErrorOf([&] { pictures.write(model, path(plot(7))); }), platform::err::PermissionDenied);
  EXPECT_EQ(platform::runtimeErrorOf([&] { pictures.finish(); }), platform::err::PermissionDenied);
  EXPECT_EQ(files(), "plot1.mtf plot2.mtf");
}

}  // namespace
