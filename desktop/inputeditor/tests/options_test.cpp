// The model choices, estimate boxes and options of the input-data window,
// driven by clicks as the user makes them.
#include <functional>
#include <set>
#include <tuple>
#include <vector>

#include "desktop/inputeditor/input_loading.h"
#include "desktop/inputeditor/tests/input_editor_test.h"

namespace inputeditor {
namespace {

using cellworks::CellSheet;
using platform::CheckBox;
using platform::enabled;
using platform::visible;
using testing::InputEditorTest;

// Uses the same case as the model-choice tests: first year 1980 and 10 ages.
class OptionsTest : public InputEditorTest {
 protected:
  void SetUp() override {
    InputEditorTest::SetUp();
    useCase(1980, 2000, 10, 2, 3);
  }

  // Joins each box's Value() as a digit in order. For example, three ticked boxes and one unticked
  // give "1110".
  static QString ticks(std::initializer_list<const CheckBox*> boxes) {
    QString text;
    for (const CheckBox* box : boxes) text += QString::number(box->Value());
    return text;
  }
  // Writes each flag as '1' or '0', in the order given.
  static QString flags(std::initializer_list<bool> values) {
    QString text;
    for (bool value : values) text += value ? u'1' : u'0';
    return text;
  }
  // A phase field is on when its label is enabled and it is shown.
  static bool phaseOn(const QWidget& label, const QWidget& field) { return enabled(label) && visible(field); }

  // The fishery side as the user sees it: boxes log gamma, log beta, log
  // a50 and the nonparametric one (ticked, enabled, phase on), the curve
  // and the by-period/annual buttons enabled, the parameter window's frame
  // and the height of its log gamma row.
  QString fisheryView() {
    FrmInput& in = input();
    FrmPin& p = pin();
    // The first visible frame in this order names the model, and "none" is returned if no frame is
    // shown.
    const QString frame = visible(*p.frmParFishSel)       ? QStringLiteral("parametric")
                          : visible(*p.frmNonParFishSel1) ? QStringLiteral("by period")
                          : visible(*p.frmNonParFishSel2) ? QStringLiteral("annual")
                                                          : QStringLiteral("none");
    // The multi-argument arg overload takes strings only, so the integer row height fills the last
    // remaining placeholder, %7, through a separate arg call.
    return QStringLiteral("ticked %1 enabled %2 phase %3 curves %4 nonpar %5 frame %6 gamma row %7")
        .arg(ticks({in.chkEstimateFishGamma, in.chkEstimateFishBeta, in.chkEstimateFishA50, in.chkFishSelNonParEst}),
             flags({enabled(*in.chkEstimateFishGamma), enabled(*in.chkEstimateFishBeta),
                    enabled(*in.chkEstimateFishA50), enabled(*in.chkFishSelNonParEst)}),
             flags({phaseOn(*in.lblPhaseFishGamma, *in.txtPhaseFishGamma),
                    phaseOn(*in.lblPhaseFishBeta, *in.txtPhaseFishBeta),
                    phaseOn(*in.lblPhaseFishA50, *in.txtPhaseFishA50),
                    phaseOn(*in.lblPhaseFSelNonPar, *in.txtPhaseFSelNonPar)}),
             flags({enabled(in.opFishSelParametric(0)), enabled(in.opFishSelParametric(1))}),
             flags({enabled(in.opFishSelNonPar(0)), enabled(in.opFishSelNonPar(1))}), frame)
        .arg(p.CellSheet1(2).RowHeight(1));
  }

  // The survey side, the same way.
  QString surveyView() {
    FrmInput& in = input();
    FrmPin& p = pin();
    const QString frame = visible(*p.frmParSurvSel)      ? QStringLiteral("parametric")
                          : visible(*p.frmNonParSurvSel) ? QStringLiteral("nonparametric")
                                                         : QStringLiteral("none");
    // As in fisheryView, the row height is put into the last placeholder, %6, by its own arg call.
    return QStringLiteral("ticked %1 enabled %2 phase %3 curves %4 frame %5 gamma row %6")
        .arg(ticks({&in.chkSurvSelParEst(0), &in.chkSurvSelParEst(1), &in.chkSurvSelParEst(2),
                    in.chkSurvSelNonParEst}),
             flags({enabled(in.chkSurvSelParEst(0)), enabled(in.chkSurvSelParEst(1)),
                    enabled(in.chkSurvSelParEst(2)), enabled(*in.chkSurvSelNonParEst)}),
             flags({phaseOn(in.lblSurvSelParEst(0), in.txtSurvSelParEst(0)),
                    phaseOn(in.lblSurvSelParEst(1), in.txtSurvSelParEst(1)),
                    phaseOn(in.lblSurvSelParEst(2), in.txtSurvSelParEst(2)),
                    phaseOn(*in.lblSurvSelNonParEst, *in.txtSurvSelNonParEst)}),
             flags({enabled(in.opSurvSelParametric(0)), enabled(in.opSurvSelParametric(1))}), frame)
        .arg(p.CellSheet1(5).RowHeight(1));
  }
};

// One scenario: a name for the trace, the clicks to apply from the reset state, and the whole view
// string expected afterwards.
struct ChoiceRow {
  const char* name;
  std::function<void(FrmInput&)> clicks;
  const char* expected;
};

TEST_F(OptionsTest, FisheryModelChoicesEnableWhatAppliesAndTheParameterWindowFollows) {
  // Uses click rather than setValue, so the boxes' handlers run as they would for the user.
  const auto tickParameters = [](FrmInput& in) {
    for (CheckBox* box : {in.chkEstimateFishGamma, in.chkEstimateFishBeta, in.chkEstimateFishA50}) box->click();
  };
  // The rows do not build on each other: before each one, the loop below puts the model buttons
  // back to option 0 and unticks the three parameter boxes.
  const ChoiceRow rows[] = {
      {"as loaded: parametric, flat-topped", [](FrmInput&) {},
       "ticked 0000 enabled 0110 phase 0000 curves 11 nonpar 00 frame parametric gamma row 0"},
      {"3-parameter curve with every parameter estimated",
       [&](FrmInput& in) {
         // Option 1 is the 3-parameter curve. It enables log gamma and raises its row from 0 to
         // 300.
         in.opFishSelParametric(1).click();
         tickParameters(in);
       },
       "ticked 1110 enabled 1110 phase 1110 curves 11 nonpar 00 frame parametric gamma row 300"},
      {"nonparametric unticks the parameters and hides their phases",
       [&](FrmInput& in) {
         in.opFishSelParametric(1).click();
         tickParameters(in);
         // Switching to nonparametric unticks all three parameters. The gamma row stays at 300
         // because the curve option is unchanged.
         in.opFSelModel(1).click();
       },
       "ticked 0000 enabled 0001 phase 0000 curves 00 nonpar 11 frame by period gamma row 300"},
      {"back to parametric under the 3-parameter curve: all three offered, none ticked",
       [&](FrmInput& in) {
         in.opFishSelParametric(1).click();
         tickParameters(in);
         in.opFSelModel(1).click();
         in.opFSelModel(0).click();
       },
       "ticked 0000 enabled 1110 phase 0000 curves 11 nonpar 00 frame parametric gamma row 300"},
      {"back to parametric under the flat-topped curve: beta and a50 offered",
       [](FrmInput& in) {
         // Log beta is ticked and the model is sent on a round trip. It comes back offered but
         // unticked.
         in.chkEstimateFishBeta->click();
         in.opFSelModel(1).click();
         in.opFSelModel(0).click();
       },
       "ticked 0000 enabled 0110 phase 0000 curves 11 nonpar 00 frame parametric gamma row 0"},
      {"the flat-topped curve unticks log gamma and hides its row",
       [](FrmInput& in) {
         in.opFishSelParametric(1).click();
         in.chkEstimateFishGamma->click();
         in.opFishSelParametric(0).click();
       },
       "ticked 0000 enabled 0110 phase 0000 curves 11 nonpar 00 frame parametric gamma row 0"},
      {"nonparametric selectivity estimated by period",
       [](FrmInput& in) {
         in.opFSelModel(1).click();
         in.chkFishSelNonParEst->click();
       },
       "ticked 0001 enabled 0001 phase 0001 curves 00 nonpar 11 frame by period gamma row 0"},
      {"annual nonparametric selectivity",
       [](FrmInput& in) {
         in.opFSelModel(1).click();
         in.opFishSelNonPar(1).click();
       },
       "ticked 0000 enabled 0001 phase 0000 curves 00 nonpar 11 frame annual gamma row 0"},
      {"back to parametric unticks the nonparametric phase",
       [](FrmInput& in) {
         in.opFSelModel(1).click();
         in.chkFishSelNonParEst->click();
         in.opFSelModel(0).click();
       },
       "ticked 0000 enabled 0110 phase 0000 curves 11 nonpar 00 frame parametric gamma row 0"},
  };
  for (const ChoiceRow& row : rows) {
    SCOPED_TRACE(row.name);
    FrmInput& in = input();
    // setValue is used to reset state between rows, while the scenarios use clicks.
    in.opFishSelNonPar(0).setValue(true);
    in.opFSelModel(0).setValue(true);
    in.opFishSelParametric(0).setValue(true);
    for (CheckBox* box : {in.chkEstimateFishGamma, in.chkEstimateFishBeta, in.chkEstimateFishA50}) box->setValue(0);
    row.clicks(in);
    EXPECT_EQ(fisheryView(), row.expected);
  }
  // None of these sequences may raise a message.
  EXPECT_TRUE(services.boxes().isEmpty());
}

TEST_F(OptionsTest, SurveyModelChoicesEnableWhatAppliesAndTheParameterWindowFollows) {
  const auto tickParameters = [](FrmInput& in) {
    // The survey parameters are indexed 0 to 2 as log gamma, log beta and log a50, matching the
    // fishery boxes' order in surveyView.
    for (int i : {0, 1, 2}) in.chkSurvSelParEst(i).click();
  };
  const ChoiceRow rows[] = {
      {"as loaded: parametric, flat-topped", [](FrmInput&) {},
       "ticked 0000 enabled 0110 phase 0000 curves 11 frame parametric gamma row 0"},
      {"3-parameter curve with every parameter estimated",
       [&](FrmInput& in) {
         in.opSurvSelParametric(1).click();
         tickParameters(in);
       },
       "ticked 1110 enabled 1110 phase 1110 curves 11 frame parametric gamma row 300"},
      {"nonparametric unticks the parameters and hides their phases",
       [&](FrmInput& in) {
         in.opSurvSelParametric(1).click();
         tickParameters(in);
         in.opSurvSelModel(1).click();
       },
       "ticked 0000 enabled 0001 phase 0000 curves 00 frame nonparametric gamma row 300"},
      {"back to parametric under the 3-parameter curve",
       [&](FrmInput& in) {
         in.opSurvSelParametric(1).click();
         tickParameters(in);
         in.opSurvSelModel(1).click();
         in.opSurvSelModel(0).click();
       },
       "ticked 0000 enabled 1110 phase 0000 curves 11 frame parametric gamma row 300"},
      {"back to parametric under the flat-topped curve",
       [](FrmInput& in) {
         in.opSurvSelModel(1).click();
         in.opSurvSelModel(0).click();
       },
       "ticked 0000 enabled 0110 phase 0000 curves 11 frame parametric gamma row 0"},
      {"the flat-topped curve unticks log gamma and hides its row",
       [](FrmInput& in) {
         in.opSurvSelParametric(1).click();
         in.chkSurvSelParEst(0).click();
         in.opSurvSelParametric(0).click();
       },
       "ticked 0000 enabled 0110 phase 0000 curves 11 frame parametric gamma row 0"},
      {"nonparametric selectivity estimated",
       [](FrmInput& in) {
         in.opSurvSelModel(1).click();
         in.chkSurvSelNonParEst->click();
       },
       "ticked 0001 enabled 0001 phase 0001 curves 00 frame nonparametric gamma row 0"},
      {"back to parametric unticks the nonparametric box and hides its phase",
       [](FrmInput& in) {
         in.opSurvSelModel(1).click();
         in.chkSurvSelNonParEst->click();
         in.opSurvSelModel(0).click();
       },
       "ticked 0000 enabled 0110 phase 0000 curves 11 frame parametric gamma row 0"},
  };
  // Each survey row starts from the nonparametric-off, flat-topped state with the three parameter
  // boxes cleared.
  for (const ChoiceRow& row : rows) {
    SCOPED_TRACE(row.name);
    FrmInput& in = input();
    in.opSurvSelModel(0).setValue(true);
    in.opSurvSelParametric(0).setValue(true);
    for (int i : {0, 1, 2}) in.chkSurvSelParEst(i).setValue(0);
    row.clicks(in);
    EXPECT_EQ(surveyView(), row.expected);
  }
  // After the last row goes back to parametric, the nonparametric survey phase field must stay
  // hidden.
  EXPECT_FALSE(visible(*input().txtSurvSelNonParEst));
}

// Every label and field an estimate box or option may switch, by name: on
// when the label is enabled and the field shown (the prior list: shown).
class EstimateBoxesTest : public OptionsTest {
 protected:
  // Each entry is a display name, an optional label and a field. cmbMType has no label, so only
  // its visibility counts.
  std::vector<std::tuple<QString, const QWidget*, const QWidget*>> switchedControls() {
    FrmInput& in = input();
    std::vector<std::tuple<QString, const QWidget*, const QWidget*>> all;
    for (int i : {0, 1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15}) {
      all.emplace_back(QStringLiteral("txtEstimate(%1)").arg(i), &in.lblEstimate(i), &in.txtEstimate(i));
    }
    all.emplace_back(QStringLiteral("cmbMType"), nullptr, in.cmbMType);
    const std::pair<platform::Label*, platform::TextBox*> phases[] = {
        {in.lblPhaseLogRec, in.txtPhaseLogRec},         {in.lblPhaseRecDev, in.txtPhaseRecDev},
        {in.lblPhaseFMort, in.txtPhaseFMort},           {in.lblPhaseFMortDev, in.txtPhaseFMortDev},
        {in.lblPhaseFishGamma, in.txtPhaseFishGamma},   {in.lblPhaseFishBeta, in.txtPhaseFishBeta},
        {in.lblPhaseFishA50, in.txtPhaseFishA50},       {in.lblPhaseFSelNonPar, in.txtPhaseFSelNonPar},
        {in.lblSurvSelNonParEst, in.txtSurvSelNonParEst}, {in.lblEstSurvSample, in.txtEstSurvSample},
        {in.lblShrink, in.txtShrink},                   {in.lblShrinkFactor, in.txtShrinkFactor},
        {in.lblNBoot, in.txtNBoot},                     {in.lblBootSeed, in.txtBootSeed},
    };
    // Phase pairs are named by the field's objectName. The rows' own sets must match these names,
    // e.g. "txtPhaseLogRec".
    for (const auto& [label, field] : phases) all.emplace_back(field->objectName(), label, field);
    for (int i : {0, 1, 2}) {
      all.emplace_back(QStringLiteral("txtSurvSelParEst(%1)").arg(i), &in.lblSurvSelParEst(i), &in.txtSurvSelParEst(i));
    }
    return all;
  }
  std::set<QString> controlsOn() {
    std::set<QString> on;
    for (const auto& [name, label, field] : switchedControls()) {
      // A control with no label counts as on when its field is visible alone.
      if ((!label || enabled(*label)) && visible(*field)) on.insert(name);
    }
    return on;
  }
  // The names in exactly one of the two sets.
  static std::set<QString> changed(const std::set<QString>& before, const std::set<QString>& after) {
    std::set<QString> names;
    for (const QString& name : before) {
      if (!after.count(name)) names.insert(name);
    }
    for (const QString& name : after) {
      if (!before.count(name)) names.insert(name);
    }
    return names;
  }
};

struct EstimateRow {
  const char* name;
  std::function<void(FrmInput&)> setUp;  // the model the box applies to
  std::function<void(FrmInput&)> toggle;  // the user's click on the box (or option)
  std::function<void(FrmInput&)> back;    // and the one that undoes it
  std::set<QString> own;
};

TEST_F(EstimateBoxesTest, EachBoxSwitchesExactlyItsOwnLabelsAndFieldsBothWays) {
  // Takes a pointer to a CheckBox* member of FrmInput and returns a lambda that clicks that box on
  // the window passed in.
  const auto click = [](CheckBox* FrmInput::*box) {
    return [box](FrmInput& in) { (in.*box)->click(); };
  };
  const auto clickEstimate = [](int i) { return [i](FrmInput& in) { in.chkEstimate(i).click(); }; };
  const auto clickSurveyParameter = [](int i) { return [i](FrmInput& in) { in.chkSurvSelParEst(i).click(); }; };
  const auto none = [](FrmInput&) {};
  const auto txt = [](const char* name) { return QString::fromLatin1(name); };
  // The rows run in order on one window with no reset, and setUp is never undone. The 3-parameter
  // curve chosen for fishery log gamma is still in force for the log beta and log a50 rows, and
  // both nonparametric models stay chosen for every later row.
  const EstimateRow rows[] = {
      {"M with its prior and CV", none, clickEstimate(1), clickEstimate(1),
       {txt("cmbMType"), txt("txtEstimate(0)"), txt("txtEstimate(1)")}},
      {"survey q", none, clickEstimate(2), clickEstimate(2), {txt("txtEstimate(2)")}},
      {"survey exponent", none, clickEstimate(3), clickEstimate(3), {txt("txtEstimate(3)")}},
      {"fishery sample size", none, clickEstimate(4), clickEstimate(4), {txt("txtEstimate(4)")}},
      {"initial equilibrium F", none, clickEstimate(5), clickEstimate(5), {txt("txtEstimate(5)")}},
      {"status criteria", none, clickEstimate(6), clickEstimate(6),
       {txt("txtEstimate(12)"), txt("txtEstimate(13)"), txt("txtEstimate(14)"), txt("txtEstimate(15)")}},
      {"CPUE q (ticked as designed)", none, clickEstimate(10), clickEstimate(10), {txt("txtEstimate(10)")}},
      {"CPUE exponent", none, clickEstimate(11), clickEstimate(11), {txt("txtEstimate(11)")}},
      {"mean log recruitment", none, click(&FrmInput::chkEstimateLogRec), click(&FrmInput::chkEstimateLogRec),
       {txt("txtPhaseLogRec")}},
      {"recruitment deviations", none, click(&FrmInput::chkEstimateRecDev), click(&FrmInput::chkEstimateRecDev),
       {txt("txtPhaseRecDev")}},
      {"mean log F", none, click(&FrmInput::chkEstimateFMort), click(&FrmInput::chkEstimateFMort),
       {txt("txtPhaseFMort")}},
      {"F deviations", none, click(&FrmInput::chkEstimateFMortDev), click(&FrmInput::chkEstimateFMortDev),
       {txt("txtPhaseFMortDev")}},
      {"fishery log gamma", [](FrmInput& in) { in.opFishSelParametric(1).click(); },
       click(&FrmInput::chkEstimateFishGamma), click(&FrmInput::chkEstimateFishGamma), {txt("txtPhaseFishGamma")}},
      {"fishery log beta", none, click(&FrmInput::chkEstimateFishBeta), click(&FrmInput::chkEstimateFishBeta),
       {txt("txtPhaseFishBeta")}},
      {"fishery log a50", none, click(&FrmInput::chkEstimateFishA50), click(&FrmInput::chkEstimateFishA50),
       {txt("txtPhaseFishA50")}},
      {"nonparametric fishery selectivity", [](FrmInput& in) { in.opFSelModel(1).click(); },
       click(&FrmInput::chkFishSelNonParEst), click(&FrmInput::chkFishSelNonParEst), {txt("txtPhaseFSelNonPar")}},
      {"survey log gamma", [](FrmInput& in) { in.opSurvSelParametric(1).click(); }, clickSurveyParameter(0),
       clickSurveyParameter(0), {txt("txtSurvSelParEst(0)")}},
      {"survey log beta", none, clickSurveyParameter(1), clickSurveyParameter(1), {txt("txtSurvSelParEst(1)")}},
      {"survey log a50", none, clickSurveyParameter(2), clickSurveyParameter(2), {txt("txtSurvSelParEst(2)")}},
      {"nonparametric survey selectivity", [](FrmInput& in) { in.opSurvSelModel(1).click(); },
       click(&FrmInput::chkSurvSelNonParEst), click(&FrmInput::chkSurvSelNonParEst), {txt("txtSurvSelNonParEst")}},
      {"survey sample sizes", none, [](FrmInput& in) { in.listSurvSample->setSelected(1, true); },
       [](FrmInput& in) { in.listSurvSample->setSelected(1, false); }, {txt("txtEstSurvSample")}},
      {"shrinkage", none, click(&FrmInput::chkShrink), click(&FrmInput::chkShrink),
       {txt("txtShrink"), txt("txtShrinkFactor")}},
      {"bootstrapping", none, [](FrmInput& in) { in.opBoot(1).click(); }, [](FrmInput& in) { in.opBoot(0).click(); },
       {txt("txtNBoot"), txt("txtBootSeed")}},
  };
  for (const EstimateRow& row : rows) {
    SCOPED_TRACE(row.name);
    row.setUp(input());
    // The snapshot is taken after setUp, so only the toggle's own effect is compared.
    const std::set<QString> before = controlsOn();
    row.toggle(input());
    // The toggle must change exactly the row's own controls, no more and no fewer.
    EXPECT_EQ(changed(before, controlsOn()), row.own);
    row.back(input());
    // Undoing the toggle must restore exactly the state seen before it.
    EXPECT_EQ(controlsOn(), before);
  }
  EXPECT_TRUE(services.boxes().isEmpty());
}

// Both models start nonparametric. Boxes are then ticked with setValue under a model they do not
// apply to, and the models are switched back by clicks. No phase may turn on, even though the
// boxes stay ticked.
TEST_F(EstimateBoxesTest, ABoxTickedWhereItDoesNotApplyLeavesItsPhaseAsItIs) {
  // A case reader ticks boxes from code, whatever the model.
  FrmInput& in = input();
  in.opFSelModel(1).click();
  in.opSurvSelModel(1).click();
  const std::set<QString> before = controlsOn();
  in.chkEstimateFishBeta->setValue(1);
  in.chkSurvSelParEst(1).setValue(1);
  in.opFSelModel(0).click();  // unticks nonparametric's box, ticks nothing
  in.opSurvSelModel(0).click();
  in.opSurvSelParametric(0).click();
  // Ticks log gamma while the flat-topped curve is chosen, where it is not offered.
  in.chkSurvSelParEst(0).setValue(1);  // log gamma under the flat-topped curve
  EXPECT_EQ(changed(before, controlsOn()), std::set<QString>());
}

TEST_F(OptionsTest, TheInitialEquilibriumBoxReshapesTheRecruitmentDeviationsEitherWay) {
  FrmInput& in = input();
  CellSheet& deviations = pin().CellSheet1(0);
  {
    // A recruitment year after the first year, chosen with the handlers quiet.
    const InputLoadingScope quiet(app.state);
    in.cmbRecYr->setText(QStringLiteral("1985"));
  }
  deviations.setTextMatrix(20, 1, QStringLiteral("0.25"));  // 1990
  // Row 20 holds 1990 because row 1 is 1971, so 0.25 is tied to the year 1990.
  ASSERT_EQ(deviations.TextMatrix(20, 0), "1990");

  in.chkEstimate(5).click();  // the first deviation year is 1980 - 10 + 1 either way
  // Ticked gives 31 rows: a header plus the 30 years 1971 to 2000.
  EXPECT_EQ(deviations.Rows(), 31);
  EXPECT_EQ(deviations.TextMatrix(1, 0), "1971");

  in.chkEstimate(5).click();
  EXPECT_EQ(columnTexts(deviations, 0).mid(1, 2), QStringList({"1985", "1986"}));
  // Unticked, the grid starts at the recruitment year 1985: a header plus 16 years, 17 rows. The
  // 1990 value moves to row 6.
  EXPECT_EQ(deviations.Rows(), 17);
  EXPECT_EQ(deviations.TextMatrix(6, 1), "0.25");
  EXPECT_EQ(app.state.CaseFirstRecDevYear, 1985);

  in.chkEstimate(5).click();
  // Ticking again restores 1971 to 2000, and 0.25 returns to the 1990 row. Values follow their
  // year, not their row.
  EXPECT_EQ(deviations.Rows(), 31);
  EXPECT_EQ(deviations.TextMatrix(1, 0), "1971");
  EXPECT_EQ(deviations.TextMatrix(20, 1), "0.25");
  EXPECT_EQ(app.state.CaseFirstRecDevYear, 1971);
}

TEST_F(OptionsTest, SampleSizePhaseStaysWhileAnySurveyIsTickedAndTheCpueFitColumnFollowsItsBox) {
  FrmInput& in = input();
  // The phase stays on while any list item is selected. Unselecting item 0 with item 1 still
  // selected keeps it.
  in.listSurvSample->setSelected(0, true);
  in.listSurvSample->setSelected(1, true);
  in.listSurvSample->setSelected(0, false);
  EXPECT_TRUE(visible(*in.txtEstSurvSample));
  EXPECT_TRUE(enabled(*in.lblEstSurvSample));
  in.listSurvSample->setSelected(1, false);
  EXPECT_FALSE(visible(*in.txtEstSurvSample));
  EXPECT_FALSE(enabled(*in.lblEstSurvSample));

  // The CPUE fit box switches column 2 of grid 5 between width 1300 and 0.
  in.chkFitFishCPUE->click();
  EXPECT_EQ(in.CellSheet(5).ColWidth(2), 1300);
  in.chkFitFishCPUE->click();
  EXPECT_EQ(in.CellSheet(5).ColWidth(2), 0);
}

}  // namespace
}  // namespace inputeditor
