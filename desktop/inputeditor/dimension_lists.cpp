#include "desktop/inputeditor/dimension_lists.h"

#include <algorithm>

#include "desktop/app/app.h"
#include "desktop/inputeditor/frm_input.h"
#include "platform/numbers.h"

namespace inputeditor {

namespace {

// A list entry's number: the leading number of its text, as a whole number.
int entryNumber(const QString& text) { return platform::wholeNumber(text); }

void fillNumbers(platform::ComboBox& list, int from, int to) {
  list.Clear();
  for (int number = from; number <= to; ++number) list.AddItem(QString::number(number));
}

// The ages or surveys list: rebuilt for 1..maximum unless its last entry
// already is the maximum; the choice is kept, or lowered to the maximum.
void fillCountList(platform::ComboBox& list, int maximum, int& count) {
  const int entries = list.ListCount();
  if (entries > 0 && entryNumber(list.List(entries - 1)) == maximum) return;
  const int current = entries > 0 ? entryNumber(list.Text()) : 0;
  fillNumbers(list, 1, maximum);
  count = entries == 0 ? 1 : std::min(current, maximum);
  // A shown text that is no number gives 0, and no entry is chosen.
  list.setListIndex(std::max(count - 1, -1));
}

// Chooses `index` when the list has entries; an empty list keeps none.
void choose(platform::ComboBox& list, int index) {
  if (list.ListCount() > 0) list.setListIndex(index);
}

}  // namespace

void FillYearAndAgeCombos(shell::App& app) {
  shell::CaseState& s = app.state;
  FrmInput& input = app.get<FrmInput>();
  platform::ComboBox& first = *input.cmbNFYear;
  platform::ComboBox& last = *input.cmbNXYear;

  const int entries = first.ListCount();
  const bool yearsCurrent = entries > 0 && entryNumber(first.List(0)) == s.YearListMin &&
                            entryNumber(first.List(entries - 1)) == s.YearListMax;
  if (!yearsCurrent) {
    int start = s.YearListMin;
    int end = s.YearListMax;
    if (entries > 0) {
      start = entryNumber(first.Text());
      end = entryNumber(last.Text());
      if (start < s.YearListMin || start > s.YearListMax) start = s.YearListMin;
      if (end < s.YearListMin || end > s.YearListMax) end = s.YearListMax;
      if (end < start) end = s.YearListMax;
    }
    fillNumbers(first, s.YearListMin, s.YearListMax);
    fillNumbers(last, s.YearListMin, s.YearListMax);
    s.LastYear = end;
    s.FirstYear = start;
    s.NumYears = end - start + 1;
    // The end year first: its handler then finds the old start still before it.
    last.setListIndex(end - s.YearListMin);
    first.setListIndex(start - s.YearListMin);
    FillRecRefPeriodCombos(app);
  }

  fillCountList(*input.cmbNAges, s.MaxAges, s.NumAges);
  fillCountList(*input.cmbNIndex, s.MaxSurveys, s.NumSurveys);
}

void FillRecRefPeriodCombos(shell::App& app) {
  shell::CaseState& s = app.state;
  FrmInput& input = app.get<FrmInput>();
  int recruitmentYear = 0;
  int referenceYear = 0;
  int period = -1;
  if (!s.InputLoading) {
    recruitmentYear = entryNumber(input.cmbRecYr->Text());
    referenceYear = entryNumber(input.cmbRefYr->Text());
    period = input.cmbSelPer->ListIndex();
  }
  fillNumbers(*input.cmbRecYr, s.FirstYear, s.LastYear);
  fillNumbers(*input.cmbRefYr, s.FirstYear, s.LastYear);
  fillNumbers(*input.cmbSelPer, 1, s.NumYears);

  if (s.InputLoading) {
    choose(*input.cmbRecYr, 0);
    s.FirstRecDevYear = GetFirstRecDevYear(app);
    choose(*input.cmbRefYr, 0);
    choose(*input.cmbSelPer, 0);
    s.NumSelPeriods = 1;
    return;
  }
  const auto offered = [&](int year) { return year >= s.FirstYear && year <= s.LastYear; };
  choose(*input.cmbRecYr, offered(recruitmentYear) ? recruitmentYear - s.FirstYear : 0);
  choose(*input.cmbRefYr, offered(referenceYear) ? referenceYear - s.FirstYear : 0);
  choose(*input.cmbSelPer, period >= 0 && period < s.NumYears ? period : 0);
}

int GetFirstRecDevYear(shell::App& app) {
  FrmInput& input = app.get<FrmInput>();
  const int firstYear = entryNumber(input.cmbNFYear->Text());
  const int recruitmentYear = entryNumber(input.cmbRecYr->Text());
  const int ages = entryNumber(input.cmbNAges->Text());
  if (input.chkEstimate(5).Value() == 1 || recruitmentYear == firstYear) {
    return platform::toInt16(firstYear - ages + 1);
  }
  return recruitmentYear;
}

}  // namespace inputeditor
