// libFuzzer target: arbitrary bytes on the clipboard, as another program
// puts them there, pasted into an editable grid (decoded as the program
// decodes outside text: UTF-8, else Latin-1). The window and its sheet of
// typed columns are built offscreen once; each input starts from the same
// cells and current cell, the first byte choosing the anchor of the paste.
// Anything the paste raises or crashes on is a finding.
#include <QApplication>
#include <QByteArray>
#include <QClipboard>
#include <QWidget>

#include <cstddef>
#include <cstdint>

#include "gridcontrol/cellsheet.h"
#include "gridcontrol/cellsheet_factory.h"
#include "gridcontrol/property_bag.h"
#include "platform/files.h"
#include "platform/handler_guard.h"
#include "platform/testing/scripted_services.h"

namespace {

constexpr int kRows = 8;
constexpr int kCols = 6;

struct Window {
  platform::ScriptedServices services;
  QWidget window;
  cellworks::CellSheet* sheet = nullptr;

  Window() {
    sheet = cellworks::createCellSheet(cellworks::PropertyBag{{"Rows", kRows}, {"Cols", kCols}}, &window);
    sheet->ColType(2, cellworks::eCombobox);
    sheet->ColType(3, cellworks::eCheckbox);
    window.resize(640, 480);
    window.show();
  }

  void reset(int anchor) {
    sheet->Clear();
    sheet->setRow(1 + anchor % (kRows - 1));
    sheet->setCol(1 + (anchor / kRows) % (kCols - 1));
  }
};

// The application and the window, made in this order and gone in the
// reverse one when the process ends.
struct Harness {
  int argc;
  platform::Application app;
  Window window;
  Harness(int count, char** argv) : argc(count), app(argc, argv) {}
};

Harness* harness = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static Harness made(*argc, *argv);
  harness = &made;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  harness->window.reset(data[0]);
  const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  QGuiApplication::clipboard()->setText(platform::decodeText(bytes));
  harness->window.sheet->PasteCells();
  return 0;
}
