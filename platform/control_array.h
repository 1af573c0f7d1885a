#pragma once

#include <functional>
#include <map>
#include <type_traits>
#include <vector>

#include <QPointer>

#include "platform/handler_guard.h"
#include "platform/runtime_error.h"

namespace platform {

// A control array: controls of one kind under one name, addressed by their
// own indices, which may have gaps (`CellSheet(0..16)` without 2). Elements
// placed with the window are design-time elements; further ones are loaded
// and unloaded at run time through the array's factory (Load, Unload: the
// original's statements on control arrays, like Count, LBound and UBound
// under its names). Events connected
// with onEach reach every element, those loaded later included, and carry
// the element's index.
//
// An array whose elements have names gives their enumeration as `Index`
// (`ControlArray<CellSheet, InputGrid>`, its values the indices): an
// element is then reached by its name as well as by its number, and a name
// of another array's enumeration does not compile.
template <class Control, class Index = int>
class ControlArray {
 public:
  using Factory = std::function<Control*(int index)>;

  // A design-time element.
  void add(int index, Control* control) {
    if (elements_.count(index)) raiseError(err::ObjectAlreadyLoaded);
    elements_[index] = {control, true};
    connectAll(index, control);
  }

  // Builds the elements that Load() adds at run time.
  void setFactory(Factory factory) { factory_ = std::move(factory); }

  // The element of `index`; "Control array element doesn't exist" when there is none.
  Control& operator()(int index) const {
    Control* control = find(index);
    if (!control) raiseError(err::ControlArrayElementMissing);
    return *control;
  }
  Control& operator()(Index index) const
    requires(!std::is_same_v<Index, int>)
  {
    return (*this)(static_cast<int>(index));
  }
  Control* find(int index) const {
    auto it = elements_.find(index);
    return it == elements_.end() ? nullptr : it->second.control.data();
  }
  bool exists(int index) const { return find(index) != nullptr; }
  int Count() const { return static_cast<int>(elements_.size()); }
  // The lowest and highest index; "Control array element doesn't exist" when empty.
  int LBound() const {
    if (elements_.empty()) raiseError(err::ControlArrayElementMissing);
    return elements_.begin()->first;
  }
  int UBound() const {
    if (elements_.empty()) raiseError(err::ControlArrayElementMissing);
    return elements_.rbegin()->first;
  }
  std::vector<int> indexes() const {
    std::vector<int> result;
    for (const auto& [index, element] : elements_) result.push_back(index);
    return result;
  }

  // A new run-time element ("Object already loaded" when the index is taken).
  Control& Load(int index) {
    if (elements_.count(index)) raiseError(err::ObjectAlreadyLoaded);
    if (!factory_) raiseError(err::ControlArrayElementMissing);
    Control* control = factory_(index);
    elements_[index] = {control, false};
    connectAll(index, control);
    return *control;
  }

  // Removes a run-time element; design-time elements stay ("Can't unload
  // controls created at design time").
  void Unload(int index) {
    auto it = elements_.find(index);
    if (it == elements_.end()) raiseError(err::ControlArrayElementMissing);
    if (it->second.designTime) raiseError(err::CannotUnloadDesignControl);
    Control* control = it->second.control.data();
    elements_.erase(it);
    if (control) {
      control->hide();
      control->deleteLater();  // it may be running one of its own events now
    }
  }

  // Connects an event of every element to handler(index, event arguments...),
  // run under the handler guard.
  template <class Signal, class Fn>
  void onEach(Signal signal, const QObject* context, Fn handler) {
    connectors_.push_back([signal, context, handler](int index, Control* control) {
      connectGuarded(control, signal, context, [index, handler](auto&&... args) mutable {
        detail::invokeIndexedHandler(handler, index, args...);
      });
    });
    for (const auto& [index, element] : elements_) {
      if (element.control) connectors_.back()(index, element.control.data());
    }
  }

 private:
  struct Element {
    QPointer<Control> control;
    bool designTime = true;
  };

  void connectAll(int index, Control* control) {
    for (auto& connect : connectors_) connect(index, control);
  }

  std::map<int, Element> elements_;
  Factory factory_;
  std::vector<std::function<void(int, Control*)>> connectors_;
};

}  // namespace platform
