#include "platform/window_registry.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include "platform/handler_guard.h"
#include "platform/runtime_error.h"
#include "platform/services.h"

namespace platform {

namespace {
constexpr int ObjectWasUnloaded = 364;
}

WindowRegistry::WindowRegistry(Services& services, QObject* parent) : QObject(parent), services_(services) {}

WindowRegistry::~WindowRegistry() {
  if (area_) {
    area_->disconnect(this);
    area_->removeEventFilter(this);
    area_ = nullptr;
  }
  std::vector<QPointer<QWidget>> doomed = closed_;
  std::vector<std::pair<int, Entry*>> loaded;
  for (auto& [type, entry] : windows_) loaded.emplace_back(entry.form && entry.form->kind() == Form::Kind::Main, &entry);
  std::stable_sort(loaded.begin(), loaded.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [isMain, entry] : loaded) {
    if (entry->widget) entry->widget->removeEventFilter(this);
    doomed.push_back(entry->frame ? QPointer<QWidget>(entry->frame.data()) : entry->widget);
  }
  windows_.clear();
  for (auto& w : doomed) delete w.data();
}

void WindowRegistry::setMdiArea(QMdiArea* area) {
  if (area_) {
    area_->disconnect(this);
    area_->removeEventFilter(this);
  }
  area_ = area;
  if (area_) {
    connect(area_, &QMdiArea::subWindowActivated, this, &WindowRegistry::activated);
    area_->installEventFilter(this);  // its Show: the main window appears
  }
}

QMdiArea* WindowRegistry::mdiArea() const { return area_; }

WindowRegistry::Entry& WindowRegistry::load(std::type_index type, const std::function<Created()>& create) {
  const Created created = create();
  QWidget* widget = created.widget;
  Entry& entry = windows_[type];
  entry.widget = widget;
  entry.form = created.form;
  entry.loadOrder = ++loads_;
  entry.loading = true;
  widget->installEventFilter(this);
  switch (created.form->kind()) {
    case Form::Kind::MdiChild:
      if (area_) entry.frame = frameAtDesignSize(*widget);
      break;
    case Form::Kind::Dialog:
      if (area_ && !widget->parentWidget()) widget->setParent(area_->window(), widget->windowFlags() | Qt::Dialog);
      break;
    case Form::Kind::Main:
      break;
  }

  guarded([&] { created.form->Form_Load(); });

  auto it = windows_.find(type);
  if (it == windows_.end() || it->second.widget != widget) raiseError(ObjectWasUnloaded, QStringLiteral("Object was unloaded"));
  it->second.loading = false;
  if (created.form->kind() == Form::Kind::MdiChild) showWindow(*widget);
  return it->second;
}

QMdiSubWindow* WindowRegistry::frameAtDesignSize(QWidget& window) {
  // The size the window gave itself when it was built, or what its layout
  // asks for.
  const QSize design = window.testAttribute(Qt::WA_Resized) ? window.size() : window.sizeHint();
  // The frame is sized before the area takes it: the area places a window
  // by the size it has then, and a maximised window restores to it.
  auto* frame = new QMdiSubWindow(area_);
  frame->setAttribute(Qt::WA_DeleteOnClose);
  frame->setWidget(&window);
  if (design.isValid()) frame->resize(frameSize(design));
  area_->addSubWindow(frame);
  frame->hide();
  return frame;
}

QMargins WindowRegistry::frameMargins() const {
  if (!area_) return {};
  // The frame's edges and title bar, as the area's style draws them in the
  // area's font: measured on a frame of the area's own, again only when
  // the style or the font changed (a frame costs as much as a small window).
  const QStyle* style = area_->style();
  const QFont font = area_->font();
  if (!measuredFrame_ || measuredFrame_->style != style || measuredFrame_->font != font) {
    const QMdiSubWindow probe(area_);
    measuredFrame_ = MeasuredFrame{style, font, probe.contentsMargins()};
  }
  return measuredFrame_->margins;
}

QSize WindowRegistry::frameSize(const QSize& client) const { return client.grownBy(frameMargins()); }

int WindowRegistry::cascadeStep() const { return std::max(1, frameMargins().top()); }

WindowRegistry::Entry* WindowRegistry::entryOf(const QWidget* window) {
  for (auto& [type, entry] : windows_) {
    if (window && entry.widget == window) return &entry;
  }
  return nullptr;
}

std::vector<QWidget*> WindowRegistry::windows() const {
  std::vector<const Entry*> entries;
  for (const auto& [type, entry] : windows_) entries.push_back(&entry);
  std::sort(entries.begin(), entries.end(), [](const Entry* a, const Entry* b) { return a->loadOrder < b->loadOrder; });
  std::vector<QWidget*> result;
  for (const Entry* e : entries) result.push_back(e->widget.data());
  return result;
}

void WindowRegistry::showWindow(QWidget& window) {
  Entry* entry = entryOf(&window);
  if (entry && entry->frame) {
    if (!entry->placed) {
      entry->placed = true;
      // Before the main window shows, the area has no size yet: the window
      // is placed when it shows.
      if (area_->isVisible()) {
        place(*entry->frame);
      } else {
        unplaced_.push_back(entry->frame);
      }
    }
    if (entry->frame->isMinimized()) entry->frame->showNormal();
    entry->frame->show();
    window.show();
    area_->setActiveSubWindow(entry->frame);
    return;
  }
  window.show();
  window.raise();
  window.activateWindow();
}

void WindowRegistry::place(QMdiSubWindow& frame) {
  const int step = cascadeStep();
  const QSize view = area_->viewport()->size();
  std::vector<QRect> shown;
  for (QMdiSubWindow* other : area_->subWindowList()) {
    const bool waiting = std::find(unplaced_.begin(), unplaced_.end(), other) != unplaced_.end();
    if (other != &frame && !waiting && other->isVisibleTo(area_) && !other->isMinimized()) {
      shown.push_back(other->geometry());
    }
  }
  // A step of the cascade, moved back up and left as far as needed to lie
  // in the view, where the window fits there.
  const auto inView = [&](int k) {
    return QPoint(std::max(0, std::min(k * step, view.width() - frame.width())),
                  std::max(0, std::min(k * step, view.height() - frame.height())));
  };
  // The window leaves every shown window's title bar in sight: it starts
  // below it or right of its first title bar's height, or lies clear of it.
  const auto leavesTitlesInSight = [&](QPoint p) {
    const QRect placed(p, frame.size());
    return std::all_of(shown.begin(), shown.end(), [&](const QRect& other) {
      return p.y() >= other.y() + step || p.x() >= other.x() + step || placed.right() < other.x() ||
             placed.bottom() < other.y();
    });
  };
  // At least it lies neither exactly nor nearly on another window.
  const auto offOtherCorners = [&](QPoint p) {
    return std::none_of(shown.begin(), shown.end(), [&](const QRect& other) {
      return std::abs(other.x() - p.x()) < step && std::abs(other.y() - p.y()) < step;
    });
  };
  // The steps as far as the shown windows reach, and one more.
  int last = static_cast<int>(shown.size());
  for (const QRect& other : shown) last = std::max(last, std::max(other.x(), other.y()) / step + 1);
  const auto firstStep = [&](const auto& suits) -> std::optional<QPoint> {
    for (int k = 0; k <= last; ++k) {
      if (suits(inView(k))) return inView(k);
    }
    return std::nullopt;
  };
  frame.move(firstStep(leavesTitlesInSight).value_or(firstStep(offOtherCorners).value_or(inView(last + 1))));
}

bool WindowRegistry::askToClose(Entry& entry, CloseReason reason) {
  bool agreed = false;
  guarded([&] { agreed = entry.form->Form_QueryUnload(reason); });
  return agreed;
}

void WindowRegistry::close(Entry& entry) {
  QPointer<QWidget> widget = entry.widget;
  Form* form = entry.form;
  entry.closing = true;
  guarded([&] { form->Form_Unload(); });

  // The window's unload may have closed it, or others, already.
  Entry* current = entryOf(widget);
  if (!current) return;
  QPointer<QWidget> frame = current->frame ? static_cast<QWidget*>(current->frame.data()) : nullptr;
  for (auto it = windows_.begin(); it != windows_.end(); ++it) {
    if (&it->second == current) {
      windows_.erase(it);
      break;
    }
  }
  if (active_ == widget) active_ = nullptr;
  const bool wasClosing = closing_;
  closing_ = true;
  if (frame) {
    frame->hide();
    frame->deleteLater();
    closed_.push_back(frame);
  } else if (widget) {
    widget->close();  // the last window closing ends the program's event loop
    widget->hide();
    widget->deleteLater();  // it may be running one of its own handlers now
    closed_.push_back(widget);
  }
  closing_ = wasClosing;
  std::erase_if(closed_, [](const QPointer<QWidget>& w) { return w.isNull(); });
  emit unloaded(widget);
}

bool WindowRegistry::unload(QWidget& window, CloseReason reason) {
  Entry* entry = entryOf(&window);
  if (!entry || entry->closing) return true;
  if (entry->form->kind() == Form::Kind::Main) return exitProgram(reason);
  if (!askToClose(*entry, reason)) return false;
  if ((entry = entryOf(&window))) close(*entry);
  return true;
}

std::vector<WindowRegistry::Entry*> WindowRegistry::exitSequence() {
  std::vector<std::pair<long, Entry*>> others;
  const long classes = static_cast<long>(exitClasses_.size());
  for (auto& [type, entry] : windows_) {
    if (entry.form->kind() == Form::Kind::Main) continue;
    const auto byClass = std::find(exitClasses_.begin(), exitClasses_.end(), type);
    const long rank = byClass != exitClasses_.end() ? static_cast<long>(byClass - exitClasses_.begin())
                                                    : classes + entry.loadOrder;
    others.emplace_back(rank, &entry);
  }
  std::sort(others.begin(), others.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Entry*> sequence;
  for (const auto& [rank, entry] : others) sequence.push_back(entry);
  return sequence;
}

bool WindowRegistry::exitProgram(CloseReason reason) {
  if (closing_) return false;
  Entry* mainEntry = nullptr;
  for (auto& [type, entry] : windows_) {
    if (entry.form->kind() == Form::Kind::Main) mainEntry = &entry;
  }
  QPointer<QWidget> mainWindow = mainEntry ? mainEntry->widget : nullptr;
  if (mainEntry && !askToClose(*mainEntry, reason)) return false;

  std::vector<QPointer<QWidget>> sequence;
  for (Entry* e : exitSequence()) sequence.push_back(e->widget);
  for (const auto& w : sequence) {
    Entry* e = entryOf(w);
    if (e && !askToClose(*e, CloseReason::ProgramExit)) return false;
  }
  for (const auto& w : sequence) {
    if (Entry* e = entryOf(w)) close(*e);
  }
  if (Entry* e = entryOf(mainWindow)) close(*e);
  return true;
}

bool WindowRegistry::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && watched == area_) {
    // The windows shown before the area: placed now that it has its size,
    // in the order they showed.
    while (!unplaced_.empty()) {
      const QPointer<QMdiSubWindow> frame = unplaced_.front();
      unplaced_.erase(unplaced_.begin());
      if (frame) place(*frame);
    }
    activated(area_->activeSubWindow());
  }
  if (event->type() != QEvent::Close || closing_) return QObject::eventFilter(watched, event);
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!entryOf(widget)) return QObject::eventFilter(watched, event);
  // The registry closes the window itself, after asking it.
  event->setAccepted(unload(*widget, CloseReason::User));
  return true;
}

void WindowRegistry::activated(QMdiSubWindow* frame) {
  // No window activates before the main window is on screen; losing the
  // focus to another program changes nothing either.
  if (!frame || !area_ || !area_->isVisible()) return;
  QWidget* widget = frame->widget();
  Entry* entry = entryOf(widget);
  if (!entry || entry->loading || widget == active_) return;
  active_ = widget;
  guarded([&] { entry->form->Form_Activate(); });
}

}  // namespace platform
