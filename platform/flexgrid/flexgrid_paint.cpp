// FlexGrid's painting: four areas (corner, header row band, header column
// band, body), each clipped, each cell drawn from the shared geometry.
#include <cmath>

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

#include "platform/flexgrid/flexgrid.h"
#include "platform/numbers.h"

namespace platform {

namespace {

constexpr int TextMarginX = 2;  // pixels between a cell's edge and its text
constexpr int TextMarginY = 1;

Qt::Alignment qtAlignment(int code, const QString& text) {
  if (code == flex::AlignGeneral) return (isNumber(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
  Qt::Alignment horizontal = Qt::AlignLeft;
  if (code >= flex::AlignCenterTop && code <= flex::AlignCenterBottom) horizontal = Qt::AlignHCenter;
  if (code >= flex::AlignRightTop && code <= flex::AlignRightBottom) horizontal = Qt::AlignRight;
  static constexpr Qt::AlignmentFlag vertical[3] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
  return horizontal | vertical[code % 3];
}

// Cell texts may carry CR LF line ends; the painter breaks lines at LF.
QString displayText(const QString& text) {
  if (!text.contains(QLatin1Char('\r'))) return text;
  QString t = text;
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t;
}

// How a cell's text is drawn in its text area: the lines shown and the
// alignment flags. Lines break between words only: a text of one word (a
// long number) is never split. A line that does not wrap and is wider than
// its cell shows from its start, at the cell's left edge whatever the
// alignment, cut at the right with an ellipsis: a number keeps its sign and
// leading digits, and the ellipsis says that more follows, so the cell never
// shows a text that reads as another value (the right-hand end of
// "-0.000479334" alone would read as a positive number).
struct CellText {
  QString shown;
  int flags = 0;
  bool cut = false;     // a line was cut short
  bool taller = false;  // more lines than the cell's height holds
};

// Whether `lines` lines of text are taller than `height` pixels.
bool tallerThan(int lines, int height, const QFontMetrics& metrics) {
  return lines * metrics.lineSpacing() - metrics.leading() > height;
}

CellText layOutText(const QString& text, int alignment, bool wordWrap, const QFontMetrics& metrics,
                    const QRect& area) {
  CellText t{displayText(text), static_cast<int>(qtAlignment(alignment, text))};
  if (wordWrap && text.contains(u' ')) {
    t.flags |= Qt::TextWordWrap;
    // Wrapped text taller than its cell starts at the top, so that its
    // first line shows whole.
    const QRect bounds = metrics.boundingRect(area, t.flags, t.shown);
    if (bounds.height() > area.height()) t.flags = (t.flags & ~static_cast<int>(Qt::AlignVertical_Mask)) | Qt::AlignTop;
    t.taller = tallerThan(bounds.height() / metrics.lineSpacing(), area.height(), metrics);
    t.cut = bounds.width() > area.width();  // a word wider than the cell
    return t;
  }
  QStringList lines = t.shown.split(QLatin1Char('\n'));
  for (QString& line : lines) {
    if (metrics.horizontalAdvance(line) <= area.width()) continue;
    line = metrics.elidedText(line, Qt::ElideRight, area.width());
    t.cut = true;
  }
  t.taller = tallerThan(static_cast<int>(lines.size()), area.height(), metrics);
  if (t.cut) {
    t.shown = lines.join(QLatin1Char('\n'));
    t.flags = (t.flags & ~static_cast<int>(Qt::AlignHorizontal_Mask)) | Qt::AlignLeft;
  }
  return t;
}

QRect textArea(const QRect& inner) { return inner.adjusted(TextMarginX, TextMarginY, -TextMarginX, -TextMarginY); }

void drawPicture(QPainter& p, const QRect& cell, const QPixmap& picture, int code) {
  if (code == flex::PictureStretch) {
    p.drawPixmap(cell, picture);
    return;
  }
  const QSize size = picture.deviceIndependentSize().toSize();
  int x = cell.left();
  int y = cell.top();
  if (code >= flex::AlignCenterTop && code <= flex::AlignCenterBottom) x = cell.left() + (cell.width() - size.width()) / 2;
  if (code >= flex::AlignRightTop && code <= flex::AlignRightBottom) x = cell.right() + 1 - size.width();
  if (code % 3 == 1) y = cell.top() + (cell.height() - size.height()) / 2;
  if (code % 3 == 2) y = cell.bottom() + 1 - size.height();
  p.drawPixmap(x, y, picture);
}

}  // namespace

void FlexGrid::paintCell(QPainter& p, int row, int col, const QRect& rect) const {
  const FlexSelection& s = model_.selection();
  const bool fixed = row < FixedRows() || col < FixedCols();
  const bool current = row == s.row && col == s.col;
  const bool block = s.top() != s.bottom() || s.left() != s.right();
  const bool selected = !fixed && !current && block && row >= s.top() && row <= s.bottom() && col >= s.left() &&
                        col <= s.right();
  const FlexCellFormat* f = model_.format(row, col);

  OleColor back = fixed ? backColorFixed_ : backColor_;
  OleColor fore = fixed ? foreColorFixed_ : foreColor_;
  if (f && f->backColor != 0) back = f->backColor;
  if (f && f->foreColor != 0) fore = f->foreColor;
  if (selected) {
    back = backColorSel_;
    fore = foreColorSel_;
  }
  const QPalette& pal = palette();
  p.fillRect(rect, toQColor(back, pal));

  // The grid line runs along the right and bottom edge inside the cell.
  const int line = gridLines_ == flex::GridNone ? 0 : 1;
  const QRect inner = rect.adjusted(0, 0, -line, -line);
  if (f && !f->picture.isNull()) drawPicture(p, inner, f->picture, f->pictureAlignment);

  const QString& text = model_.text(row, col);
  if (!text.isEmpty()) {
    const QRect area = textArea(inner);
    const CellText t = layOutText(text, textAlignment(row, col), wordWrap_, p.fontMetrics(), area);
    p.setPen(toQColor(fore, pal));
    p.drawText(area, t.flags, t.shown);
  }

  if (gridLines_ == flex::GridNone) return;
  const QColor lineColor = toQColor(fixed ? gridColorFixed_ : gridColor_, pal);
  if (gridLines_ == flex::GridFlat) {
    p.setPen(lineColor);
    p.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
    p.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    return;
  }
  // Inset and raised: a light and a dark edge, swapped between the two.
  const QColor light = pal.color(QPalette::Light);
  const bool raised = gridLines_ == flex::GridRaised;
  p.setPen(raised ? light : lineColor);
  p.drawLine(rect.left(), rect.top(), rect.right(), rect.top());
  p.drawLine(rect.left(), rect.top(), rect.left(), rect.bottom());
  p.setPen(raised ? lineColor : light);
  p.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
  p.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
}

int FlexGrid::textAlignment(int row, int col) const {
  const FlexCellFormat* f = model_.format(row, col);
  return f && f->alignment >= 0 ? f->alignment : model_.colAlignment(col);
}

bool FlexGrid::textFits(int row, int col) const {
  model_.checkCell(row, col);
  const QString& text = model_.text(row, col);
  const FlexGridGeometry& g = geometry();
  if (text.isEmpty() || g.rowHeight(row) == 0 || g.colWidth(col) == 0) return true;
  const int line = gridLines_ == flex::GridNone ? 0 : 1;
  const QRect area = textArea(QRect(0, 0, g.colWidth(col) - line, g.rowHeight(row) - line));
  const CellText t = layOutText(text, textAlignment(row, col), wordWrap_, QFontMetrics(font()), area);
  return !t.cut && !t.taller;
}

bool FlexGrid::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QAbstractScrollArea::viewportEvent(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const int row = geometry().rowAt(help->pos().y(), topRow_);
  const int col = geometry().colAt(help->pos().x(), leftCol_);
  if (row >= 0 && col >= 0 && !textFits(row, col)) {
    QToolTip::showText(help->globalPos(), displayText(model_.text(row, col)), viewport());
  } else {
    QToolTip::hideText();
  }
  return true;
}

void FlexGrid::paintArea(QPainter& p, const QRect& clip, int firstRow, int endRow, int firstCol, int endCol) const {
  if (clip.isEmpty()) return;
  const FlexGridGeometry& g = geometry();
  p.save();
  p.setClipRect(clip);
  for (int r = firstRow; r < endRow; ++r) {
    if (g.rowHeight(r) == 0) continue;
    const long long y = g.rowY(r, topRow_);
    if (y > clip.bottom()) break;
    if (y + g.rowHeight(r) <= clip.top()) continue;
    for (int c = firstCol; c < endCol; ++c) {
      if (g.colWidth(c) == 0) continue;
      const long long x = g.colX(c, leftCol_);
      if (x > clip.right()) break;
      if (x + g.colWidth(c) <= clip.left()) continue;
      paintCell(p, r, c, g.cellRect(r, c, topRow_, leftCol_));
    }
  }
  p.restore();
}

void FlexGrid::paintEvent(QPaintEvent* event) {
  QPainter p(viewport());
  const FlexGridGeometry& g = geometry();
  const QRect view = viewport()->rect();
  p.fillRect(event->rect(), toQColor(backColorBkg_, palette()));

  const int fw = g.fixedWidth();
  const int fh = g.fixedHeight();
  const int fr = FixedRows();
  const int fc = FixedCols();
  const QRect dirty = event->rect();
  paintArea(p, QRect(fw, fh, view.width() - fw, view.height() - fh) & dirty, topRow_, Rows(), leftCol_, Cols());
  paintArea(p, QRect(fw, 0, view.width() - fw, fh) & dirty, 0, fr, leftCol_, Cols());
  paintArea(p, QRect(0, fh, fw, view.height() - fh) & dirty, topRow_, Rows(), 0, fc);
  paintArea(p, QRect(0, 0, fw, fh) & dirty, 0, fr, 0, fc);

  // The focus mark on the current cell while the grid has the keyboard.
  if (hasFocus() && Row() < Rows() && Col() < Cols()) {
    const QRect cell = g.cellRect(Row(), Col(), topRow_, leftCol_).adjusted(0, 0, -2, -2);
    if (cell.isValid() && (Row() < fr || cell.top() >= fh) && (Col() < fc || cell.left() >= fw)) {
      QPen pen(toQColor(foreColor_, palette()));
      pen.setStyle(Qt::DotLine);
      p.setPen(pen);
      p.setBrush(Qt::NoBrush);
      p.drawRect(cell);
    }
  }
}

}  // namespace platform
