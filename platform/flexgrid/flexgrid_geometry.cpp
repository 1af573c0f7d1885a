/*
 * Turns the model's twips into cumulative pixel edges for each axis and answers position, hit-test
 * and scroll-limit queries from them. rebuild fills both edge vectors and the fixed counts, and
 * updateRow and updateCol move only the edges after one resized item. Each query here wraps one
 * edge vector and its fixed count in a short-lived Axis, so rows and columns share one code path.
 */
#include "platform/flexgrid/flexgrid_geometry.h"

#include <algorithm>
#include <limits>

#include "platform/flexgrid/flexgrid_model.h"
#include "platform/twips.h"

namespace platform {

namespace {

// One axis of the grid: cumulative edges (size n + 1) and the fixed count.
struct Axis {
  // A reference into the geometry's vector, so an Axis must not outlive it.
  const std::vector<long long>& edges;
  int fixed;

  int count() const { return static_cast<int>(edges.size()) - 1; }
  long long edge(int i) const { return edges[static_cast<size_t>(i)]; }
  long long fixedSize() const { return edge(fixed); }

  // Viewport coordinate of item i's leading edge.
  long long position(int i, int first) const {
    if (i < fixed) return edge(i);
    // Scrollable items shift so that `first` starts where the fixed area ends: with edges
    // {0,20,40,60}, one fixed item and first 2, item 3 lands at 40.
    return fixedSize() + edge(i) - edge(first);
  }

  // Last index in [lo, hi) whose leading edge is at or before `p`, with its
  // trailing edge after `p`; -1 when none (zero-size items are never found).
  int find(long long p, int lo, int hi) const {
    if (lo >= hi || p < edge(lo)) return -1;
    auto begin = edges.begin() + lo;
    auto end = edges.begin() + hi + 1;
    // The item before the first edge past p holds p. A zero-size item shares its edge with the
    // next one, so it is stepped over. A p at or past edge(hi) yields hi and is refused.
    const int i = static_cast<int>(std::upper_bound(begin, end, p) - edges.begin()) - 1;
    return i < hi ? i : -1;
  }

  int at(int p, int first) const {
    if (p < 0) return -1;
    if (p < fixedSize()) return find(p, 0, fixed);
    // Past the fixed area, p is turned back into content coordinates; items before `first` lie
    // outside the search and are never hit.
    return find(p - fixedSize() + edge(first), first, count());
  }

  // First index >= fixed whose span to `end` fits in `room`.
  int firstFitting(long long end, long long room) const {
    if (count() <= fixed) return fixed;
    // Finds the first leading edge at or above end - room: with edges {0,20,40,60,80}, one fixed
    // item, end 80 and room 45, this gives index 2, spanning 40 pixels.
    auto it = std::lower_bound(edges.begin() + fixed, edges.begin() + count(), end - room);
    return static_cast<int>(it - edges.begin());
  }

  int maxFirst(int viewport) const {
    if (count() <= fixed) return fixed;
    const int first = firstFitting(edge(count()), viewport - fixedSize());
    // When even the last item is taller than the room, firstFitting returns count(); the clamp
    // still lets that item scroll to the top.
    return std::min(first, count() - 1);
  }

  int fullFrom(int first, int viewport) const {
    const long long limit = edge(first) + viewport - fixedSize();
    // limit is the viewport's far edge in content coordinates: edges {0,20,40,60,80}, one fixed
    // item, first 2 and a viewport of 65 give a limit of 85 and two whole items.
    const int last = static_cast<int>(std::upper_bound(edges.begin() + first, edges.end(), limit) - edges.begin()) - 1;
    return std::max(0, last - first);
  }

  int showing(int i, int first, int viewport) const {
    // An item above `first` becomes the new first; an item too large for the room still becomes
    // first through the clamp.
    if (i < fixed) return first;
    if (i < first) return i;
    const long long room = viewport - fixedSize();
    if (edge(i + 1) - edge(first) <= room) return first;
    return std::clamp(firstFitting(edge(i + 1), room), fixed, i);
  }
};

int rowPixels(const FlexGridModel& model, int row, int defaultRowHeight) {
  const int h = model.rowHeight(row);
  return twipsToPixels(h == FlexGridModel::DefaultSize ? defaultRowHeight : h);
}

int colPixels(const FlexGridModel& model, int col) {
  const int w = model.colWidth(col);
  return twipsToPixels(w == FlexGridModel::DefaultSize ? FlexGridModel::DefaultColWidth : w);
}

void shiftAfter(std::vector<long long>& edges, int i, int pixels) {
  // delta is the new size minus the old: edges {0,20,40,60} with item 1 set to 30 become
  // {0,20,50,70}.
  const long long delta = edges[static_cast<size_t>(i)] + pixels - edges[static_cast<size_t>(i) + 1];
  if (delta == 0) return;
  for (size_t k = static_cast<size_t>(i) + 1; k < edges.size(); ++k) edges[k] += delta;
}

void fillEdges(std::vector<long long>& edges, int n, auto pixelsOf) {
  edges.assign(static_cast<size_t>(n) + 1, 0);
  for (int i = 0; i < n; ++i) edges[static_cast<size_t>(i) + 1] = edges[static_cast<size_t>(i)] + pixelsOf(i);
}

int clampToInt(long long v) {
  return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::max() / 2));
}

}  // namespace

void FlexGridGeometry::rebuild(const FlexGridModel& model, int defaultRowHeight) {
  fillEdges(rowTops_, model.rows(), [&](int r) { return rowPixels(model, r, defaultRowHeight); });
  fillEdges(colLefts_, model.cols(), [&](int c) { return colPixels(model, c); });
  fixedRows_ = model.fixedRows();
  fixedCols_ = model.fixedCols();
}

void FlexGridGeometry::updateRow(const FlexGridModel& model, int row, int defaultRowHeight) {
  shiftAfter(rowTops_, row, rowPixels(model, row, defaultRowHeight));
}

void FlexGridGeometry::updateCol(const FlexGridModel& model, int col) { shiftAfter(colLefts_, col, colPixels(model, col)); }

long long FlexGridGeometry::rowY(int row, int topRow) const { return Axis{rowTops_, fixedRows_}.position(row, topRow); }

long long FlexGridGeometry::colX(int col, int leftCol) const { return Axis{colLefts_, fixedCols_}.position(col, leftCol); }

QRect FlexGridGeometry::cellRect(int row, int col, int topRow, int leftCol) const {
  return QRect(clampToInt(colX(col, leftCol)), clampToInt(rowY(row, topRow)), colWidth(col), rowHeight(row));
}

int FlexGridGeometry::rowAt(int y, int topRow) const { return Axis{rowTops_, fixedRows_}.at(y, topRow); }

int FlexGridGeometry::colAt(int x, int leftCol) const { return Axis{colLefts_, fixedCols_}.at(x, leftCol); }

int FlexGridGeometry::maxTopRow(int viewportHeight) const { return Axis{rowTops_, fixedRows_}.maxFirst(viewportHeight); }

int FlexGridGeometry::maxLeftCol(int viewportWidth) const { return Axis{colLefts_, fixedCols_}.maxFirst(viewportWidth); }

int FlexGridGeometry::fullRowsFrom(int topRow, int viewportHeight) const {
  return Axis{rowTops_, fixedRows_}.fullFrom(topRow, viewportHeight);
}

int FlexGridGeometry::fullColsFrom(int leftCol, int viewportWidth) const {
  return Axis{colLefts_, fixedCols_}.fullFrom(leftCol, viewportWidth);
}

int FlexGridGeometry::topRowShowing(int row, int topRow, int viewportHeight) const {
  return Axis{rowTops_, fixedRows_}.showing(row, topRow, viewportHeight);
}

int FlexGridGeometry::leftColShowing(int col, int leftCol, int viewportWidth) const {
  return Axis{colLefts_, fixedCols_}.showing(col, leftCol, viewportWidth);
}

}  // namespace platform
