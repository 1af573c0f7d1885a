// Headless Chromium (Debian's chromium package) as the plot collection's
// browser check and its pictures run it: once per page, with a profile
// folder of its own, started with an argument list.
#pragma once

#include <unistd.h>

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace resultcharts::testing {

struct ChromiumRun {
  QString problem;    // why it did not run to its end; empty when it did
  QByteArray output;  // what it printed (--dump-dom: the page's document)
  QByteArray errors;
};

// Opens the local file `page` in headless Chromium with the `arguments`
// given (--dump-dom, --screenshot=...), waiting up to two minutes.
inline ChromiumRun runChromium(const QString& page, const QStringList& arguments, const QString& profile) {
  ChromiumRun run;
  const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
  if (chromium.isEmpty()) {
    run.problem = QStringLiteral("chromium is not installed (Debian package chromium; scripts/deps.sh installs it)");
    return run;
  }
  QStringList all = {QStringLiteral("--headless"), QStringLiteral("--disable-gpu"),
                     QStringLiteral("--user-data-dir=") + profile};
  if (geteuid() == 0) all << QStringLiteral("--no-sandbox");  // Chromium refuses root otherwise
  all << arguments << QUrl::fromLocalFile(page).toString(QUrl::FullyEncoded);
  QProcess browser;
  browser.start(chromium, all);
  if (!browser.waitForFinished(120000)) {
    browser.kill();
    browser.waitForFinished();
    run.problem = QStringLiteral("chromium did not finish");
  }
  run.output = browser.readAllStandardOutput();
  run.errors = browser.readAllStandardError();
  return run;
}

}  // namespace resultcharts::testing
