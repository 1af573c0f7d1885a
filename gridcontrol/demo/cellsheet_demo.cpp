// A window with one editable grid of typed columns (text, combo box, check
// box, button), as a host builds it from its design settings, with a combo
// editor open over a cell; writes a picture of it.
//
//   cellsheet_demo [output.png]
#include <cstdio>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "gridcontrol/cellsheet_factory.h"
#include "platform/flexgrid/flexgrid.h"
#include "platform/window_picture.h"

using namespace cellworks;

namespace {

void fillLandings(CellSheet& sheet) {
  sheet.setFormatString("^Year|<Species|<Gear|^Fit?|^Ages|>Landings (t)|>Discards (t)");
  const int widths[] = {700, 1400, 1500, 700, 900, 1300, 1300};
  for (int c = 0; c < 7; ++c) sheet.setColWidth(c, widths[c]);
  sheet.ColType(2, eCombobox);
  for (const char* gear : {"Demersal trawl", "Seine", "Gill net", "Longline"}) sheet.ComboBoxAddItem(2, gear);

  struct Landing {
    const char *species, *gear, *fit;
    double landed, discarded;
  };
  const Landing rows[] = {
      {"Cod", "Demersal trawl", "C", 41250.0, 3120.5}, {"Haddock", "Seine", "C", 38712.4, 9880.0},
      {"Whiting", "Demersal trawl", "U", 17640.8, 6211.3}, {"Saithe", "Demersal trawl", "C", 52977.0, 410.2},
      {"Plaice", "Seine", "U", 25104.6, 15390.7},         {"Hake", "Gill net", "C", 9830.1, 722.9},
      {"Ling", "Longline", "U", 6120.0, 95.4},           {"Monkfish", "Demersal trawl", "C", 12044.3, 1310.0},
  };
  sheet.setRows(static_cast<int>(std::size(rows)) + 1);
  for (int i = 0; i < static_cast<int>(std::size(rows)); ++i) {
    const int r = i + 1;
    sheet.setTextMatrix(r, 0, QString::number(2016 + i));
    sheet.setTextMatrix(r, 1, rows[i].species);
    sheet.setTextMatrix(r, 2, rows[i].gear);
    sheet.setTextMatrix(r, 3, rows[i].fit);
    sheet.setTextMatrix(r, 5, QString::number(rows[i].landed, 'f', 1));
    sheet.setTextMatrix(r, 6, QString::number(rows[i].discarded, 'f', 1));
  }
  // The types paint their cells once the letters are in.
  sheet.ColType(3, eCheckbox);
  sheet.ColType(4, eButton);
}

// A left click in the middle of a cell, as the user gives it.
void clickCell(platform::FlexGrid& grid, int row, int col) {
  QPoint first(-1, -1), last(-1, -1);
  for (int y = 0; y < grid.height(); ++y)
    for (int x = 0; x < grid.width(); x += 4)
      if (grid.rowAtPoint({x, y}) == row && grid.colAtPoint({x, y}) == col) {
        if (first.x() < 0) first = {x, y};
        last = {x, y};
      }
  const QPointF at = QPointF((first + last) / 2 - grid.viewport()->pos());
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, at, grid.viewport()->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(grid.viewport(), &event);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("cellsheet-demo.png");

  QWidget window;
  window.setWindowTitle(QStringLiteral("Landings by gear"));
  window.setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
  auto* layout = new QVBoxLayout(&window);
  auto* caption = new QLabel(QStringLiteral("Landings and discards by year, with the fleet's main gear"), &window);
  caption->setTextFormat(Qt::PlainText);
  layout->addWidget(caption);
  CellSheet* sheet = createCellSheet(PropertyBag{{"Cols", 7}, {"Rows", 9}}, &window);
  layout->addWidget(sheet, 1);
  fillLandings(*sheet);
  window.resize(560, 215);
  window.show();
  QApplication::processEvents();

  // The user clicks a gear cell: its combo editor opens over it.
  clickCell(*sheet->findChild<platform::FlexGrid*>(QStringLiteral("MSFlexGrid1")), 6, 2);
  QApplication::processEvents();

  QDir().mkpath(QFileInfo(out).absolutePath());
  if (!platform::saveWindowPicture(window, out)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
    return 1;
  }
  std::printf("%s\n", qPrintable(QFileInfo(out).absoluteFilePath()));
  return 0;
}
