// A plugin that the start-up benchmark has the window system load into the
// desktop program (QT_QPA_GENERIC_PLUGINS=tervanestartupprobe): once every
// window the program shows at start has been drawn, it writes the time of
// the monotonic clock, in nanoseconds, to standard output and ends the
// process on the spot. Nothing of the program is changed for it.
#include <time.h>
#include <unistd.h>

#include <cstdio>

#include <QApplication>
#include <QEvent>
#include <QGenericPlugin>
#include <QSet>
#include <QTimer>
#include <QWidget>

namespace {

class StartupProbe : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType()) {
      drawn_.insert(static_cast<QWidget*>(watched)->window());
      // The look comes once the drawing under way, and its flush to the
      // window, are done.
      if (!looking_) {
        looking_ = true;
        QTimer::singleShot(0, this, &StartupProbe::endWhenAllDrawn);
      }
    }
    return false;
  }

 private:
  void endWhenAllDrawn() {
    looking_ = false;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->isVisible() && !drawn_.contains(window)) return;
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
    _exit(0);
  }

  QSet<QWidget*> drawn_;
  bool looking_ = false;
};

class StartupProbePlugin : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "startup_probe.json")

 public:
  QObject* create(const QString&, const QString&) override {
    auto* probe = new StartupProbe;
    QCoreApplication::instance()->installEventFilter(probe);
    return probe;
  }
};

}  // namespace

#include "startup_probe.moc"
