#pragma once

#include <functional>
#include <ostream>
#include <string>

#include <QMdiArea>
#include <QMdiSubWindow>

#include "desktop/inputeditor/tests/valid_case.h"
#include "desktop/inputeditor/validation.h"

namespace inputeditor::testing {

// A change to the valid case and the one fault a check then reports.
struct FieldFault {
  enum class Window { Input, Parameters };
  const char* name;
  std::function<void(ValidCaseTest&)> change;
  const char* message;  // exactly as shown, lines joined with CR LF
  int tab;
  Window window = Window::Input;
};

// A change to the valid case that the checks let pass without a word.
struct StillValid {
  const char* name;
  std::function<void(ValidCaseTest&)> change;
};

inline void PrintTo(const FieldFault& fault, std::ostream* out) { *out << fault.name; }
inline void PrintTo(const StillValid& change, std::ostream* out) { *out << change.name; }

// A table row's name as a test's name: letters and digits, "_" between words.
template <class Row>
std::string rowName(const ::testing::TestParamInfo<Row>& info) {
  std::string name;
  for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

// The valid case, changed by the row; the check runs with the other window
// in front and the fault's window on another tab, so that bringing the
// fault to the front shows.
class FieldCheckTest : public ValidCaseTest {
 protected:
  using Check = void (*)(shell::App&);

  QWidget* activeWindow() const {
    const QMdiSubWindow* active = app.mdiArea() ? app.mdiArea()->activeSubWindow() : nullptr;
    return active ? active->widget() : nullptr;
  }

  void expectFault(Check check, const FieldFault& fault) {
    const bool onInput = fault.window == FieldFault::Window::Input;
    QWidget& window = onInput ? static_cast<QWidget&>(in()) : static_cast<QWidget&>(pn());
    platform::TabControl& tabs = onInput ? *in().SSTab1 : *pn().SSTab1;
    app.showWindow(onInput ? static_cast<QWidget&>(pn()) : static_cast<QWidget&>(in()));
    tabs.setTab(fault.tab == 0 ? 1 : 0);
    app.state.InputValid = true;
    const QString message = QString::fromLatin1(fault.message);
    services.answerNext(message, platform::answer::OK);

    check(app);

    EXPECT_FALSE(app.state.InputValid);
    ASSERT_EQ(services.boxes().size(), 1) << services.boxTexts().join(u'|').toStdString();
    const auto& box = services.boxes().front();
    EXPECT_EQ(box.text, message);
    EXPECT_EQ(box.title, "Tervane");
    EXPECT_EQ(box.icon(), platform::mb::Exclamation);
    EXPECT_EQ(box.buttons(), platform::mb::OKOnly);
    EXPECT_EQ(activeWindow(), &window) << "the window holding the field is not in front";
    EXPECT_EQ(tabs.Tab(), fault.tab);
  }

  void expectValid(Check check) {
    app.state.InputValid = false;
    check(app);
    EXPECT_TRUE(app.state.InputValid);
    EXPECT_EQ(services.boxTexts(), QStringList());
  }
};

}  // namespace inputeditor::testing
