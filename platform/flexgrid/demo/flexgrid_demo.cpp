// Fills two grids the way the desktop program does and writes a picture of
// them: an input grid of fishery age compositions (header row and year
// column frozen, a centred flag column, a selected block, greyed cells) and
// a stacked result table scrolled to its second survey.
//
//   flexgrid_demo [output.png]
#include <cstdio>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "platform/flexgrid/flexgrid.h"

using namespace platform;

namespace {

QPixmap tickBox(bool ticked) {
  QPixmap box(13, 13);
  box.fill(Qt::white);
  QPainter p(&box);
  p.setPen(QColor(64, 64, 64));
  p.drawRect(0, 0, 12, 12);
  if (ticked) {
    p.setPen(QPen(QColor(0, 0, 0), 2));
    p.drawLine(3, 6, 5, 9);
    p.drawLine(5, 9, 10, 3);
  }
  return box;
}

// Fishery age composition: Year, Fit?, # Samples, Age 1..10, one row a year.
void fillAgeComposition(FlexGrid& g) {
  const int ages = 10;
  const int firstYear = 1985;
  const int years = 24;
  g.setRows(years + 1);
  g.setCols(ages + 3);
  g.setFormatString(" | ^ ");
  g.setWordWrap(true);
  g.setRowHeight(0, 500);
  g.setColWidth(0, 700);
  g.setColWidth(1, 900);
  g.setColWidth(2, 1000);
  g.setTextMatrix(0, 0, "Year");
  g.setTextMatrix(0, 1, "Fit? (y/n)");
  g.setTextMatrix(0, 2, "# Samples");
  for (int a = 1; a <= ages; ++a) {
    g.setColWidth(a + 2, 800);
    g.setTextMatrix(0, a + 2, QString("Age %1").arg(a));
  }
  for (int y = 0; y < years; ++y) {
    const int row = y + 1;
    g.setTextMatrix(row, 0, QString::number(firstYear + y));
    g.setTextMatrix(row, 1, y % 7 == 3 ? "n" : "y");
    g.setTextMatrix(row, 2, QString::number(80 + (y * 37) % 140));
    double left = 1.0;
    for (int a = 1; a <= ages; ++a) {
      const double p = a == ages ? left : left * (0.18 + 0.02 * ((a + y) % 5));
      left -= p;
      g.setTextMatrix(row, a + 2, QString::number(p, 'f', 4));
    }
  }
  // Years without samples: greyed the way the editor marks cells it does not use.
  for (int row : {4, 11}) {
    g.setRow(row);
    for (int c = 2; c < g.Cols(); ++c) {
      g.setCol(c);
      g.setText("");
      g.setCellBackColor(color::ButtonFace);
      g.setCellForeColor(color::ButtonFace);
    }
  }
  // A picture in a cell, centred.
  g.setRow(2);
  g.setCol(1);
  g.setCellPicture(tickBox(true));
  g.setCellPictureAlignment(flex::AlignCenterCenter);
  g.setCellForeColor(color::White);
  g.setRow(3);
  g.setCellPicture(tickBox(false));
  g.setCellPictureAlignment(flex::AlignCenterCenter);
  g.setCellForeColor(color::White);
  // A block selected by the user: ages 2-4 of three years.
  g.setRow(6);
  g.setCol(4);
  g.setRowSel(8);
  g.setColSel(6);
  g.setBackColorSel(rgb(255, 255, 192));
  g.setForeColorSel(color::Black);
}

// Survey proportions at age, four blocks of years per survey, scrolled to
// the predicted block of survey 2 and to the older ages.
void fillResultTable(FlexGrid& g) {
  const int ages = 12;
  const int years = 12;
  const int surveys = 2;
  const char* blocks[] = {"Observed", "Predicted", "Residuals", "Std. Resid."};
  g.setRows(surveys * 4 * years + 1);
  g.setCols(ages + 3);
  g.setFixedCols(3);
  g.setForeColor(rgb(0, 0, 255));
  g.setBackColorSel(rgb(255, 255, 192));
  g.setForeColorSel(color::ButtonText);
  g.setRowHeight(0, 400);
  g.setTextMatrix(0, 0, "Survey");
  g.setColWidth(1, 1100);
  g.setTextMatrix(0, 1, "Data Type");
  g.setColWidth(2, 600);
  g.setTextMatrix(0, 2, "Year");
  for (int a = 1; a <= ages; ++a) {
    g.setColWidth(a + 2, 1000);
    g.setTextMatrix(0, a + 2, QString("Age %1").arg(a));
  }
  int row = 0;
  for (int s = 1; s <= surveys; ++s) {
    for (int t = 0; t < 4; ++t) {
      for (int y = 0; y < years; ++y) {
        ++row;
        g.setTextMatrix(row, 0, QString("Survey %1").arg(s));
        g.setTextMatrix(row, 1, blocks[t]);
        g.setTextMatrix(row, 2, QString::number(1998 + y));
        for (int a = 1; a <= ages; ++a) {
          const double v = t >= 2 ? ((a * 7 + y * 3 + s) % 11 - 5) / 4.0 : 0.02 + ((a * 5 + y + s) % 9) / 60.0;
          g.setTextMatrix(row, a + 2, (t == 0 && y == 5) ? "N/A" : QString::number(v, 'f', 4));
        }
      }
    }
  }
  g.setTopRow(4 * years + years + 1);  // survey 2, predicted block
  g.setLeftCol(7);
}

QWidget* titled(const QString& title, FlexGrid* grid) {
  auto* box = new QWidget;
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(6, 6, 6, 6);
  auto* label = new QLabel(title);
  label->setTextFormat(Qt::PlainText);
  layout->addWidget(label);
  layout->addWidget(grid);
  return box;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("flexgrid-demo.png");

  QWidget window;
  window.setFont(QFont("DejaVu Sans", 8));
  auto* layout = new QHBoxLayout(&window);
  auto* input = new FlexGrid;
  auto* result = new FlexGrid;
  layout->addWidget(titled("Fishery Age Composition (input grid)", input), 5);
  layout->addWidget(titled("Survey Proportion at Age (result table, scrolled)", result), 4);
  window.resize(1180, 420);
  window.show();
  QApplication::processEvents();
  input->setFont(QFont("DejaVu Sans", 8));
  result->setFont(QFont("DejaVu Sans", 8));
  fillAgeComposition(*input);
  fillResultTable(*result);
  QApplication::processEvents();

  QDir().mkpath(QFileInfo(out).absolutePath());
  if (!window.grab().save(out, "PNG")) {
    std::fprintf(stderr, "flexgrid_demo: cannot write %s\n", qPrintable(out));
    return 1;
  }
  std::printf("%s\n", qPrintable(QFileInfo(out).absoluteFilePath()));
  return 0;
}
