// The plot collection as a browser shows it: the example case's collection
// with every kind chosen, and one in a folder whose name holds "#" and a
// blank, each opened in headless Chromium (Debian's chromium package) inside
// a small harness page that reports each image's natural width and the
// figure captions. Without Chromium the test fails: CI installs it.
#include <QRegularExpression>
#include <QUrl>

#include "desktop/resultcharts/tests/chromium.h"
#include "desktop/resultcharts/tests/plot_collection_test.h"
#include "platform/files.h"

namespace resultcharts {
namespace {

// What the harness found in a page: the natural width of every image and
// the figure numbers of the captions, in page order.
struct Rendered {
  QList<int> widths;
  QList<int> captions;
  QString problem;  // why nothing could be read
};

// The harness loads the page in a frame; its load event waits for the
// frame and its images, then writes one line per image ("W" and its
// natural width) and per caption ("C" and its number) into the document
// that --dump-dom prints.
QString harness(const QString& page) {
  return QStringLiteral(R"(<html><body>
<iframe id="collection" src="%1" width="900" height="600"></iframe>
<script>
window.addEventListener("load", function () {
  var lines = [];
  var doc = document.getElementById("collection").contentDocument;
  if (!doc) { lines.push("NO FRAME"); } else {
    var images = doc.images;
    for (var i = 0; i < images.length; i++) lines.push("W " + images[i].naturalWidth);
    var found = doc.body.innerText.match(/Figure # \d+/g) || [];
    for (var k = 0; k < found.length; k++) lines.push("C " + found[k].substring(9));
  }
  var out = document.createElement("pre");
  out.id = "result";
  out.textContent = "\n" + lines.join("\n") + "\n";
  document.body.appendChild(out);
});
</script></body></html>
)")
      .arg(QUrl::fromLocalFile(page).toString(QUrl::FullyEncoded));
}

Rendered openInChromium(const QString& page, const QString& workFolder) {
  Rendered rendered;
  const QString harnessFile = workFolder + QStringLiteral("/harness.html");
  platform::writeFileBytes(harnessFile, harness(page).toUtf8());
  const testing::ChromiumRun run =
      testing::runChromium(harnessFile, {QStringLiteral("--allow-file-access-from-files"), QStringLiteral("--dump-dom")},
                           workFolder + QStringLiteral("/profile"));
  if (!run.problem.isEmpty()) {
    rendered.problem = run.problem;
    return rendered;
  }
  const QString dom = QString::fromUtf8(run.output);
  const QRegularExpression result(QStringLiteral("<pre id=\"result\">([^<]*)</pre>"));
  const QRegularExpressionMatch match = result.match(dom);
  if (!match.hasMatch()) {
    rendered.problem = QStringLiteral("no result in the page chromium printed: ") + dom.left(2000) +
                       QString::fromUtf8(run.errors).left(2000);
    return rendered;
  }
  for (const QString& line : match.captured(1).split(u'\n', Qt::SkipEmptyParts)) {
    if (line.startsWith(QLatin1String("W "))) rendered.widths << line.mid(2).toInt();
    if (line.startsWith(QLatin1String("C "))) rendered.captions << line.mid(2).toInt();
    if (line == QLatin1String("NO FRAME")) rendered.problem = QStringLiteral("the harness could not read the frame");
  }
  return rendered;
}

class PlotCollectionBrowserTest : public testing::PlotCollectionTest {
 protected:
  // Opens the page and checks that every one of its `figures` images has a
  // width and the captions count 1 to `figures` in order.
  void expectShown(const QString& page, int figureCount) {
    const Rendered shown = openInChromium(page, folder.path());
    ASSERT_TRUE(shown.problem.isEmpty()) << shown.problem.toStdString();
    ASSERT_EQ(shown.widths.size(), figureCount);
    for (int n = 0; n < figureCount; ++n) EXPECT_GT(shown.widths[n], 0) << "image of figure " << n + 1;
    QList<int> numbers;
    for (int n = 1; n <= figureCount; ++n) numbers << n;
    EXPECT_EQ(shown.captions, numbers);
  }
};

TEST_F(PlotCollectionBrowserTest, EveryFigureOfTheExampleShowsInChromium) {
  const QString caseFolder = path(QStringLiteral("example"));
  QDir().mkpath(caseFolder);
  start();
  ASSERT_TRUE(results::testing::ScanExampleCase(app, caseFolder));
  std::set<int> every;
  for (int box = 0; box < FrmPlotCollect::KindCount; ++box) every.insert(box);
  generate(every);
  ASSERT_GT(figures.size(), 100u);
  expectShown(caseFolder + QStringLiteral("/ns_cod_plots.html"), static_cast<int>(figures.size()));

  // The same case written beside a control file in a folder named with a
  // hash and a blank, which a raw path in the page would break.
  const QString odd = path(QStringLiteral("cod #2 run"));
  QDir().mkpath(odd);
  setControlFile(odd + QStringLiteral("/ns_cod.ctl"));
  figures.clear();
  generate({9, 14, 18, 25});
  ASSERT_EQ(figures.size(), 5u);
  expectShown(odd + QStringLiteral("/ns_cod_plots.html"), 5);
}

}  // namespace
}  // namespace resultcharts
