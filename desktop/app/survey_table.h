#pragma once

#include <algorithm>

#include <QString>
#include <QVector>

#include "platform/runtime_error.h"

namespace shell {

// One table of the per-survey store: text cells addressed (row, slot,
// survey) with rows 1..rowCount(), slots 0..slotCount() - 1 and
// surveys 1..surveyCount(). Row r stands for the case year CaseFirstYear + r - 1 for
// every survey. A cell outside the table is "Subscript out of range", as
// the store's arrays were.
class SurveyTable {
 public:
  SurveyTable() = default;
  SurveyTable(int rows, int slotCount, int surveys) { resize(rows, slotCount, surveys); }

  int rowCount() const { return rows_; }
  int slotCount() const { return slots_; }
  int surveyCount() const { return surveys_; }

  QString& operator()(int row, int slot, int survey) { return cells_[index(row, slot, survey)]; }
  const QString& operator()(int row, int slot, int survey) const { return cells_[index(row, slot, survey)]; }

  // The new shape, keeping every cell that still has a place in it; new
  // cells are empty.
  void resize(int rows, int slotCount, int surveys) {
    SurveyTable next;
    next.rows_ = std::max(rows, 0);
    next.slots_ = std::max(slotCount, 0);
    next.surveys_ = std::max(surveys, 0);
    next.cells_.resize(static_cast<qsizetype>(next.rows_) * next.slots_ * next.surveys_);
    for (int survey = 1; survey <= std::min(surveys_, next.surveys_); ++survey) {
      for (int row = 1; row <= std::min(rows_, next.rows_); ++row) {
        for (int slot = 0; slot < std::min(slots_, next.slots_); ++slot) {
          next(row, slot, survey) = std::move((*this)(row, slot, survey));
        }
      }
    }
    *this = std::move(next);
  }

 private:
  qsizetype index(int row, int slot, int survey) const {
    if (row < 1 || row > rows_ || slot < 0 || slot >= slots_ || survey < 1 || survey > surveys_) {
      platform::raiseError(platform::err::SubscriptOutOfRange);
    }
    return (static_cast<qsizetype>(survey - 1) * rows_ + (row - 1)) * slots_ + slot;
  }

  int rows_ = 0;
  int slots_ = 0;
  int surveys_ = 0;
  QVector<QString> cells_;
};

// Entry `survey` of one of the store's per-survey lists (SurveyTitle,
// SurveyFirstYear, ...; element 0 unused): "Subscript out of range" for a
// survey the store does not hold.
template <class T>
const T& surveyEntry(const QVector<T>& list, int survey) {
  if (survey < 1 || survey >= list.size()) platform::raiseError(platform::err::SubscriptOutOfRange);
  return list[survey];
}

}  // namespace shell
