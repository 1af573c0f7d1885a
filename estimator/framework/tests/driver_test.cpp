// The estimation driver on the toy model: estimates and standard errors
// against the analytic answer, phases and report names, output files,
// command line, failure exits and stale outputs.
#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <cmath>
#include <regex>
#include <vector>

#include "run_util.h"
#include "toy_model.h"

namespace {

using fwtest::Folder;
using RunResult = fwtest::Run;
namespace fs = std::filesystem;

// The toy case of fixtures/toy.dat in closed form. The objective is
//   f = f0 + (mu-m0)²/2s_mu² + Σ(dev-d)²/2s_d² + Σ(sel-t)²/2s_t² + (mu+sel11-c)²/2s_c²
// with dev centred and 10000 mean² on the raw deviations.
struct Analytic {
  // Constants of toy.dat: the prior mean and sd of mu, the sd of the deviations and of sel, the
  // target c of mu+sel11 and its sd, and the constant f0.
  double m0 = 1.2, s_mu = 0.5, s_d = 0.2, s_t = 0.3, c = 2.0, s_c = 0.4, f0 = 7.25;
  std::vector<double> d = {0.3, -0.2, 0.1, 0.4};
  std::vector<double> t = {0.5, -0.25, 1.0, 2.0, -1.5};
  Eigen::Matrix2d cov;
  double mu, sel11;
  // Only mu and sel(1,1) are coupled, through the c term, so the minimum solves the 2×2 system P·x
  // = b, and P, the Hessian of f in those two, gives their covariance as its inverse.
  Analytic() {
    Eigen::Matrix2d P;
    // With these constants, P(0,0) = 1/0.25 + 1/0.16 = 10.25 and the off-diagonal is 6.25.
    P << 1 / (s_mu * s_mu) + 1 / (s_c * s_c), 1 / (s_c * s_c), 1 / (s_c * s_c), 1 / (s_t * s_t) + 1 / (s_c * s_c);
    const Eigen::Vector2d b(m0 / (s_mu * s_mu) + c / (s_c * s_c), t[0] / (s_t * s_t) + c / (s_c * s_c));
    const Eigen::Vector2d x = P.ldlt().solve(b);
    mu = x(0);
    sel11 = x(1);
    cov = P.inverse();
  }
  double dmean() const { return (d[0] + d[1] + d[2] + d[3]) / 4.0; }
  double f() const {
    const double n = 4.0;
    // At the minimum each dev equals d − dmean, so Σ(dev−d)² is 4·dmean²; with dmean = 0.15 that
    // term is 0.5·4·0.0225/0.04 = 1.125. The other sel elements sit on their targets and add 0.
    return f0 + 0.5 * std::pow(mu - m0, 2) / (s_mu * s_mu) + 0.5 * n * dmean() * dmean() / (s_d * s_d) +
           0.5 * std::pow(sel11 - t[0], 2) / (s_t * s_t) + 0.5 * std::pow(mu + sel11 - c, 2) / (s_c * s_c);
  }
};

void expectRel(double actual, double expected, const std::string& what) {
  // Relative tolerance of 1e-5; for an expected 0 the scale floor of 1e-12 makes it practically
  // exact.
  EXPECT_LE(std::fabs(actual - expected), 1e-5 * std::max(std::fabs(expected), 1e-12))
      << what << ": " << actual << " against " << expected;
}

// The toy case with its last line (flat, phase_sel, phase_mu, f_const) replaced.
std::string toyWith(const std::string& lastLine) {
  std::string dat = fwtest::slurp(fs::path(TERVANE_TEST_SOURCE_DIR) / "fixtures" / "toy.dat");
  // The replaced text is exactly 10 characters long. If it is missing, rfind gives npos and
  // std::string::replace throws std::out_of_range.
  dat.replace(dat.rfind("0 3 1 7.25"), 10, lastLine);
  return dat;
}

// The tests change the working directory into temporary folders, so the fixture puts it back after
// each one.
class Driver : public testing::Test {
 protected:
  void SetUp() override { old_ = fs::current_path(); }
  void TearDown() override { fs::current_path(old_); }
  fs::path old_;
};

TEST_F(Driver, ToyModelEstimatesAndStandardErrorsEqualTheAnalyticAnswer) {
  Folder dir;
  dir.copyFixture("toy.dat", "toy.dat");
  fs::current_path(dir.path());
  // Runs the model in this process; the captured standard output is discarded.
  std::string a0 = "fw_toy_model", a1 = "-ind", a2 = "toy.dat";
  char* argv[] = {a0.data(), a1.data(), a2.data()};
  testing::internal::CaptureStdout();
  model_parameters mp(0, 3, argv);
  mp.computations(3, argv);
  testing::internal::GetCapturedStdout();

  const Analytic a;
  expectRel(mp.mu.v, a.mu, "mu");
  expectRel(mp.sel(1, 1).v, a.sel11, "sel(1,1)");
  for (int i = 1; i <= 4; ++i) expectRel(mp.dev(i).v, a.d[std::size_t(i - 1)] - a.dmean(), "dev");
  expectRel(mp.sel(2, 3).v, a.t[4], "sel(2,3)");
  expectRel(value(mp.f), a.f(), "f");
  // fixed is bounded −1..1 and is never active, so it stays at the midpoint 0.
  EXPECT_EQ(mp.fixed.v, 0.0);  // never active: the midpoint of -1..1

  const auto& rows = mp.sdreport_rows();
  // 1 mu, 4 dev, 2 + 3 sel, 1 mu_plus_sel, 4 further report values of the deviations, and 1 last
  // row.
  ASSERT_EQ(rows.size(), 1u + 4u + 5u + 1u + 4u + 1u);  // fixed is not reported
  EXPECT_EQ(rows[0].name, "mu");
  expectRel(rows[0].std_dev, std::sqrt(a.cov(0, 0)), "sd mu");
  // A parameter row of a dev vector: its own transform only, no centring.
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(rows[std::size_t(i)].name, "dev");
    // This is the diagonal of the inverse of I/s_d² plus the curvature of the 10000·mean² penalty:
    // 0.04·0.75 + 1/20000 = 0.03005 with s_d = 0.2.
    expectRel(rows[std::size_t(i)].std_dev, std::sqrt(a.s_d * a.s_d * 0.75 + 1.0 / 20000.0), "sd dev");
  }
  expectRel(rows[5].std_dev, std::sqrt(a.cov(1, 1)), "sd sel(1,1)");
  // These sel elements have only their own prior, so each sd is s_t.
  for (int k = 6; k <= 9; ++k) expectRel(rows[std::size_t(k)].std_dev, a.s_t, "sd sel");
  EXPECT_EQ(rows[10].name, "mu_plus_sel");
  expectRel(rows[10].value, a.mu + a.sel11, "musel");
  // var(mu + sel11) = var mu + var sel11 + 2·cov.
  expectRel(rows[10].std_dev, std::sqrt(a.cov(0, 0) + a.cov(1, 1) + 2 * a.cov(0, 1)), "sd musel");
  // A report variable carries the centring through its gradient.
  for (int k = 11; k <= 14; ++k) expectRel(rows[std::size_t(k)].std_dev, a.s_d * std::sqrt(0.75), "sd devc");
  EXPECT_EQ(rows[15].std_dev, 0.0);
}

TEST_F(Driver, ReportedValuesAreTheEstimatesAfterASerialHessian) {
  Folder dir;
  dir.copyFixture("toy.dat", "toy.dat");
  fs::current_path(dir.path());
  // Two phases: five active elements, too few to share the Hessian out.
  std::string a0 = "fw_toy_model", a1 = "-ind", a2 = "toy.dat", a3 = "-maxph", a4 = "2";
  char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), a4.data()};
  testing::internal::CaptureStdout();
  model_parameters mp(0, 5, argv);
  mp.computations(5, argv);
  testing::internal::GetCapturedStdout();
  const auto& rows = mp.sdreport_rows();
  ASSERT_GE(rows.size(), 5u);
  // Exact equality: after the Hessian the parameters are back at the estimates that were reported.
  EXPECT_EQ(rows[0].value, mp.mu.v);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(rows[std::size_t(i)].value, mp.dev(i).v);
}

TEST_F(Driver, PhasesReportUnderTheirNamesAndTheParFileComesBeforeTheLastReport) {
  Folder dir;
  dir.copyFixture("toy.dat", "fw_toy_model.dat");
  // Runs the built program in the folder; the data file is named after the program, so no -ind is
  // needed.
  const RunResult r = dir.run("");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(dir.has("fw_toy_model.r01"));
  EXPECT_TRUE(dir.has("fw_toy_model.r02"));
  EXPECT_TRUE(dir.has("fw_toy_model.rep"));
  EXPECT_FALSE(dir.has("fw_toy_model.r03"));
  // Phases before the last write .r01, .r02, …; the last phase writes .rep. The four digits of
  // "active" are mu, dev, sel and fixed in that order.
  EXPECT_NE(dir.read("fw_toy_model.r01").find("phase 1\n"), std::string::npos);
  // mu from phase 1; dev from 2; sel from 3; fixed never.
  EXPECT_NE(dir.read("fw_toy_model.r01").find("active 1000"), std::string::npos);
  EXPECT_NE(dir.read("fw_toy_model.r02").find("active 1100"), std::string::npos);
  EXPECT_NE(dir.read("fw_toy_model.rep").find("active 1110"), std::string::npos);
  // The .par is written no later than the .rep.
  EXPECT_LE(fs::last_write_time(dir / "fw_toy_model.par"), fs::last_write_time(dir / "fw_toy_model.rep"));
  // The Hessian and final_calcs run in the last phase.
  EXPECT_EQ(dir.read("final_calcs.txt"), "phase 3\n");
  EXPECT_TRUE(dir.has("fw_toy_model.std"));
  EXPECT_TRUE(dir.has("fw_toy_model.cor"));
  EXPECT_TRUE(dir.has("fw_toy_model.eva"));
}

TEST_F(Driver, PhaseWithoutActiveParametersEvaluatesOnceAndReports) {
  Folder dir;
  // The last line is flat, phase_sel, phase_mu, f_const, so nothing is active in phase 1, which
  // still evaluates f once and writes its gradients.
  dir.write("fw_toy_model.dat", toyWith("0 3 2 7.25"));  // mu and dev from phase 2
  const RunResult r = dir.run("-nohess");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string r01 = dir.read("fw_toy_model.r01");
  EXPECT_NE(r01.find("active 0000"), std::string::npos) << r01;
  EXPECT_NE(r01.find("gradients\n"), std::string::npos) << r01;
  EXPECT_NE(dir.read("fw_toy_model.rep").find("active 1110"), std::string::npos);
}

TEST_F(Driver, LastPhaseWithoutActiveParametersStillWritesStdAndCor) {
  Folder dir;
  dir.write("fw_toy_model.dat", toyWith("0 3 2 7.25"));  // nothing active in phase 1
  const RunResult r = dir.run("-maxph 1");
  ASSERT_EQ(r.status, 0) << r.err;
  // No parameter to vary: every report variable has a standard deviation of 0.
  const std::string std = dir.read("fw_toy_model.std");
  // mu starts at 1.5, the midpoint of 0..3, and sel(1,1) at 0, so mu_plus_sel is 1.5 with sd 0.
  EXPECT_NE(std.find("1   mu_plus_sel  1.5000e+00 0.0000e+00\n"), std::string::npos) << std;
  EXPECT_TRUE(dir.has("fw_toy_model.cor"));
  EXPECT_TRUE(dir.has("final_calcs.txt"));
}

// The .std, .cor and .par must match the stored golden files byte for byte.
TEST_F(Driver, GoldenStdCorAndParFiles) {
  Folder dir;
  dir.copyFixture("toy_midpoint.dat", "fw_toy_model.dat");
  dir.copyFixture("toy_midpoint.pin", "fw_toy_model.pin");
  const RunResult r = dir.run("");
  ASSERT_EQ(r.status, 0) << r.err;
  const fs::path golden = fs::path(TERVANE_TEST_SOURCE_DIR) / "fixtures" / "golden";
  for (const char* ext : {".std", ".cor", ".par"})
    EXPECT_EQ(dir.read(std::string("fw_toy_model") + ext), fwtest::slurp(golden / (std::string("fw_toy_model") + ext)))
        << ext;
}

TEST_F(Driver, HessianNotPositiveDefiniteExitsWithoutStdOrCor) {
  Folder dir;
  // flat = 1 takes one element out of f, so the Hessian has a zero row: the run exits 1, prints
  // the message on both streams, deletes the stale files and still writes .rep and .par.
  dir.write("fw_toy_model.dat", toyWith("1 3 1 7.25"));  // flat: one element leaves f
  dir.write("fw_toy_model.std", "stale\n");
  dir.write("fw_toy_model.cor", "stale\n");
  const RunResult r = dir.run("");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("Hessian does not appear to be positive definite"), std::string::npos);
  EXPECT_NE(r.err.find("Hessian does not appear to be positive definite"), std::string::npos);
  EXPECT_FALSE(dir.has("fw_toy_model.std"));
  EXPECT_FALSE(dir.has("fw_toy_model.cor"));
  EXPECT_FALSE(dir.has("final_calcs.txt"));
  EXPECT_TRUE(dir.has("fw_toy_model.rep"));
  EXPECT_TRUE(dir.has("fw_toy_model.par"));
}

TEST_F(Driver, StaleStdAndCorAreDeletedAtStartUp) {
  Folder dir;
  dir.write("fw_toy_model.std", "stale\n");
  dir.write("fw_toy_model.cor", "stale\n");
  // The stale files go before any data is read, even though the run fails at its first data item.
  const RunResult r = dir.run("-ind missing.dat");  // stops at the first data item
  EXPECT_EQ(r.status, 1);
  EXPECT_FALSE(dir.has("fw_toy_model.std"));
  EXPECT_FALSE(dir.has("fw_toy_model.cor"));
}

TEST_F(Driver, QuitKeyEndsTheRunAfterTheCurrentPhasesFiles) {
  Folder dir;
  dir.copyFixture("toy.dat", "fw_toy_model.dat");
  // The second argument is standard input; a q ends the run after phase 1's .r01 and .par, with
  // status 0.
  const RunResult r = dir.run("", "q");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(dir.has("fw_toy_model.r01"));
  EXPECT_TRUE(dir.has("fw_toy_model.par"));
  EXPECT_FALSE(dir.has("fw_toy_model.r02"));
  EXPECT_FALSE(dir.has("fw_toy_model.rep"));
  EXPECT_FALSE(dir.has("fw_toy_model.std"));
  EXPECT_FALSE(dir.has("final_calcs.txt"));
}

// An output marked read-only (no write bit, which stops the superuser too)
// is refused and stays; the run goes on with everything it can still do
// and then ends with status 8, also when q ended it early.
TEST_F(Driver, AnOutputThatCannotBeWrittenEndsTheRunWithStatusEightAfterTheRest) {
  const struct {
    const char* name;
    const char* locked;
    const char* input;
    std::vector<const char*> written;
  } rows[] = {
      {"the .par, q in the first phase", "fw_toy_model.par", "q", {"fw_toy_model.r01"}},
      {"the .eva", "fw_toy_model.eva", "", {"fw_toy_model.rep", "fw_toy_model.std", "fw_toy_model.cor", "final_calcs.txt"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Folder dir;
    dir.copyFixture("toy.dat", "fw_toy_model.dat");
    dir.write(row.locked, "an earlier run's file\n");
    // Only read bits are left, for every class of user.
    fs::permissions(dir / row.locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const RunResult r = dir.run("", row.input);
    EXPECT_EQ(r.status, 8) << r.err;
    EXPECT_NE(r.err.find(std::string("Error: could not write ") + row.locked + "\n"), std::string::npos) << r.err;
    EXPECT_EQ(dir.read(row.locked), "an earlier run's file\n");
    for (const char* name : row.written) EXPECT_TRUE(dir.has(name)) << name;
  }
}

TEST_F(Driver, StartValueOutsideBoundsMovesInsideOnlyWhenActive) {
  Folder dir;
  dir.copyFixture("toy.dat", "fw_toy_model.dat");
  // In order: mu, the four devs, sel's rows of 2 and 3, and fixed. mu = 7 is outside 0..3 and
  // active, so it is reported and moved inside; fixed = 3.5 is outside −1..1 but never active, so
  // it stays silent and is written back as 3.5.
  dir.write("fw_toy_model.pin", "7.0\n0 0 0 0\n0 0\n0 0 0\n3.5\n");
  const RunResult r = dir.run("-nohess");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("start value 7 of mu is not inside its bounds 0 to 3"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("of fixed"), std::string::npos) << r.err;
  EXPECT_NE(dir.read("fw_toy_model.par").find("# fixed:\n3.5\n"), std::string::npos);
}

TEST_F(Driver, MaxfnZeroKeepsTheStartValuesInEveryPhase) {
  Folder dir;
  dir.copyFixture("toy.dat", "fw_toy_model.dat");
  const RunResult r = dir.run("-maxfn 0 -nohess");
  ASSERT_EQ(r.status, 0) << r.err;
  // mu bounded 0..3 starts at its midpoint, the others at 0.
  const std::string par = dir.read("fw_toy_model.par");
  // No function is evaluated to change them: mu keeps its midpoint 1.5 and the others keep 0.
  EXPECT_NE(par.find("# mu:\n1.5\n# dev:\n 0 0 0 0\n# sel:\n 0 0\n 0 0 0\n"), std::string::npos) << par;
  EXPECT_NE(r.out.find("Phase 1: no minimisation"), std::string::npos) << r.out;
}

struct OptionCase {
  const char* name;
  const char* args;
  int status;
  const char* out;  // regex searched in standard output ("" = none)
  const char* err;  // regex searched in standard error ("" = none)
  std::vector<const char*> present, absent;
};

TEST_F(Driver, CommandLineOptions) {
  // 4294967296 is 2³²; 4294967299 would become 3 if it were cut to an int, so seeing "Phase 1"
  // shows the value was ignored. 1e400 overflows a double. "-ind -nohess" rejects -nohess as a
  // file name but still applies it, so no .std is written.
  const OptionCase cases[] = {
      {"usage", "-?", 0, "Usage: fw_toy_model[\\s\\S]*-ind NAME[\\s\\S]*-nohess", "", {}, {"fw_toy_model.r01"}},
      {"help", "-help", 0, "Usage: fw_toy_model", "", {}, {"fw_toy_model.r01"}},
      {"unsupported option", "-mcmc 1000", 0, "", "option -mcmc not supported -- ignored", {"fw_toy_model.std"}, {}},
      {"-ind last", "-ind", 0, "", "Invalid input data command line option -- ignored", {"fw_toy_model.rep"}, {}},
      {"-ind before an option", "-ind -nohess", 0, "", "Invalid input data command line option -- ignored",
       {"fw_toy_model.rep"}, {"fw_toy_model.std"}},
      {"-ind names the data file", "-ind other.dat", 0, "", "", {"fw_toy_model.rep"}, {}},
      {"-ainp last", "-ainp", 0, "", "Invalid input parameter file command line option -- ignored", {}, {}},
      {"-ainp missing file", "-ainp nothere.pin", 1, "", "Error trying to open ascii inoput par file nothere.pin", {},
       {"fw_toy_model.r01"}},
      {"-nohess", "-nohess", 0, "", "", {"fw_toy_model.rep", "final_calcs.txt"}, {"fw_toy_model.std", "fw_toy_model.cor"}},
      {"-est", "-est", 0, "", "", {"fw_toy_model.rep", "final_calcs.txt"}, {"fw_toy_model.std"}},
      {"-maxfn", "-maxfn 2 -nohess", 0, "", "Function evaluation limit of 2 reached in phase 1", {"fw_toy_model.rep"}, {}},
      {"-maxph 1", "-maxph 1", 0, "Phase 1", "", {"fw_toy_model.rep", "fw_toy_model.std"}, {"fw_toy_model.r01"}},
      {"-phase 3", "-phase 3", 0, "Phase 3", "", {"fw_toy_model.rep"}, {"fw_toy_model.r01", "fw_toy_model.r02"}},
      {"-iprint 1", "-iprint 1 -nohess", 0, "Phase 3 progress: iteration 1,", "", {}, {}},
      {"-crit loose", "-crit 1 -nohess", 0, "Phase 3 final: [^\n]*, convergence criterion 1\n", "", {}, {}},
      {"-maxfn 0", "-maxfn 0 -nohess", 0, "Phase 3: no minimisation", "", {"fw_toy_model.rep"}, {}},
      {"-maxfn negative", "-maxfn -1 -nohess", 0, "", "Invalid value for option -maxfn -- ignored", {}, {}},
      {"-maxfn beyond an int", "-maxfn 4294967296 -nohess", 0, "", "Invalid value for option -maxfn -- ignored", {}, {}},
      {"-phase beyond an int", "-phase 4294967299", 0, "Phase 1", "Invalid value for option -phase -- ignored",
       {"fw_toy_model.r01"}, {}},
      {"-crit overflowing", "-crit 1e400 -nohess", 0, "", "Invalid value for option -crit -- ignored", {}, {}},
      {"-crit infinite", "-crit inf -nohess", 0, "", "Invalid value for option -crit -- ignored", {}, {}},
      {"-nox", "-nox -nohess", 0, "", "", {"fw_toy_model.rep"}, {}},
  };
  for (const auto& c : cases) {
    Folder dir;
    dir.copyFixture("toy.dat", "fw_toy_model.dat");
    // other.dat is there for the "-ind other.dat" case.
    dir.copyFixture("toy.dat", "other.dat");
    const RunResult r = dir.run(c.args);
    EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.err;
    // An empty pattern means that stream is not checked.
    if (*c.out) {
      EXPECT_TRUE(std::regex_search(r.out, std::regex(c.out))) << c.name << "\n" << r.out;
    }
    if (*c.err) {
      EXPECT_TRUE(std::regex_search(r.err, std::regex(c.err))) << c.name << "\n" << r.err;
    }
    for (const char* f : c.present) EXPECT_TRUE(dir.has(f)) << c.name << ": " << f;
    for (const char* f : c.absent) EXPECT_FALSE(dir.has(f)) << c.name << ": " << f;
  }
}

}  // namespace
