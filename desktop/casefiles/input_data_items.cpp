// The input data file's items from the fishery selectivity periods on, in
// file order. Each is read when the file's layout has it, else the window
// gets the default that lets the next save write a complete file. From here
// on every box, option and list the reader sets runs its handler, which
// shows or hides what follows from the choice.
#include <optional>

#include <QVector>

#include "desktop/app/app.h"
#include "desktop/casefiles/input_data_reading.h"
#include "desktop/inputeditor/dimension_lists.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/input_grid_layouts.h"
#include "desktop/inputeditor/model_choices.h"
#include "desktop/inputeditor/survey_store.h"
#include "platform/numbers.h"
#include "platform/runtime_error.h"

namespace casefiles::detail {

namespace {

using cellworks::CellSheet;
using inputeditor::GridCode;
using inputeditor::InputGrid;

// An estimate box with its "Start at Phase:" label and its phase field.
void showEstimate(inputeditor::FrmInput& in, int index, bool on) {
  in.chkEstimate(index).setValue(on ? 1 : 0);
  in.lblEstimate(index).setEnabled(on);
  in.txtEstimate(index).setVisible(on);
}

void showPhase(platform::CheckBox& box, platform::Label& label, platform::TextBox& field, bool on) {
  box.setValue(on ? 1 : 0);
  label.setEnabled(on);
  field.setVisible(on);
}

void selectFlags(platform::ListBox& list, const QVector<bool>& flags) {
  for (int i = 0; i < flags.size(); ++i) list.setSelected(i, flags[i]);
  list.setListIndex(-1);
}

QString n(int number) { return QString::number(number); }

}  // namespace

// --- Fishery selectivity periods and model

void InputDataReader::readPeriods() {
  const int periods = s_.CaseNumSelPeriods;
  const int ages = s_.CaseNumAges;
  CellSheet& periodGrid = in_.CellSheet(InputGrid::FisherySelectivityPeriods);
  const QStringList startWords = words(periods);
  QVector<double> starts;
  for (int i = 1; i <= periods; ++i) starts << wholeNumber(startWords[i - 1], "Fishery Selectivity Period " + n(i));
  if (starts[0] != s_.CaseFirstYear) {
    throw Rejected(QStringLiteral("Start of First Selectivity Period Must be the First Year of Data"));
  }
  for (int i = 1; i <= periods; ++i) {
    periodGrid.setTextMatrix(i, 1, platform::generalNumber(starts[i - 1]));
    periodGrid.setTextMatrix(
        i, 2, i < periods ? platform::generalNumber(starts[i] - 1) : QString::number(s_.CaseLastYear));
  }
  // The grids by period were labelled when the formatting pass shaped them,
  // before the file's period starts were here.
  for (int code : {3, 2, 4}) inputeditor::RefreshSelectivityPeriodLabels(app_, code);

  CellSheet& selAges = in_.CellSheet(InputGrid::FisherySelectivityAges);
  if (hasLayout(1.3)) {
    const QStringList counts = words(periods);
    for (int i = 1; i <= periods; ++i) {
      const double count =
          wholeNumber(counts[i - 1], "Number of Ages to Estimate Fishery Selectivity for Selectivity Period " + n(i));
      if (count < 1 || count > ages) {
        throw Rejected(QStringLiteral("Number of Ages to Estimate Fishery Selectivity Exceeds Age Range"));
      }
      selAges.setTextMatrix(i, 1, platform::generalNumber(count));
    }
  } else {
    for (int i = 1; i <= periods; ++i) selAges.setTextMatrix(i, 1, QString::number(ages));
  }

  const QString model = QStringLiteral("Choice of Fishery Selectivity Model");
  if (hasLayout(1.4)) {
    in_.opFSelModel(flag(dataLine(), model) ? 0 : 1).setValue(true);
  } else if (hasLayout(1.3)) {
    // The older form: 4 for the parametric model, -1 for the nonparametric.
    const double choice = wholeNumber(words(1)[0], model);
    if (choice == 4) in_.opFSelModel(0).setValue(true);
    if (choice == -1) in_.opFSelModel(1).setValue(true);
  } else {
    in_.opFSelModel(0).setValue(true);
  }

  if (hasLayout(1.4)) {
    const QStringList smooth = words(3);
    for (int j = 0; j < 3; ++j) {
      if (flag(smooth[j], QStringLiteral("Choice to Apply Smoothing to Fishery Selectivity"))) {
        in_.chkSmooth(j).setValue(1);
      }
    }
  }
}

// --- Catch and the fishery CPUE

void InputDataReader::readCatchAndCpue() {
  const int years = s_.CaseNumYears;
  const QStringList catches = words(years);
  CellSheet& catchBiomass = in_.CellSheet(InputGrid::CatchBiomass);
  for (int i = 1; i <= years; ++i) {
    catchBiomass.setTextMatrix(i, 1, numberText(catches[i - 1], QStringLiteral("0.0#####")));
  }

  if (!hasLayout(1.2)) {
    // No CPUE in the file: one row per case year, every age in the index.
    s_.NumCpueYears = years;
    for (int a = 0; a < in_.lstCPUEages->ListCount(); ++a) in_.lstCPUEages->setSelected(a, true);
    in_.lstCPUEages->setListIndex(-1);
    in_.txtZCpue->setText(QStringLiteral("0.5"));
    return;
  }
  const QString cpueYearsName = QStringLiteral("Number of Years of Fishery CPUE Data");
  const int cpueYears = whole(dataLine(), cpueYearsName);
  if (cpueYears < 1 || cpueYears > years) throw Rejected(QStringLiteral("Invalid Value for ") + cpueYearsName);
  s_.NumCpueYears = cpueYears;
  inputeditor::FormatInputGrid(app_, GridCode::FisheryCpue);
  CellSheet& cpue = in_.CellSheet(InputGrid::FisheryCpue);
  QVector<bool> included;
  const QStringList ages = words(s_.CaseNumAges);
  for (int a = 1; a <= s_.CaseNumAges; ++a) included << wholeFlag(ages[a - 1], "Including Age " + n(a) + " in CPUE");
  selectFlags(*in_.lstCPUEages, included);
  const QStringList fit = words(cpueYears);
  for (int i = 1; i <= cpueYears; ++i) {
    cpue.setTextMatrix(i, 2, yn(wholeFlag(fit[i - 1], QStringLiteral("Fitting Fishery CPUE Data"))));
  }
  // The year labels stay as the file writes them; a year they are.
  const QStringList labels = words(cpueYears);
  for (int i = 1; i <= cpueYears; ++i) {
    wholeNumber(labels[i - 1], QStringLiteral("Years of Fishery CPUE Data"));
    cpue.setTextMatrix(i, 0, labels[i - 1]);
  }
  const QStringList observed = words(cpueYears);
  for (int i = 1; i <= cpueYears; ++i) cpue.setTextMatrix(i, 1, observed[i - 1]);
  in_.txtZCpue->setText(dataLine().trimmed());
}

// --- The fishery's age compositions

void InputDataReader::readFisheryAgeComposition() {
  const QString yearsName = QStringLiteral("Number of Years of Fishery Age Data");
  const int years = whole(dataLine(), yearsName);
  if (years < 1 || years > s_.CaseNumYears) throw Rejected(QStringLiteral("Invalid Value for ") + yearsName);
  s_.NumFisheryAgeYears = years;
  inputeditor::FormatInputGrid(app_, GridCode::FisheryAgeComposition);
  CellSheet& grid = in_.CellSheet(InputGrid::FisheryAgeComposition);
  if (hasLayout(1.2)) {
    const QStringList fit = words(years);
    for (int r = 1; r <= years; ++r) {
      grid.setTextMatrix(r, 1, yn(wholeFlag(fit[r - 1], QStringLiteral("Fitting Fishery Age Composition Data"))));
    }
  } else {
    for (int r = 1; r <= years; ++r) grid.setTextMatrix(r, 1, QStringLiteral("y"));
  }
  const QStringList labels = words(years);
  const QString yearsOfData = QStringLiteral("Fishery Age Data Years");
  double previous = 0;
  for (int r = 1; r <= years; ++r) {
    const double year = wholeNumber(labels[r - 1], yearsOfData);
    if (year < s_.CaseFirstYear || year > s_.CaseLastYear) {
      throw Rejected(QStringLiteral("Invalid Value for ") + yearsOfData);
    }
    if (r > 1 && year != previous + 1) {
      throw Rejected(QStringLiteral("Fishery Age Data Years Must Be Sequential and Continuous"));
    }
    grid.setTextMatrix(r, 0, platform::generalNumber(year));
    previous = year;
  }
  const QStringList samples = words(years);
  for (int r = 1; r <= years; ++r) grid.setTextMatrix(r, 2, numberText(samples[r - 1]));
  for (int r = 1; r <= years; ++r) {
    const QStringList values = words(s_.CaseNumAges);
    for (int a = 1; a <= s_.CaseNumAges; ++a) grid.setTextMatrix(r, a + 2, numberText(values[a - 1]));
  }
}

// --- The surveys' selectivity set-up, before the survey header

void InputDataReader::readSurveySetUp() {
  CellSheet& surveyAges = in_.CellSheet(InputGrid::SurveySelectivityAges);
  if (!hasLayout(1.4)) {
    // Every survey estimates all ages, as the fishery's periods do without
    // their item: the grid may still hold what the window showed before.
    for (int k = 1; k <= s_.CaseNumSurveys; ++k) surveyAges.setTextMatrix(k, 1, QString::number(s_.CaseNumAges));
    in_.opSurvSelModel(0).setValue(true);
    return;
  }
  const QStringList counts = words(s_.CaseNumSurveys);
  for (int k = 1; k <= s_.CaseNumSurveys; ++k) surveyAges.setTextMatrix(k, 1, counts[k - 1]);
  in_.opSurvSelModel(flag(dataLine(), QStringLiteral("Choice of Survey Selectivity Model")) ? 0 : 1).setValue(true);
}

// --- The surveys' data, into the per-survey store

void InputDataReader::readSurveys() {
  const int surveys = s_.CaseNumSurveys;
  const int ages = s_.CaseNumAges;
  // Each survey's span goes into the store only once it is known to lie in
  // the case: a file rejected on the way leaves the store's spans whole.
  QVector<int> numYears(surveys + 1);
  const QStringList counts = words(surveys);
  for (int k = 1; k <= surveys; ++k) {
    const QString what = "Number of Years of Survey Data for Survey " + n(k);
    const int years = whole(counts[k - 1], what);
    // No survey has fewer than one year: its last year would come before its first.
    if (years < 1 || years > s_.CaseNumYears) throw Rejected(QStringLiteral("Invalid Value for ") + what);
    numYears[k] = years;
  }

  CellSheet& agesIn = in_.CellSheet(InputGrid::AgesInSurveyIndex);
  for (int k = 1; k <= surveys; ++k) {
    const QStringList flags = hasLayout(1.2) ? words(ages) : QStringList();
    for (int a = 1; a <= ages; ++a) {
      agesIn.setTextMatrix(a, k,
                           hasLayout(1.2) ? yn(wholeFlag(flags[a - 1], "Including Age " + n(a) + " in Survey " + n(k)))
                                          : QStringLiteral("y"));
    }
  }
  // The fit flags wait for the survey's first year (item 30) to find their rows.
  auto readFitFlags = [&](const char* what) {
    QVector<QStringList> flags(surveys + 1);
    for (int k = 1; k <= surveys; ++k) {
      const int years = numYears[k];
      if (!hasLayout(1.2)) {
        flags[k] = QStringList(years, QStringLiteral("y"));
        continue;
      }
      for (const QString& word : words(years)) flags[k] << yn(flag(word, QString::fromLatin1(what).arg(k)));
    }
    return flags;
  };
  const QVector<QStringList> indexFit = readFitFlags("Choice to Fit Survey %1 Index Values");
  const QVector<QStringList> ageCompFit = readFitFlags("Survey %1 Choice to Fit Age Composition Values");

  QVector<int> firstYears(surveys + 1);
  for (int k = 1; k <= surveys; ++k) firstYears[k] = whole(words(1)[0], "Survey Start Year for Survey " + n(k));
  // A survey's rows in the store are those of its years, which must lie in the case's.
  for (int k = 1; k <= surveys; ++k) {
    if (firstYears[k] < s_.CaseFirstYear || firstYears[k] + numYears[k] - 1 > s_.CaseLastYear) {
      platform::raiseError(platform::err::SubscriptOutOfRange);
    }
  }
  for (int k = 1; k <= surveys; ++k) {
    s_.SurveyFirstYear[k] = firstYears[k];
    s_.SurveyLastYear[k] = firstYears[k] + numYears[k] - 1;
    s_.SurveyNumYears[k] = numYears[k];
  }
  auto rowOf = [&](int k, int i) { return s_.SurveyFirstYear[k] - s_.CaseFirstYear + i; };
  for (int k = 1; k <= surveys; ++k) {
    for (int i = 1; i <= s_.SurveyNumYears[k]; ++i) {
      s_.SurveyIndexData(rowOf(k, i), 2, k) = indexFit[k][i - 1];
      s_.SurveyAgeCompData(rowOf(k, i), 2, k) = ageCompFit[k][i - 1];
    }
  }

  const QStringList zfrac = words(surveys);
  CellSheet& fractions = in_.CellSheet(InputGrid::SurveyMortalityFraction);
  for (int k = 1; k <= surveys; ++k) fractions.setTextMatrix(1, k - 1, numberText(zfrac[k - 1]));
  for (shell::SurveyTable* table : {&s_.SurveyIndexData, &s_.SurveyAgeCompData}) {
    for (int k = 1; k <= surveys; ++k) {
      const QStringList values = words(s_.SurveyNumYears[k]);
      for (int i = 1; i <= s_.SurveyNumYears[k]; ++i) (*table)(rowOf(k, i), 1, k) = values[i - 1];
    }
  }
  for (int k = 1; k <= surveys; ++k) {
    for (int i = 1; i <= s_.SurveyNumYears[k]; ++i) {
      const QStringList values = words(ages);
      for (int a = 1; a <= ages; ++a) s_.SurveyAgeCompData(rowOf(k, i), a + 2, k) = values[a - 1];
    }
  }
}

// --- Weights, maturity and natural mortality

void InputDataReader::readBiology() {
  const int ages = s_.CaseNumAges;
  auto atAge = [&](CellSheet& grid) {
    for (int r = 1; r <= s_.CaseNumYears; ++r) {
      const QStringList values = words(ages);
      for (int a = 1; a <= ages; ++a) grid.setTextMatrix(r, a, values[a - 1]);
    }
  };
  atAge(in_.CellSheet(InputGrid::CatchWeight));
  atAge(in_.CellSheet(InputGrid::StockWeight));
  if (hasLayout(1.4)) {
    atAge(in_.CellSheet(InputGrid::SpawningWeight));
  } else {
    // Spawning weights are the stock weights.
    const CellSheet& stock = in_.CellSheet(InputGrid::StockWeight);
    CellSheet& spawn = in_.CellSheet(InputGrid::SpawningWeight);
    for (int r = 0; r < stock.Rows(); ++r) {
      for (int c = 0; c < stock.Cols(); ++c) spawn.setTextMatrix(r, c, stock.TextMatrix(r, c));
    }
  }
  in_.txtFractionZ->setText(dataLine());
  atAge(in_.CellSheet(InputGrid::Maturity));
  CellSheet& multiplier = in_.CellSheet(InputGrid::MortalityMultiplier);
  if (hasLayout(1.4)) {
    const QStringList multipliers = words(ages);
    for (int a = 1; a <= ages; ++a) multiplier.setTextMatrix(a, 1, multipliers[a - 1]);
    in_.txtEstimate(0).setText(dataLine());
  } else {
    for (int a = 1; a <= ages; ++a) multiplier.setTextMatrix(a, 1, QStringLiteral("1.0"));
  }
}

// --- Variation, likelihood emphasis, shrinkage, bootstrap

void InputDataReader::readLikelihood() {
  for (int i = 1; i <= 3; ++i) in_.txtVarCoeff(i).setText(dataLine());
  in_.txtLikelihood(1).setText(dataLine());
  in_.txtLikelihood(0).setText(hasLayout(1.2) ? dataLine() : QStringLiteral("1"));
  in_.txtLikelihood(2).setText(dataLine());
  for (int col = 1; col <= 2; ++col) {
    const QStringList emphases = words(s_.CaseNumSurveys);
    CellSheet& grid = in_.CellSheet(InputGrid::SurveyEmphases);
    for (int k = 1; k <= s_.CaseNumSurveys; ++k) grid.setTextMatrix(k, col, emphases[k - 1]);
  }
  for (int i = 3; i <= 5; ++i) in_.txtLikelihood(i).setText(dataLine());

  if (hasLayout(1.4)) {
    in_.txtShrink->setText(dataLine());
    in_.txtShrinkFactor->setText(dataLine());
    in_.txtNBoot->setText(dataLine());
    in_.txtBootSeed->setText(dataLine());
    in_.txtEpsilon->setText(dataLine());
  } else {
    in_.txtShrink->setText(QStringLiteral("0"));
    in_.txtShrinkFactor->setText(QStringLiteral("1"));
    in_.txtNBoot->setText(QStringLiteral("0"));
    in_.txtBootSeed->setText(QStringLiteral("123456"));
    in_.txtEpsilon->setText(QStringLiteral("1.0e-12"));
  }
  // A number of years or draws that is no whole number leaves its field
  // applying, for the field check to name.
  const std::optional<double> shrinkYears = switchValue(in_.txtShrink->Text());
  in_.chkShrink->setValue(shrinkYears && *shrinkYears == 0 ? 0 : 1);
  const std::optional<double> draws = switchValue(in_.txtNBoot->Text());
  in_.opBoot(draws && *draws == 0 ? 0 : 1).setValue(true);
}

// --- Estimation flags of M, recruitment, F and the CPUE

void InputDataReader::readEstimationFlags() {
  const bool current = hasLayout(1.4);
  // In 1.4 the flag is M's prior; before, it was M's phase.
  const int m = whole(dataLine(), QStringLiteral("Choice to Estimate M"));
  showEstimate(in_, 1, m > 0);
  in_.cmbMType->setVisible(m > 0);
  if (m > 0 && current) in_.cmbMType->setListIndex(m - 1);
  if (!current) in_.txtEstimate(1).setText(m > 0 ? QString::number(m) : QString());

  const struct {
    platform::CheckBox* box;
    platform::Label* label;
    platform::TextBox* field;
  } estimates[] = {{in_.chkEstimateLogRec, in_.lblPhaseLogRec, in_.txtPhaseLogRec},
                   {in_.chkEstimateRecDev, in_.lblPhaseRecDev, in_.txtPhaseRecDev},
                   {in_.chkEstimateFMort, in_.lblPhaseFMort, in_.txtPhaseFMort},
                   {in_.chkEstimateFMortDev, in_.lblPhaseFMortDev, in_.txtPhaseFMortDev}};
  for (const auto& e : estimates) {
    showPhase(*e.box, *e.label, *e.field, !current || wholeNumber(dataLine(), "Choice to " + e.box->text()) != 0);
  }

  const bool annual = current && wholeNumber(dataLine(), QStringLiteral("Choice of Annual Fishery Selectivity")) != 0;
  in_.opFishSelNonPar(annual ? 1 : 0).setValue(true);

  if (hasLayout(1.2)) {
    const double fit = wholeNumber(dataLine(), "Choice to " + in_.chkFitFishCPUE->text());
    in_.chkFitFishCPUE->setValue((current ? fit != 0 : fit > 0) ? 1 : 0);
    in_.opCPUEtype(whole(dataLine(), QStringLiteral("Choice of Fishery CPUE Index Units")) == 1 ? 1 : 0).setValue(true);
  } else {
    in_.chkFitFishCPUE->setValue(0);
    in_.opCPUEtype(0).setValue(true);
    showEstimate(in_, 10, true);
  }
  if (hasLayout(1.2)) {
    for (int index : {10, 11}) {
      // In 1.2 and 1.3 the flag is the phase.
      const int phase = whole(dataLine(), "Choice to " + in_.chkEstimate(index).text());
      showEstimate(in_, index, phase > 0);
      if (phase <= 0) in_.txtEstimate(index).setText(QString());
      if (phase > 0 && !current) in_.txtEstimate(index).setText(QString::number(phase));
    }
  }
}

// --- Survey flags, the selectivity curves, effective sample sizes,
// equilibrium F and the status criteria

void InputDataReader::readSurveyFlagsAndModels() {
  const bool current = hasLayout(1.4);
  const int surveys = s_.CaseNumSurveys;
  if (current) {
    const QStringList fit = words(surveys);
    for (int k = 1; k <= surveys; ++k) {
      s_.SurveyFitIndex[k] = wholeFlag(fit[k - 1], "Choice to Fit Survey Index for Survey " + n(k));
    }
  }
  inputeditor::ShowSelectedSurvey(app_);
  // A list's flags, one per survey.
  auto surveyFlags = [&](const QString& what) {
    QVector<bool> flags;
    const QStringList values = words(surveys);
    for (int k = 1; k <= surveys; ++k) flags << wholeFlag(values[k - 1], what + n(k));
    return flags;
  };
  if (hasLayout(1.2)) selectFlags(*in_.listSurvFit, surveyFlags(QStringLiteral("Survey Index Units for Survey ")));

  const int q = whole(dataLine(), "Choice to " + in_.chkEstimate(2).text());
  showEstimate(in_, 2, q > 0);
  if (!current) in_.txtEstimate(2).setText(QStringLiteral("6"));
  const int exponent = whole(dataLine(), "Choice to " + in_.chkEstimate(3).text());
  showEstimate(in_, 3, exponent > 0);
  if (exponent <= 0) in_.txtEstimate(3).setText(QString());
  if (exponent > 0 && !current) in_.txtEstimate(3).setText(QString::number(exponent));

  in_.opFishSelParametric(wholeFlag(words(1)[0], QStringLiteral("Choice of Flat-Topped Fishery Selectivity")) ? 0 : 1)
      .setValue(true);
  inputeditor::ShowFisherySelectivityModel(app_);
  in_.opSurvSelParametric(wholeFlag(words(1)[0], QStringLiteral("Choice of Flat-Topped Survey Selectivity")) ? 0 : 1)
      .setValue(true);

  showEstimate(in_, 4, flag(dataLine(), "Choice to " + in_.chkEstimate(4).text()));
  in_.txtEstimate(4).setText(QString());
  selectFlags(*in_.listSurvSample, surveyFlags(QStringLiteral("Choice to Estimate Effective Sample Size for Survey ")));

  showEstimate(in_, 5, flag(dataLine(), "Choice to " + in_.chkEstimate(5).text()));
  s_.FirstRecDevYear = inputeditor::GetFirstRecDevYear(app_);
  in_.txtEstimate(5).setText(dataLine());

  const bool status = flag(dataLine(), "Choice to " + in_.chkEstimate(6).text());
  in_.chkEstimate(6).setValue(status ? 1 : 0);
  for (int i = 12; i <= 15; ++i) {
    in_.lblEstimate(i).setEnabled(status);
    in_.txtEstimate(i).setVisible(status);
  }
  for (int i = 12; i <= 15; ++i) in_.txtEstimate(i).setText(dataLine());
}

// --- Estimation phases: a phase read here overrides what the flags above
// put into the same field.

void InputDataReader::readPhases() {
  if (!hasLayout(1.4)) return;
  // A phase below 0 is no estimate; a phase that is no whole number is
  // taken as one, its text kept for the field check to name.
  auto estimatedAt = [](const QString& line) {
    const std::optional<double> value = switchValue(line);
    return !value || *value >= 0;
  };
  auto phase = [&](platform::TextBox& field) {
    const QString line = dataLine();
    field.setText(estimatedAt(line) ? line : QString());
  };
  auto estimatedPhase = [&](platform::CheckBox& box, platform::TextBox& field) {
    const QString line = dataLine();
    const bool estimated = estimatedAt(line);
    box.setValue(estimated ? 1 : 0);
    field.setText(estimated ? line : QString());
  };
  phase(in_.txtEstimate(1));
  phase(*in_.txtPhaseLogRec);
  phase(*in_.txtPhaseRecDev);
  phase(*in_.txtPhaseFMort);
  phase(*in_.txtPhaseFMortDev);
  phase(in_.txtEstimate(10));
  phase(in_.txtEstimate(11));
  estimatedPhase(*in_.chkEstimateFishGamma, *in_.txtPhaseFishGamma);
  estimatedPhase(*in_.chkEstimateFishBeta, *in_.txtPhaseFishBeta);
  estimatedPhase(*in_.chkEstimateFishA50, *in_.txtPhaseFishA50);
  // The nonparametric phase belongs to the by-period or the annual curve,
  // whichever the model uses; under the parametric model neither counts.
  for (int annual = 0; annual <= 1; ++annual) {
    const QString line = dataLine();
    if (in_.opFSelModel(0).Value()) {
      in_.chkFishSelNonParEst->setValue(0);
    } else if (in_.opFishSelNonPar(annual).Value()) {
      const bool estimated = estimatedAt(line);
      in_.chkFishSelNonParEst->setValue(estimated ? 1 : 0);
      in_.txtPhaseFSelNonPar->setText(estimated ? line : QString());
    }
  }
  phase(in_.txtEstimate(4));
  phase(in_.txtEstimate(2));
  phase(in_.txtEstimate(3));
  for (int i = 0; i <= 2; ++i) estimatedPhase(in_.chkSurvSelParEst(i), in_.txtSurvSelParEst(i));
  estimatedPhase(*in_.chkSurvSelNonParEst, *in_.txtSurvSelNonParEst);
  phase(*in_.txtEstSurvSample);
}

}  // namespace casefiles::detail
