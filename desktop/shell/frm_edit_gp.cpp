/*
 * Edits the general parameter ranges: the first and last year, and the largest number of ages and
 * of surveys. Form_Load fills the boxes from the case state. The check box switches the last-year
 * box between following the current year, disabled, and the stored maximum. OK reads each box
 * through boxValue and refuses the first empty or invalid one with a message. It warns when the
 * new ranges would cut the loaded case, then stores the values, rewrites the settings file and
 * refills the input-data window's lists before closing.
 */
#include "desktop/shell/frm_edit_gp.h"

#include <optional>

#include "desktop/app/app.h"
#include "desktop/app/settings.h"
#include "desktop/app/utils.h"
#include "desktop/inputeditor/dimension_lists.h"
#include "platform/control_geometry.h"
#include "platform/handler_guard.h"
#include "platform/numbers.h"
#include "platform/runtime_error.h"
#include "platform/services.h"

namespace shell {

namespace {

// The largest value a 16-bit setting holds; every range value is stored with toInt16.
constexpr int Largest16Bit = 32767;

// A range box's value: its leading number, or nothing when it is empty.
// A number no 16-bit setting can hold reads as too large.
std::optional<double> boxValue(const platform::TextBox& box) {
  // An empty box is kept apart from a zero, so the handler can ask for a missing value with its
  // own message.
  if (box.Text().isEmpty()) return std::nullopt;
  try {
    return platform::leadingNumber(box.Text());
  } catch (const platform::RuntimeError&) {
    // A box whose leadingNumber raises a RuntimeError reads as 32768, one past Largest16Bit.
    // validRangeValue then refuses it with that box's invalid-value message, instead of the error
    // leaving the handler.
    return Largest16Bit + 1.0;
  }
}

// The lower bound is checked before rounding and the upper one after it: 0.9 is refused even if it
// would round to 1, and 40000 is refused as too large.
bool validRangeValue(double value) { return value >= 1 && platform::roundHalfEven(value) <= Largest16Bit; }

}  // namespace

FrmEditGP::FrmEditGP(platform::WindowRegistry& registry) : Form(Kind::Dialog), app(App::of(registry)) {
  buildLayout();
  platform::connectGuarded(chkAuto, &platform::CheckBox::Click, this, &FrmEditGP::chkAuto_Click);
  platform::connectGuarded(cmdOK, &platform::CommandButton::Click, this, &FrmEditGP::cmdOK_Click);
  platform::connectGuarded(cmdCancel, &platform::CommandButton::Click, this, &FrmEditGP::cmdCancel_Click);
}

void FrmEditGP::buildLayout() {
  using namespace platform;
  setObjectName(QStringLiteral("frmEditGP"));
  setWindowTitle(QStringLiteral("Edit General Parameter Ranges"));
  setFixedSize(406, 330);

  Label1 = placed(new Label(QStringLiteral("Type new values in the boxes below to edit the allowable range of values "
                                           "for the following General Parameters."),
                            this),
                  QStringLiteral("Label1"), 120, 120, 5800, 480);
  Label1->setWordWrap(true);

  Frame2 = placed(new Frame(QStringLiteral("Start Year and End Year"), this), QStringLiteral("Frame2"), 120, 720, 5800,
                  900);
  txtYr.add(0, placed(new TextBox(Frame2), QStringLiteral("txtYr(0)"), 240, 360, 900, 315));
  Label2 = placed(new Label(QStringLiteral("to"), Frame2), QStringLiteral("Label2"), 1260, 400, 300, 255);
  txtYr.add(1, placed(new TextBox(Frame2), QStringLiteral("txtYr(1)"), 1620, 360, 900, 315));
  chkAuto = placed(new CheckBox(QStringLiteral("Auto Update to Current Year"), Frame2), QStringLiteral("chkAuto"), 2760,
                   360, 2900, 315);

  // The ages and the surveys: "1 to" and the largest number.
  Frame3 = placed(new Frame(QStringLiteral("Number of Ages"), this), QStringLiteral("Frame3"), 120, 1740, 2840, 780);
  lblAgeStart = placed(new Label(QStringLiteral("1"), Frame3), QStringLiteral("lblAgeStart"), 360, 400, 300, 255);
  Label3 = placed(new Label(QStringLiteral("to"), Frame3), QStringLiteral("Label3"), 780, 400, 300, 255);
  txtAges = placed(new TextBox(Frame3), QStringLiteral("txtAges"), 1140, 360, 900, 315);
  Frame4 = placed(new Frame(QStringLiteral("Number of Surveys"), this), QStringLiteral("Frame4"), 3080, 1740, 2840, 780);
  lblSurveyStart =
      placed(new Label(QStringLiteral("1"), Frame4), QStringLiteral("lblSurveyStart"), 360, 400, 300, 255);
  Label4 = placed(new Label(QStringLiteral("to"), Frame4), QStringLiteral("Label4"), 780, 400, 300, 255);
  txtSurveys = placed(new TextBox(Frame4), QStringLiteral("txtSurveys"), 1140, 360, 900, 315);

  Label7 = placed(new Label(QStringLiteral("Values entered here apply to Tervane each time you open the program. They "
                                           "control the range of values that you can select from when creating a new "
                                           "case. It is recommended that you do not change the values unless your "
                                           "model cannot fit within the current ranges."),
                            this),
                  QStringLiteral("Label7"), 120, 2640, 5800, 1080);
  Label7->setWordWrap(true);

  cmdOK = placed(new CommandButton(QStringLiteral("OK"), this), QStringLiteral("cmdOK"), 1680, 4260, 1200, 375);
  cmdCancel =
      placed(new CommandButton(QStringLiteral("Cancel"), this), QStringLiteral("cmdCancel"), 3120, 4260, 1200, 375);
}

// --- Case state to controls

void FrmEditGP::Form_Load() {
  const CaseState& s = app.state;
  txtYr(0).setText(QString::number(s.YearListMin));
  showLastYear(s.YearListMaxIsCurrent);
  chkAuto->setValue(s.YearListMaxIsCurrent ? 1 : 0);
  txtAges->setText(QString::number(s.MaxAges));
  txtSurveys->setText(QString::number(s.MaxSurveys));
}

void FrmEditGP::showLastYear(bool followsCurrent) {
  platform::TextBox& lastYear = txtYr(1);
  if (followsCurrent) {
    const int year = CurrentYear(app);
    // An empty box compares unequal to the year, so it gets filled; a box that already reads the
    // current year is left as it is.
    if (boxValue(lastYear) != year) lastYear.setText(QString::number(year));
    lastYear.setBackColor(platform::color::ButtonFace);
    lastYear.setEnabled(false);
  } else {
    // Unchecking drops whatever the box held and shows the stored maximum.
    lastYear.setText(QString::number(app.state.YearListMax));
    lastYear.setBackColor(platform::color::WindowBackground);
    lastYear.setEnabled(true);
  }
}

void FrmEditGP::chkAuto_Click() { showLastYear(chkAuto->Value() == 1); }

// --- Controls to the case

void FrmEditGP::cmdOK_Click() {
  platform::Services& services = app.services();
  auto refuse = [&](const char* message) { services.msgBox(QString::fromLatin1(message), platform::mb::Exclamation); };
  const bool followsCurrent = chkAuto->Value() == 1;

  // Checks run in the order of the boxes, and the first one that fails ends the handler with its
  // message and stores nothing.
  const auto firstYear = boxValue(txtYr(0));
  if (!firstYear) return refuse("Please Enter a Minimum Value for the Year Range");
  if (!validRangeValue(*firstYear)) return refuse("Invalid Value for the Year Range Minimum Value");
  const auto lastYear = boxValue(txtYr(1));
  // While the last year follows the current year, its box is neither required nor checked.
  if (!followsCurrent) {
    if (!lastYear) return refuse("Please Enter a Maximum Value for the Year Range");
    if (!validRangeValue(*lastYear)) return refuse("Invalid Value for the Year Range Maximum Value");
  }
  // When the last year follows the current year and its box is empty, the current year stands in
  // for the last year.
  const double last = lastYear.value_or(CurrentYear(app));
  // Compared as they will be stored, whole years.
  if (platform::roundHalfEven(*firstYear) >= platform::roundHalfEven(last))
    return refuse("Year Range Minimum Must Be Less Than Year Range Maximum");
  const auto maxAges = boxValue(*txtAges);
  if (!maxAges) return refuse("Please Enter a Maximum Value for the Age Range");
  if (!validRangeValue(*maxAges)) return refuse("Invalid Value for the Age Range Maximum Value");
  const auto maxSurveys = boxValue(*txtSurveys);
  if (!maxSurveys) return refuse("Please Enter a Maximum Value for the Number of Surveys");
  if (!validRangeValue(*maxSurveys)) return refuse("Invalid Value for the Number of Surveys Maximum Value");

  // The warning compares the unrounded values with the case fields, and only after every box has
  // passed.
  if (conflictsWithCase(*firstYear, last, *maxAges, *maxSurveys)) {
    const int answer = services.msgBox(
        platform::joinLines({QStringLiteral("Warning! The New General Parameter Ranges Conflict"),
                             QStringLiteral("with the General Parameters of the Current Input Data."),
                             QStringLiteral("Some Data May Be Deleted."), QString(),
                             QStringLiteral("Do You Wish to Continue?")}),
        platform::mb::OKCancel + platform::mb::Exclamation);
    // Cancel leaves the window open and the state untouched; OK goes on to store the values.
    if (answer == platform::answer::Cancel) return;
  }

  CaseState& s = app.state;
  // All five fields are set before the settings file is written, so the file gets the new ranges
  // together.
  s.YearListMin = platform::toInt16(*firstYear);
  s.YearListMax = platform::toInt16(last);
  s.MaxAges = platform::toInt16(*maxAges);
  s.MaxSurveys = platform::toInt16(*maxSurveys);
  s.YearListMaxIsCurrent = followsCurrent;
  WriteSettingsFile(app);
  // The input-data window's year, age and survey lists follow the new
  // ranges, applied to the case through their handlers.
  inputeditor::FillYearAndAgeCombos(app);
  // The window closes only after a successful store; every refusal above leaves it open, with the
  // boxes as typed.
  app.unload(*this);
}

bool FrmEditGP::conflictsWithCase(double firstYear, double lastYear, double maxAges, double maxSurveys) const {
  const CaseState& s = app.state;
  // A case year of zero or less counts as unset and never conflicts. With a range of 1950 to 2000,
  // a case first year of 1940 conflicts.
  auto outside = [&](int year) { return year > 0 && (year < firstYear || year > lastYear); };
  // Ages and surveys conflict only when the case has some and the new maximum is smaller: a case
  // of 12 ages against a maximum of 10 warns.
  return outside(s.CaseFirstYear) || outside(s.CaseLastYear) || (s.CaseNumAges > 0 && maxAges < s.CaseNumAges) ||
         (s.CaseNumSurveys > 0 && maxSurveys < s.CaseNumSurveys);
}

// Cancel closes the window without touching the case state or the settings file.
void FrmEditGP::cmdCancel_Click() { app.unload(*this); }

}  // namespace shell
