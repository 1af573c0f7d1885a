// The plot collection writer on the result fixtures: the page line by line,
// the figures in their order, the names beside the control file, the
// overwrite question and the failures.
#include <sys/stat.h>
#include <unistd.h>

#include "desktop/resultcharts/tests/plot_collection_test.h"
#include "desktop/resultcharts/plot_collection.h"
#include "platform/chart/chart_builder.h"
#include "platform/chart/chart_view.h"
#include "platform/files.h"
#include "textio/testing/superuser.h"

namespace resultcharts {
namespace {

using platform::answer::No;
using platform::answer::OK;
using platform::answer::Yes;
using testing::Figure;

// Another user: the account `nobody`.
constexpr uid_t AnotherUser = 65534;

class PlotCollectionWriterTest : public testing::PlotCollectionTest {
 protected:
  QString caseFolder() { return path(QStringLiteral("runs")); }
  QString pageFile() { return caseFolder() + QStringLiteral("/full_plots.html"); }
  QString imageFolder() { return caseFolder() + QStringLiteral("/full_plots"); }
  void scanFull() { scanInto(QStringLiteral("full"), caseFolder()); }

  QStringList chartsExported() const {
    QStringList names;
    for (const Figure& f : figures) names << f.chart;
    return names;
  }
};

TEST_F(PlotCollectionWriterTest, SurplusProductionAndFVersusSsbMakeTwoFigures) {
  scanFull();
  generate({14, 18});
  EXPECT_EQ(pageLines(pageFile()), expectedPage(controlFile(), images(imageFolder(), 2)));
  EXPECT_EQ(entries(imageFolder()), (QStringList{"plot1.mtf", "plot2.mtf"}));
  EXPECT_EQ(chartsExported(), (QStringList{"Chart11", "Chart15"}));
  EXPECT_TRUE(readBytes(imageFolder() + "/plot1.mtf").startsWith("\x89PNG")) << "the chart component's picture";
  ASSERT_EQ(services.boxes().size(), 1);
  EXPECT_EQ(services.boxes()[0].text, "Plot Collection Has Completed\r\nSee File " + pageFile());
  EXPECT_EQ(services.boxes()[0].icon(), platform::mb::Information);
}

TEST_F(PlotCollectionWriterTest, FigureNumbersRunOnAcrossKindsAndStartAgainEachRun) {
  scanFull();
  generate({9, 10});
  EXPECT_EQ(pageLines(pageFile()), expectedPage(controlFile(), images(imageFolder(), 2)));
  ASSERT_EQ(figures.size(), 2u);
  EXPECT_EQ(figures[0].title, "Population Biomass (mt)");
  EXPECT_EQ(figures[1].title, "Spawning Biomass (mt)");

  // A second run asks first; Yes deletes the old images, whatever the case
  // of their ending, and nothing else.
  platform::writeFileBytes(imageFolder() + "/notes.txt", "kept");
  platform::writeFileBytes(imageFolder() + "/OLD.MTF", "old");
  figures.clear();
  generate({11}, {Yes, OK});
  ASSERT_EQ(services.boxes().size(), 3);
  EXPECT_EQ(services.boxes()[1].text,
            "A plot collection file and images already exist.\r\nDo you wish to overwrite the existing files?");
  EXPECT_EQ(services.boxes()[1].buttons(), platform::mb::YesNo);
  EXPECT_EQ(services.boxes()[1].icon(), platform::mb::Question);
  EXPECT_EQ(pageLines(pageFile()), expectedPage(controlFile(), images(imageFolder(), 1)));
  EXPECT_EQ(entries(imageFolder()), (QStringList{"notes.txt", "plot1.mtf"}));
  ASSERT_EQ(figures.size(), 1u);
  EXPECT_EQ(figures[0].title, "Exploitable Biomass (mt)");
}

TEST_F(PlotCollectionWriterTest, NumbersAtAgeShowOneYearAFigureAndTheYearAfter) {
  scanFull();  // 1990 to 1999
  generate({0});
  ASSERT_EQ(figures.size(), 11u);
  for (int n = 0; n < 11; ++n) {
    EXPECT_EQ(figures[n].chart, "Chart1");
    EXPECT_EQ(figures[n].series, 1) << "figure " << n + 1;
    EXPECT_EQ(figures[n].legend, QString::number(1990 + n)) << "figure " << n + 1;
  }
  EXPECT_EQ(pageLines(pageFile()), expectedPage(controlFile(), images(imageFolder(), 11)));
  // The chart window is back in its start state: no year chosen.
  EXPECT_EQ(charts().cboPlot1->ListIndex(), -1);
  EXPECT_EQ(app.state.PlotSelection, 0);
}

TEST_F(PlotCollectionWriterTest, EachSurveyIndexInItsFourViews) {
  scanInto(QStringLiteral("surveys"), caseFolder());  // three surveys
  generate({2});
  const QString folder = caseFolder() + QStringLiteral("/surveys_plots");
  EXPECT_EQ(pageLines(caseFolder() + QStringLiteral("/surveys_plots.html")),
            expectedPage(controlFile(), images(folder, 12)));
  ASSERT_EQ(figures.size(), 12u);
  QStringList titles;
  for (const Figure& f : figures) {
    EXPECT_EQ(f.chart, "Chart3");
    titles << f.title;
  }
  // Four views of the first survey, then of the second, then of the third.
  for (int survey = 0; survey < 3; ++survey) {
    for (int view = 1; view < 4; ++view) {
      EXPECT_NE(titles[survey * 4 + view], titles[survey * 4]) << "survey " << survey << " view " << view;
      if (survey > 0) {
        EXPECT_NE(titles[survey * 4 + view], titles[view]) << "survey " << survey << " view " << view;
      }
    }
  }
  EXPECT_EQ(charts().cboPlot3->ListIndex(), 0);
}

TEST_F(PlotCollectionWriterTest, NoAtTheQuestionLeavesEverythingAsItWas) {
  scanFull();
  generate({14});
  const QByteArray page = readBytes(pageFile());
  const QByteArray image = readBytes(imageFolder() + "/plot1.mtf");
  figures.clear();
  generate({9, 10, 11}, {No, OK});
  ASSERT_EQ(services.boxes().size(), 3);
  EXPECT_EQ(services.boxes()[2].text, "Plot Collection Terminated");
  EXPECT_EQ(services.boxes()[2].icon(), platform::mb::Information);
  EXPECT_TRUE(figures.empty());
  EXPECT_EQ(readBytes(pageFile()), page);
  EXPECT_EQ(readBytes(imageFolder() + "/plot1.mtf"), image);
  EXPECT_EQ(entries(imageFolder()), QStringList{"plot1.mtf"});
}

TEST_F(PlotCollectionWriterTest, AnImageFolderThatCannotBeMadeEndsTheRun) {
  scanFull();
  platform::writeFileBytes(imageFolder(), "a file under the folder's name");
  generate({14}, {Yes, OK});
  ASSERT_EQ(services.boxes().size(), 2);
  EXPECT_EQ(services.boxes()[1].text, "An Error Has Occured Creating Plot Collection\r\nPath/File access error");
  EXPECT_EQ(services.boxes()[1].icon(), platform::mb::Information);
  EXPECT_EQ(readBytes(imageFolder()), "a file under the folder's name");
  EXPECT_FALSE(QFileInfo::exists(pageFile()));
  EXPECT_TRUE(figures.empty());
}

// A collection that cannot be written where it goes is refused before
// anything of the earlier one is deleted: a page marked read-only, or an
// old picture marked read-only, at which the deletion would stop halfway.
TEST_F(PlotCollectionWriterTest, ACollectionThatCannotBeWrittenDeletesNothingFirst) {
  const struct {
    const char* name;
    const char* control;  // the control file's name, in the case's folder
    const char* locked;   // the file marked read-only, in the same folder
  } rows[] = {
      {"a read-only page", "page.ctl", "page_plots.html"},
      {"a read-only old picture", "picture.ctl", "picture_plots/plot2.mtf"},
  };
  scanFull();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const QString control = caseFolder() + u'/' + QLatin1String(row.control);
    setControlFile(control);
    generate({9, 10, 11});
    const PlotCollectionNames names = plotCollectionNames(control);
    QList<QByteArray> before{readBytes(names.page)};
    for (const QString& image : images(names.imageFolder, 3)) before << readBytes(image);
    ASSERT_TRUE(QFile::setPermissions(caseFolder() + u'/' + QLatin1String(row.locked), QFileDevice::ReadOwner));
    figures.clear();
    const qsizetype first = services.boxes().size();

    generate({14}, {Yes, OK});

    ASSERT_EQ(services.boxes().size(), first + 2);
    EXPECT_EQ(services.boxes()[first + 1].text,
              "An Error Has Occured Creating Plot Collection\r\nPath/File access error");
    EXPECT_EQ(services.boxes()[first + 1].icon(), platform::mb::Information);
    EXPECT_TRUE(figures.empty());
    QList<QByteArray> after{readBytes(names.page)};
    for (const QString& image : images(names.imageFolder, 3)) after << readBytes(image);
    EXPECT_EQ(after, before);
    EXPECT_EQ(entries(names.imageFolder), (QStringList{"plot1.mtf", "plot2.mtf", "plot3.mtf"}));
  }
}

TEST_F(PlotCollectionWriterTest, ADeniedImageKeepsThePageSoFarAndAsksToCloseTheImages) {
  scanFull();
  const platform::WriteRefusal held([](const QString& file) { return file.endsWith(QLatin1String("/plot2.mtf")); });
  generate({13}, {OK, OK});  // three catch figures; the second is held open
  ASSERT_EQ(services.boxes().size(), 2);
  EXPECT_EQ(services.boxes()[0].text, "An Error Has Occured Creating Plot Collection\r\nPermission denied");
  EXPECT_EQ(services.boxes()[1].text, "Be sure to Close all Plot Image Files");
  EXPECT_EQ(pageLines(pageFile()), expectedPage(controlFile(), images(imageFolder(), 1), false));
  EXPECT_EQ(entries(imageFolder()), QStringList{"plot1.mtf"});
}

// The image folder is someone else's, in a shared case folder, and they keep
// putting links in it, each under the name of the next picture, to a file
// of this user's elsewhere: every picture lands in the image folder in the
// link's place and the file stays as it was. Run by the superuser the
// folder and the links are another user's; run by anyone else they are
// the user's own, which the writer no more writes through.
TEST_F(PlotCollectionWriterTest, LinksPutInTheImageFolderAreReplacedNeverWrittenThrough) {
  scanFull();
  const bool anotherUsers = ::geteuid() == 0;
  const auto handOver = [&](const QString& file) {
    if (anotherUsers) ASSERT_EQ(::lchown(QFile::encodeName(file).constData(), AnotherUser, AnotherUser), 0);
  };
  const QString private_ = path(QStringLiteral("private"));
  const QString kept = private_ + QStringLiteral("/kept.dat");
  ASSERT_TRUE(QDir().mkpath(private_));
  ASSERT_EQ(::chmod(QFile::encodeName(private_).constData(), 0700), 0);
  platform::writeFileBytes(kept, "this user's own");
  ASSERT_EQ(::chmod(QFile::encodeName(caseFolder()).constData(), 01777), 0);
  ASSERT_TRUE(QDir().mkpath(imageFolder()));
  ASSERT_EQ(::chmod(QFile::encodeName(imageFolder()).constData(), 0777), 0);
  handOver(imageFolder());
  // A picture's name is taken by a link the moment before it is written.
  const platform::WriteRefusal planting([&](const QString& file) {
    if (file.endsWith(QLatin1String(".mtf")) && QFile::link(kept, file)) handOver(file);
    return false;
  });

  generate({13}, {Yes, OK});  // three catch figures

  ASSERT_EQ(services.boxes().size(), 2);
  EXPECT_EQ(services.boxes()[1].text, "Plot Collection Has Completed\r\nSee File " + pageFile());
  EXPECT_EQ(pageLines(pageFile()), expectedPage(controlFile(), images(imageFolder(), 3)));
  for (const QString& image : images(imageFolder(), 3)) {
    EXPECT_FALSE(QFileInfo(image).isSymLink()) << image.toStdString();
    EXPECT_TRUE(readBytes(image).startsWith("\x89PNG")) << image.toStdString();
  }
  EXPECT_EQ(readBytes(kept), "this user's own");
  EXPECT_EQ(QDir(private_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"kept.dat"});
}

// A colleague's collection in a group's shared case folder (set-group-ID,
// group-writable) is replaced after the question, as this user's own is.
TEST_F(PlotCollectionWriterTest, AColleaguesCollectionInAGroupsSharedFolderIsReplacedAfterTheQuestion) {
  TERVANE_SKIP_UNLESS_SUPERUSER("handing a collection to another user");
  scanFull();
  generate({9, 10});
  const QStringList colleagues = images(imageFolder(), 2) << imageFolder() << pageFile() << caseFolder();
  for (const QString& file : colleagues) {
    ASSERT_EQ(::chown(QFile::encodeName(file).constData(), AnotherUser, AnotherUser), 0);
  }
  ASSERT_EQ(::chmod(QFile::encodeName(caseFolder()).constData(), 02775), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(imageFolder()).constData(), 02775), 0);
  figures.clear();

  generate({11}, {Yes, OK});

  ASSERT_EQ(services.boxes().size(), 3);
  EXPECT_EQ(services.boxes()[2].text, "Plot Collection Has Completed\r\nSee File " + pageFile());
  EXPECT_EQ(pageLines(pageFile()), expectedPage(controlFile(), images(imageFolder(), 1)));
  EXPECT_EQ(entries(imageFolder()), QStringList{"plot1.mtf"});
  EXPECT_EQ(QFileInfo(pageFile()).ownerId(), ::geteuid());
  EXPECT_EQ(QFileInfo(imageFolder() + QStringLiteral("/plot1.mtf")).ownerId(), ::geteuid());
}

// Each image is the picture of its chart as the chart stood when its figure
// was made, though the pictures are written while the charts move on.
TEST_F(PlotCollectionWriterTest, EachImageIsItsChartAsItsFigureWasMade) {
  scanFull();
  const QString oneByOne = path(QStringLiteral("one_by_one"));
  QDir().mkpath(oneByOne);
  for (ChartView* view : charts().findChildren<ChartView*>() + app.get<results::FrmSTD>().findChildren<ChartView*>()) {
    QObject::connect(view, &ChartView::exported, view, [view, oneByOne](const QString& file) {
      exportChart(view->model(), oneByOne + u'/' + QFileInfo(file).fileName());
    });
  }
  generate({2, 13, 21});  // each survey's four views, the three catch views, the recruitment deviations
  ASSERT_EQ(figures.size(), 12u);
  for (const QString& name : entries(oneByOne)) {
    EXPECT_EQ(readBytes(imageFolder() + u'/' + name), readBytes(oneByOne + u'/' + name)) << name.toStdString();
  }
  EXPECT_EQ(entries(imageFolder()), entries(oneByOne));
}

TEST_F(PlotCollectionWriterTest, AfterAFailureEachChartOnScreenShowsItsLastFigure) {
  scanFull();
  const platform::WriteRefusal held([](const QString& file) { return file.endsWith(QLatin1String("/plot2.mtf")); });
  generate({13}, {OK, OK});
  const ChartView& catchBiomass = *charts().Chart10;
  EXPECT_NE(catchBiomass.model().title(0).text, "Catch Biomass (mt)") << "the chart stands in a later view";
  EXPECT_EQ(catchBiomass.chart()->title(), buildChart(catchBiomass.model())->title());
}

// The page and image folder beside the control file, and how the page
// refers to them.
TEST_F(PlotCollectionWriterTest, NamesFollowTheControlFile) {
  struct Row {
    const char* name;
    QString folder;      // under the test's folder
    QString control;     // the control file's name
    QString page;        // the page's name in the folder
    QString images;      // the image folder's name
    QString pagePrefix;  // the folder as the page's images name it
  };
  const Row rows[] = {
      {"upper case", "runs", "CASE.CTL", "CASE_plots.html", "CASE_plots", "runs"},
      {"lower case", "runs", "case.ctl", "case_plots.html", "case_plots", "runs"},
      {"mixed case", "runs", "Case.Ctl", "Case_plots.html", "Case_plots", "runs"},
      {"not a control file", "runs", "case.dat", "plots.html", "plots", "runs"},
      {"a dotted folder", "run.ctl", "case.txt", "plots.html", "plots", "run.ctl"},
      {"a hash and a blank", "run #2 cod", "cod.ctl", "cod_plots.html", "cod_plots", "run%20%232%20cod"},
  };
  scanFull();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const QString folder = path(r.folder);
    QDir().mkpath(folder);
    setControlFile(folder + u'/' + r.control);
    generate({14});
    const QString image = path(r.pagePrefix) + u'/' + r.images + QStringLiteral("/plot1.mtf");
    const QStringList page = pageLines(folder + u'/' + r.page);
    ASSERT_EQ(page.size(), 18);
    EXPECT_EQ(page[3], folder + u'/' + r.control + "</b><br>");
    EXPECT_EQ(page[14], "<img SRC=\"" + image + "\">");
    EXPECT_TRUE(QFileInfo::exists(folder + u'/' + r.images + QStringLiteral("/plot1.mtf")));
  }
}

// Every kind chosen: the figures in the order of the kinds, each chart
// exported in the view, year, age, survey or period it was driven to.
TEST_F(PlotCollectionWriterTest, EveryBoxGivesEveryFigureInOrder) {
  scanFull();  // 1990 to 1999, 5 ages, 2 surveys (the second from 1993), 2 periods, a CPUE index
  std::set<int> every;
  for (int box = 0; box < FrmPlotCollect::KindCount; ++box) every.insert(box);
  generate(every);

  QStringList expected;
  auto add = [&](const char* chart, const QString& title, int times = 1) {
    for (int k = 0; k < times; ++k) expected << QString::fromLatin1(chart) + " | " + title;
  };
  auto each = [&](const char* chart, const char* title, std::initializer_list<int> values) {
    for (int v : values) add(chart, QString::fromLatin1(title).arg(v));
  };
  const std::initializer_list<int> years = {1990, 1991, 1992, 1993, 1994, 1995, 1996, 1997, 1998, 1999};
  const std::initializer_list<int> observedYears = {1990, 1992, 1993, 1995, 1996, 1998, 1999};
  const std::initializer_list<int> secondSurveyYears = {1993, 1994, 1995, 1996, 1997, 1998, 1999};

  add("Chart1", "Estimated Numbers (000s) of Fish at Age", 11);
  each("Chart2", "Estimated Fishing Mortality for Age %1", {1, 2, 3, 4, 5});
  for (const char* view : {"", "Residuals for ", "Log-Scale Residuals for ", "Standardized Log-Scale Residuals for "}) {
    add("Chart27", QString::fromLatin1(view) + "CPUE Numbers Index");
  }
  for (int survey = 1; survey <= 2; ++survey) {
    for (const char* view : {"Numbers Index for Survey %1", "Numbers Index Residuals for Survey %1",
                             "Log-Scale Numbers Index Residuals for Survey %1",
                             "Standardized Log-Scale Numbers Index Residuals for Survey %1"}) {
      add("Chart3", QString::fromLatin1(view).arg(survey));
    }
  }
  each("Chart4", "Fishery Proportion at Age for Year %1", years);
  each("Chart4", "Fishery Proportion Residuals at Age for Year %1", observedYears);
  each("Chart4", "Standardized Fishery Proportion Residuals at Age for Year %1", observedYears);
  each("Chart5", "Proportion at Age for Year %1 for Survey 1", years);
  each("Chart5", "Proportion at Age for Year %1 for Survey 2", years);
  each("Chart5", "Proportion Residuals at Age for Year %1 for Survey 1", years);
  each("Chart5", "Proportion Residuals at Age for Year %1 for Survey 2", secondSurveyYears);
  each("Chart5", "Standardized Proportion Residuals at Age for Year %1 for Survey 1", years);
  each("Chart5", "Standardized Proportion Residuals at Age for Year %1 for Survey 2", secondSurveyYears);
  add("Chart6", "Population Biomass (mt)");
  add("Chart6", "Spawning Biomass (mt)");
  add("Chart6", "Exploitable Biomass (mt)");
  add("Chart9", "Recruitment (thousands of age-1 recruits)");
  add("Chart9", "Standardized Log-Scale Residuals for Recruitment");
  add("Chart10", "Catch Biomass (mt)");
  add("Chart10", "Residuals for Catch Biomass");
  add("Chart10", "Standardized Log-Scale Residuals for Catch Biomass");
  add("Chart11", "Annual Surplus Production (mt)");
  add("Chart12", "Estimated Average Annual Fishing Mortality");
  add("Chart12", "Standardized Log-Scale Residuals for Fishing Mortality");
  add("Chart25", "Ratio of Annual Fishing Mortality to Target F");
  add("Chart25", "Ratio of Annual Fishing Mortality to Limit F");
  add("Chart26", "Ratio of Annual Spawning Biomass to Target Biomass");
  add("Chart26", "Ratio of Annual Spawning Biomass to Limit Biomass");
  add("Chart13", "Fishery Selectivity for Period 1: 1990-1994");
  add("Chart13", "Fishery Selectivity for Period 2: 1995-1999");
  each("Chart13", "Fishery Selectivity for Year %1", years);
  each("Chart14", "Selectivity for Survey %1", {1, 2});
  add("Chart15", "F vs. SSB");
  add("Chart16", "Likelihood Components");
  add("Chart17", "Fishery Age Composition Sample Size");
  add("Chart19", "Recruitment Deviations");
  add("Chart20", "Fishing Mortality Deviations");
  each("Chart18", "Age Composition Sample Size for Survey %1", {1, 2});
  add("Chart23", "Numbers at Age (Thousands) in Last Year");
  add("Chart23", "Numbers at Age (Thousands) in Last Year Plus One");

  QStringList exported;
  for (const Figure& f : figures) exported << f.chart + " | " + f.title;
  EXPECT_EQ(exported, expected);
  ASSERT_EQ(expected.size(), 144);
  EXPECT_EQ(pageLines(pageFile()), expectedPage(controlFile(), images(imageFolder(), 144)));
  EXPECT_EQ(entries(imageFolder()).size(), 144);
}

TEST(PlotCollectionPageTest, PathsAreEscapedForThePage) {
  struct Row {
    const char* name;
    QString path, url, html;
  };
  const Row rows[] = {
      {"ordinary", "/home/cod/run_1/cod_plots/plot1.mtf", "/home/cod/run_1/cod_plots/plot1.mtf",
       "/home/cod/run_1/cod_plots/plot1.mtf"},
      {"hash, blank, percent", "/a #1/50% b", "/a%20%231/50%25%20b", "/a #1/50% b"},
      {"markup", "/x\"><script>&'?", "/x%22%3E%3Cscript%3E%26%27%3F", "/x&quot;&gt;&lt;script&gt;&amp;&#39;?"},
      {"beyond ASCII", QStringLiteral("/Gr\u00e5sej/\u9c48"), "/Gr%C3%A5sej/%E9%B1%88", "/Gr&#229;sej/&#40008;"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(urlPathText(r.path), r.url) << r.name;
    EXPECT_EQ(htmlText(r.path), r.html) << r.name;
  }
}

}  // namespace
}  // namespace resultcharts
