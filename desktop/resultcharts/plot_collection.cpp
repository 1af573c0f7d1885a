// The plot collection writer: the result-chart window's selectors driven
// through every view, year, age, survey and period of each chosen kind, its
// handlers redrawing the chart, and each chart exported as the next figure.
#include <exception>
#include <memory>

#include <QFileInfo>

#include "desktop/resultcharts/plot_collection.h"
#include "desktop/app/app.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/resultcharts/chart_rules.h"
#include "desktop/resultcharts/frm_output.h"
#include "desktop/resultcharts/frm_plot_collect.h"
#include "desktop/resultcharts/numbers_and_f_at_age.h"
#include "desktop/resultcharts/plot_all_results.h"
#include "desktop/results/frm_std.h"
#include "platform/chart/chart_view.h"
#include "platform/chart/picture_writer.h"
#include "platform/files.h"
#include "platform/handler_guard.h"
#include "platform/runtime_error.h"
#include "platform/services.h"

namespace resultcharts {

namespace {

using platform::ComboBox;
using platform::ControlArray;
using platform::OptionButton;

// The date and time under the page's heading, in one form whatever the
// desktop's language.
const QString PageDateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// The pictures of a collection in its picture folder.
const QString PictureFiles = QStringLiteral("*.mtf");

// One run of the writer: the page being written, the image folder, the
// figure count, which runs on across the kinds, and the figures' pictures
// being written in the background.
class Collection {
 public:
  Collection(shell::App& app, platform::TextFileWriter& page, QString imageFolder)
      : app_(app),
        w_(app.get<FrmOutput>()),
        page_(page),
        imageFolder_(std::move(imageFolder)),
        screens_({&w_, app.find<results::FrmSTD>()}) {}

  // Every chosen kind's figures, then their lines on the page once their
  // pictures are written. A run that fails part-way ends as if each figure
  // had been written before the next was drawn: the page lists the figures
  // whose pictures were written before the failure, and the failure is the
  // first one in figure order.
  void write(const FrmPlotCollect& dialog) {
    try {
      writeKinds(dialog);
      pictures_.finish();
    } catch (...) {
      std::exception_ptr failure = std::current_exception();
      try {
        pictures_.finish();
      } catch (...) {
        failure = std::current_exception();  // an earlier figure's
      }
      writeFigureLines(pictures_.written());
      std::rethrow_exception(failure);
    }
    writeFigureLines(pictures_.written());
  }

 private:
  // The kinds in the order their figures are numbered, each when its box
  // is chosen.
  void writeKinds(const FrmPlotCollect& dialog) {
    auto chosen = [&](int box) { return dialog.chkPlots(box).Value() == 1; };
    if (chosen(0)) numbersAtAge();
    if (chosen(1)) eachPosition(*w_.cboPlot2, *w_.Chart2);
    if (chosen(24)) eachOption(w_.Option27, 4, *w_.Chart27);
    if (chosen(2)) surveyIndex();
    for (int view = 0; view < 3; ++view) {
      if (chosen(3 + view)) fisheryAgeComposition(view);
    }
    for (int view = 0; view < 3; ++view) {
      if (chosen(6 + view)) surveyAgeComposition(view);
    }
    for (int total = 0; total < 3; ++total) {
      if (!chosen(9 + total)) continue;
      w_.Option6(total).setValue(true);
      figure(*w_.Chart6);
    }
    if (chosen(12)) eachOption(w_.Option9, 2, *w_.Chart9);
    if (chosen(13)) eachOption(w_.Option10, 3, *w_.Chart10);
    if (chosen(14)) figure(*w_.Chart11);
    if (chosen(15)) eachOption(w_.Option12, 2, *w_.Chart12);
    if (chosen(26)) eachOption(w_.Option25, 2, *w_.Chart25);
    if (chosen(27)) eachOption(w_.Option26, 2, *w_.Chart26);
    for (int by = 0; by < 2; ++by) {
      if (!chosen(by == 0 ? 16 : 28)) continue;
      w_.Option13(by).setValue(true);  // by period, by year
      eachPosition(w_.cboPlot13(by), *w_.Chart13);
    }
    if (chosen(17)) eachPosition(*w_.cboPlot14, *w_.Chart14);
    if (chosen(18)) figure(*w_.Chart15);
    if (chosen(19)) figure(*w_.Chart16);
    if (chosen(20)) figure(*w_.Chart17);
    if (chosen(21)) figure(*app_.get<results::FrmSTD>().Chart19);
    if (chosen(22)) figure(*app_.get<results::FrmSTD>().Chart20);
    if (chosen(23)) eachPosition(*w_.cboPlot18, *w_.Chart18);
    if (chosen(25)) eachOption(w_.Option23, 2, *w_.Chart23);
  }

  // The next figure: the chart as its handler left it, exported as the
  // next image.
  void figure(ChartView& chart) {
    ++figures_;
    chart.ChartExportImage(platform::PictureFormat, plotImageFile(imageFolder_, figures_), pictures_);
  }

  // The two lines on the page of each of the first `count` figures.
  void writeFigureLines(int count) {
    for (int n = 1; n <= count; ++n) {
      for (const QString& line : plotCollectionFigure(plotImageFile(imageFolder_, n), n)) page_.writeLine(line);
    }
  }

  // A figure for each position of a list. The first position is often the
  // one shown already: choosing it again runs no handler, and the chart
  // stays as it was drawn for it.
  void eachPosition(ComboBox& list, ChartView& chart) {
    const int count = list.ListCount();
    for (int i = 0; i < count; ++i) {
      list.setListIndex(i);
      figure(chart);
    }
  }

  void eachOption(ControlArray<OptionButton>& group, int views, ChartView& chart) {
    for (int k = 0; k < views; ++k) {
      group(k).setValue(true);
      figure(chart);
    }
  }

  // The numbers at age, one year a figure: the year list's handler only
  // adds the year to the chosen ones, so each is drawn here and the chosen
  // years emptied again.
  void numbersAtAge() {
    shell::CaseState& s = app_.state;
    ChartModel& chart = w_.Chart1->model();
    auto noYearChosen = [&](int labels) {
      s.PlotSelection = 0;
      for (int k = 0; k < labels; ++k) {
        w_.lblPlot1(k).setCaption(QString());
        plotChoice(s, k) = 0;
      }
      chart.ChartClearData(ClearAllData);
      chart.ChartSetLegendVisible(false);
    };
    noYearChosen(5);
    const int count = w_.cboPlot1->ListCount();
    for (int i = 0; i < count; ++i) {
      w_.cboPlot1->setListIndex(i);
      PlotNumbersAtAge(app_);
      figure(*w_.Chart1);
      noYearChosen(1);
    }
    chart.ChartClearData(ClearAllData);
    w_.cboPlot1->setListIndex(-1);
  }

  // Each survey in its four views, then the first survey's first view
  // again.
  void surveyIndex() {
    const int count = w_.cboPlot3->ListCount();
    for (int i = 0; i < count; ++i) {
      w_.cboPlot3->setListIndex(i);
      eachOption(w_.Option3a, 4, *w_.Chart3);
    }
    w_.cboPlot3->setListIndex(0);
    w_.Option3a(0).setValue(true);
  }

  // Observed and predicted over every year; the residual views list only
  // the years with observations (the window limits the list itself).
  void fisheryAgeComposition(int view) {
    w_.Option4(view).setValue(true);
    if (view == 0) w_.Check4->setValue(0);
    eachPosition(*w_.cboPlot4, *w_.Chart4);
  }

  void surveyAgeComposition(int view) {
    w_.Option5(view).setValue(true);
    w_.Check5->setValue(view == 0 ? 0 : 1);
    const int surveys = w_.cboPlot5a->ListCount();
    for (int i = 0; i < surveys; ++i) {
      w_.cboPlot5a->setListIndex(i);
      eachPosition(*w_.cboPlot5b, *w_.Chart5);
    }
  }

  shell::App& app_;
  FrmOutput& w_;
  platform::TextFileWriter& page_;
  QString imageFolder_;
  int figures_ = 0;
  platform::HeldScreens screens_;
  platform::PictureWriter pictures_;
};

// Raises the error that writing the collection would meet, before anything
// of an earlier collection is deleted: the page must be replaceable, and
// in a picture folder that is there, every old picture deletable and new
// ones possible. A picture folder still to be made goes beside the page.
void checkCollectionWritable(const QString& pageFile, const QString& imageFolder) {
  platform::checkWritable(pageFile);
  if (!QFileInfo(imageFolder).isDir()) return;
  platform::checkFolderWritable(imageFolder);
  if (platform::undeletableMatchingNoCase(imageFolder, PictureFiles)) platform::raiseError(platform::err::PathFileAccessError);
}

}  // namespace

void WritePlotCollection(shell::App& app) {
  platform::Services& services = app.services();
  services.setMousePointer(platform::MousePointer::Hourglass);
  std::unique_ptr<platform::TextFileWriter> page;
  try {
    const QString controlFile = app.get<inputeditor::FrmInput>().lblCTL->Caption();
    const PlotCollectionNames names = plotCollectionNames(controlFile);
    const QString pageFile = services.resolvePath(names.page);
    const QString imageFolder = services.resolvePath(names.imageFolder);

    if (QFileInfo::exists(imageFolder) || QFileInfo::exists(pageFile)) {
      const int answer = services.msgBox(platform::joinLines({QStringLiteral("A plot collection file and images already exist."),
                                                              QStringLiteral("Do you wish to overwrite the existing files?")}),
                                         platform::mb::YesNo + platform::mb::Question);
      if (answer == platform::answer::No) {
        services.setMousePointer(platform::MousePointer::Default);
        services.msgBox(QStringLiteral("Plot Collection Terminated"), platform::mb::Information);
        app.unload<FrmPlotCollect>();
        return;
      }
    }
    checkCollectionWritable(pageFile, imageFolder);
    if (QFileInfo(imageFolder).isDir()) {
      platform::deleteMatchingNoCase(imageFolder, PictureFiles);
    } else {
      platform::makeFolder(imageFolder);
    }

    PlotAllResults(app);
    page = std::make_unique<platform::TextFileWriter>(pageFile);
    for (const QString& line : plotCollectionHead(controlFile, services.now().toString(PageDateFormat))) {
      page->writeLine(line);
    }
    Collection(app, *page, imageFolder).write(app.get<FrmPlotCollect>());
    for (const QString& line : plotCollectionTail()) page->writeLine(line);
    page->commit();
    page.reset();
    PlotAllResults(app);

    services.setMousePointer(platform::MousePointer::Default);
    services.msgBox(platform::joinLines({QStringLiteral("Plot Collection Has Completed"), QStringLiteral("See File ") + pageFile}),
                    platform::mb::Information);
    app.unload<FrmPlotCollect>();
  } catch (...) {
    services.setMousePointer(platform::MousePointer::Default);
    // The page as far as it got: the old images are gone by now, so the old
    // page is no file worth keeping.
    if (page) {
      try {
        page->commit();
      } catch (const platform::RuntimeError&) {
        // The page could not be kept either; the box below reports the first failure.
      }
    }
    app.unload<FrmPlotCollect>();
    const platform::RuntimeError error = platform::reportTrappedError(
        services, {QStringLiteral("An Error Has Occured Creating Plot Collection")}, platform::mb::Information);
    if (error.number() == platform::err::PermissionDenied) {
      services.msgBox(QStringLiteral("Be sure to Close all Plot Image Files"), platform::mb::Information);
    }
  }
}

}  // namespace resultcharts
