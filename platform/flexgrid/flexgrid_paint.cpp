// FlexGrid's painting: four areas (corner, header row band, header column
// band, body), each clipped, each cell drawn from the shared geometry.
#include <cmath>

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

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

// A line wider than its cell shows from its start, at the cell's left edge
// whatever the alignment, cut at the right with an ellipsis: a number keeps
// its sign and leading digits, and the ellipsis says that more follows, so
// the cell never shows a text that reads as another value (the right-hand
// end of "-0.000479334" alone would read as a positive number). Returns
// whether a line was cut.
bool fitLines(QString& text, const QFontMetrics& metrics, int width) {
  QStringList lines = text.split(QLatin1Char('\n'));
  bool cut = false;
  for (QString& line : lines) {
    if (metrics.horizontalAdvance(line) <= width) continue;
    line = metrics.elidedText(line, Qt::ElideRight, width);
    cut = true;
  }
  if (cut) text = lines.join(QLatin1Char('\n'));
  return cut;
}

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
    const int code = f && f->alignment >= 0 ? f->alignment : model_.colAlignment(col);
    int flags = static_cast<int>(qtAlignment(code, text));
    const QRect area = inner.adjusted(TextMarginX, TextMarginY, -TextMarginX, -TextMarginY);
    QString shown = displayText(text);
    // Lines break between words only: a lone word wider than its cell (a
    // long number) is never split, but cut as any line that cannot wrap.
    if (wordWrap_ && text.contains(u' ')) {
      flags |= Qt::TextWordWrap;
      // Wrapped text taller than its cell starts at the top, so that its
      // first line shows whole.
      if (p.boundingRect(area, flags, shown).height() > area.height()) {
        flags = (flags & ~static_cast<int>(Qt::AlignVertical_Mask)) | Qt::AlignTop;
      }
    } else if (fitLines(shown, p.fontMetrics(), area.width())) {
      flags = (flags & ~static_cast<int>(Qt::AlignHorizontal_Mask)) | Qt::AlignLeft;
    }
    p.setPen(toQColor(fore, pal));
    p.drawText(area, flags, shown);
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
