#include "platform/window_registry.h"

#include <algorithm>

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
      if (area_) {
        entry.frame = area_->addSubWindow(widget);
        entry.frame->hide();
      }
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
    entry->frame->show();
    window.show();
    area_->setActiveSubWindow(entry->frame);
    return;
  }
  window.show();
  window.raise();
  window.activateWindow();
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
  std::vector<Entry*> others;
  for (auto& [type, entry] : windows_) {
    if (entry.form->kind() != Form::Kind::Main) others.push_back(&entry);
  }
  auto rank = [this](const Entry* e) {
    const qsizetype named = exitOrder_.indexOf(e->widget ? e->widget->objectName() : QString());
    return named >= 0 ? static_cast<long>(named) : static_cast<long>(exitOrder_.size()) + e->loadOrder;
  };
  std::sort(others.begin(), others.end(), [&](const Entry* a, const Entry* b) { return rank(a) < rank(b); });
  return others;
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
  if (event->type() == QEvent::Show && watched == area_) activated(area_->activeSubWindow());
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
