// The fixture of the plot collection tests: a result fixture case scanned
// in (into a folder of the test's choosing), the collection generated from
// View > Create Plot Collection with exactly the chosen boxes, and every
// figure the charts exported as it was exported.
#pragma once

#include <set>

#include <QDir>
#include <QFileInfo>

#include "desktop/inputeditor/frm_input.h"
#include "desktop/resultcharts/frm_plot_collect.h"
#include "desktop/resultcharts/tests/result_charts_test.h"
#include "desktop/results/frm_std.h"

namespace resultcharts::testing {

// One exported figure: the chart's name and title, the count of its series
// and the first one's legend, and the file written.
struct Figure {
  QString chart;
  QString title;
  int series = 0;
  QString legend;
  QString file;
};

class PlotCollectionTest : public ResultChartsTest {
 protected:
  // The result fixture case `name` copied into `into` (a folder under the
  // test's own), opened and scanned in as the user scans it.
  void scanInto(const QString& name, const QString& into) {
    start();
    results::testing::OpenStoredCase(app, results::testing::FixtureFolder(name), name, into);
    ASSERT_TRUE(results::testing::ScanOpenCase(app)) << "the scan of " << name.toStdString() << " failed";
  }

  QString controlFile() { return app.get<inputeditor::FrmInput>().lblCTL->Caption(); }
  void setControlFile(const QString& path) { app.get<inputeditor::FrmInput>().lblCTL->setCaption(path); }

  // Opens the dialog from the menu, chooses exactly `boxes` and generates.
  // The writer's boxes get `answers` in turn (the completion box's OK by
  // default).
  void generate(const std::set<int>& boxes, const QList<int>& answers = {platform::answer::OK}) {
    watchExports();
    for (int a : answers) services.answerNext(a);
    inModal<FrmPlotCollect>([&](FrmPlotCollect& d) {
      for (int box = 0; box < FrmPlotCollect::KindCount; ++box) d.chkPlots(box).setValue(boxes.count(box) ? 1 : 0);
      d.cmdGenerate->click();
    });
    shell::FrmMain& main = start();
    main.mnuViewPlotCollect->setEnabled(true);
    main.mnuViewPlotCollect->trigger();
    EXPECT_FALSE(app.isLoaded<FrmPlotCollect>()) << "the writer leaves the dialog open";
    EXPECT_EQ(services.mousePointer(), platform::MousePointer::Default);
  }

  // The lines of a page, each ended by CR LF and holding no other line end.
  static QStringList pageLines(const QString& file) {
    const QByteArray bytes = readBytes(file);
    EXPECT_TRUE(bytes.endsWith("\r\n")) << file.toStdString();
    QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    lines.removeLast();
    for (const QString& line : lines) {
      EXPECT_FALSE(line.contains(u'\n') || line.contains(u'\r')) << line.toStdString();
    }
    return lines;
  }

  // The page of a collection as the writer is to write it: the heading for
  // `control`, the scripted clock's date, the note, and the images given.
  static QStringList expectedPage(const QString& control, const QStringList& images, bool closed = true) {
    QStringList lines = {
        "<html>",
        "<body>",
        "<center><b>Plot Collection for <br>",
        control + "</b><br>",
        "2008-03-05 14:07:00</center>",
        "<br>",
        "Note: You may wish to embed the images in this file so it can be easily transported.",
        "<br><br>",
        "For Microsoft Word, choose <b>Select All</b> from the <b>Edit</b> menu, press <b>Ctrl-Shift-F9</b> to embed "
        "the images then use <b>Save As</b> to save this file as a Word Document.",
        "<br><br>",
        "For other word processors, consult your word processor's documentation for further instructions on how to "
        "embed or break the link to the image files. Be sure to use your word processor's <b>Save As</b> option to "
        "save this file as other than a HTML file.",
        "<br>",
        "<br>",
        "<br>",
    };
    for (int n = 1; n <= images.size(); ++n) {
      lines << "<img SRC=\"" + images[n - 1] + "\">" << QStringLiteral("<br>Figure # %1<br><br>").arg(n);
    }
    if (closed) lines << "</body>" << "</html>";
    return lines;
  }

  // The image files plot1.mtf .. plotN.mtf of a folder.
  static QStringList images(const QString& folder, int count) {
    QStringList files;
    for (int n = 1; n <= count; ++n) files << folder + QStringLiteral("/plot%1.mtf").arg(n);
    return files;
  }

  static QStringList entries(const QString& folder) {
    QStringList names = QDir(folder).entryList(QDir::Files);
    names.sort();
    return names;
  }

  std::vector<Figure> figures;

 private:
  // Every chart of the chart window and of "Output Parameters" reports its
  // exports into `figures`.
  void watchExports() {
    if (watching_) return;
    watching_ = true;
    QList<ChartView*> views = charts().findChildren<ChartView*>();
    views += app.get<results::FrmSTD>().findChildren<ChartView*>();
    for (ChartView* view : views) {
      QObject::connect(view, &ChartView::exported, view, [this, view](const QString& file) {
        const ChartModel& chart = view->model();
        figures.push_back({view->objectName(), chart.title(0).text, chart.seriesCount(),
                           chart.seriesCount() > 0 ? chart.series(0).legend : QString(), file});
      });
    }
  }
  bool watching_ = false;
};

}  // namespace resultcharts::testing
