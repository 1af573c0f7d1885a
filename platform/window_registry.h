#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

#include <QFont>
#include <QObject>
#include <QMargins>
#include <QPointer>
#include <QSize>
#include <QStringList>

class QMdiArea;
class QMdiSubWindow;
class QStyle;
class QWidget;

namespace platform {

class Services;
class WindowRegistry;

// Why a window is asked to close: the user closed it, code unloads it, or the
// program is ending because its main window closes.
enum class CloseReason { User, Code, ProgramExit };

// The events of a window of the program. A window class derives from a Qt
// widget and from Form; the registry creates it, runs its events and closes
// it. Every event runs under the handler guard.
class Form {
 public:
  // MdiChild: a document window inside the main window, shown when loaded.
  // Dialog: a window of its own, shown modally or beside the others.
  // Main: the main window; closing it ends the program.
  enum class Kind { MdiChild, Dialog, Main };

  explicit Form(Kind kind) : kind_(kind) {}
  virtual ~Form() = default;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  Kind kind() const { return kind_; }

  virtual void Form_Load() {}
  virtual void Form_Activate() {}
  // Return false to refuse the close.
  virtual bool Form_QueryUnload(CloseReason /*reason*/) { return true; }
  virtual void Form_Unload() {}

 private:
  Kind kind_;
};

// The program's windows, one of each class. A window is created and loaded
// on first use, and again after it was closed; while it loads, asking for it
// hands out the window being loaded. Closing asks the window first
// (Form_QueryUnload), which may refuse. Closing the main window asks every
// other window in the exit order with the reason ProgramExit; one refusal
// stops the exit. Form_Activate runs once per real change of the active
// document window, from the moment the main window is on screen. A document
// window's frame holds it at its design size (the size the window gives
// itself when it is built), whatever the area's size, and places it where
// it first shows in a cascade that leaves every title bar in sight.
class WindowRegistry : public QObject {
  Q_OBJECT
 public:
  explicit WindowRegistry(Services& services, QObject* parent = nullptr);
  ~WindowRegistry() override;

  Services& services() const { return services_; }

  // The main window's document area, where MdiChild windows open.
  void setMdiArea(QMdiArea* area);
  QMdiArea* mdiArea() const;

  // The size of a document window's frame in the area around a client area
  // of `client` pixels (the client size itself without an area).
  QSize frameSize(const QSize& client) const;
  // How far each window of the cascade in which document windows first
  // show lies below and right of the one before: one title bar.
  int cascadeStep() const;

  // How a window class is built; without one, W(WindowRegistry&) or W().
  template <class W>
  void define(std::function<W*()> factory) {
    factories_[typeid(W)] = [factory = std::move(factory)]() -> Created {
      W* w = factory();
      return {w, w};
    };
  }

  // The window, created and loaded when it is not loaded.
  template <class W>
  W& get() {
    if (W* w = find<W>()) return *w;
    return static_cast<W&>(*load(typeid(W), [this]() -> Created { return create<W>(); }).widget);
  }
  template <class W>
  W* find() const {
    auto it = windows_.find(typeid(W));
    return it == windows_.end() ? nullptr : dynamic_cast<W*>(it->second.widget.data());
  }
  template <class W>
  bool isLoaded() const {
    return find<W>() != nullptr;
  }

  // Loads the window when needed and shows it; a document window also
  // becomes the active one.
  template <class W>
  W& show() {
    W& w = get<W>();
    showWindow(w);
    return w;
  }

  // Closes a window with its reason; true when it is closed (or was not
  // loaded), false when it refused. A window whose unload is running is
  // being closed already: closing it again does nothing, so two windows
  // that close each other in their unloads close once each.
  template <class W>
  bool unload(CloseReason reason = CloseReason::Code) {
    W* w = find<W>();
    return !w || unload(*w, reason);
  }
  bool unload(QWidget& window, CloseReason reason = CloseReason::Code);

  // The windows the program's exit asks first, in order, by their classes
  // (setExitOrder<FrmInput, FrmPin>()); windows not named are asked after
  // them, in the order they were loaded.
  template <class... W>
  void setExitOrder() {
    exitClasses_ = {std::type_index(typeid(W))...};
  }

  // Closes every window, the main window last, after asking each; false
  // when one refused.
  bool exitProgram(CloseReason reason = CloseReason::Code);

  // The loaded windows, in the order they were loaded.
  std::vector<QWidget*> windows() const;

  // Shows a loaded window: a document window is restored when minimised
  // and becomes the active one, on top of the others. A window is shown
  // modally through the services object instead:
  // `registry.services().showModal(registry.get<FrmAbout>())`.
  void showWindow(QWidget& window);

 signals:
  // A window was closed (its Form_Unload has run).
  void unloaded(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Created {
    QWidget* widget = nullptr;
    Form* form = nullptr;
  };
  struct Entry {
    QPointer<QWidget> widget;
    Form* form = nullptr;
    QPointer<QMdiSubWindow> frame;
    int loadOrder = 0;
    bool loading = false;
    bool closing = false;  // its Form_Unload is running
    bool placed = false;   // its frame has found its place in the area
  };

  template <class W>
  Created create() {
    auto it = factories_.find(typeid(W));
    if (it != factories_.end()) return it->second();
    W* w = nullptr;
    if constexpr (std::is_constructible_v<W, WindowRegistry&>) {
      w = new W(*this);
    } else {
      w = new W();
    }
    return {w, w};
  }

  Entry& load(std::type_index type, const std::function<Created()>& create);
  // A document window's frame in the area, its client area at the window's
  // design size.
  QMdiSubWindow* frameAtDesignSize(QWidget& window);
  QMargins frameMargins() const;  // a document window's frame and title bar
  // Where a document window first shows: the first step of a cascade down
  // from the area's top-left corner, moved up and left into the area's view
  // where it fits there, that leaves every shown window's title bar in
  // sight; failing that, the first that lies on no other's corner.
  void place(QMdiSubWindow& frame);
  Entry* entryOf(const QWidget* window);
  bool askToClose(Entry& entry, CloseReason reason);
  void close(Entry& entry);
  std::vector<Entry*> exitSequence();
  void activated(QMdiSubWindow* frame);

  Services& services_;
  QPointer<QMdiArea> area_;
  std::map<std::type_index, std::function<Created()>> factories_;
  std::map<std::type_index, Entry> windows_;
  std::vector<std::type_index> exitClasses_;
  int loads_ = 0;
  QPointer<QWidget> active_;
  bool closing_ = false;
  std::vector<QPointer<QWidget>> closed_;
  std::vector<QPointer<QMdiSubWindow>> unplaced_;  // shown before the area showed
  // The frame margins measured last, and the style and font of the area
  // they were measured in.
  struct MeasuredFrame {
    const QStyle* style = nullptr;
    QFont font;
    QMargins margins;
  };
  mutable std::optional<MeasuredFrame> measuredFrame_;
};

}  // namespace platform
