// The final step: reading projN's standard deviations and correlations back,
// the bootstrap's seeds, acceptance and numbering, the bootstrap file, and
// the exits of a run that cannot finish it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "estimator/tests/casegen/case_writer.h"
#include "estimator/final_calcs.h"
#include "estimator/tests/report_check.h"

using namespace testing_support;
using bootstrap::ReadStatus;

namespace {

namespace fs = std::filesystem;
using report_check::lines_of;

// ---- reading the standard-deviation and correlation files --------------------------

struct Row {
  // The defaults give every row the value 1 and the standard deviation 0.1.
  std::string name;
  std::string value = "1.0000e+00";
  std::string sd = "1.0000e-01";
};

// Rows as the framework lays them out: index, name, value, standard deviation.
std::string row_text(std::size_t i, const Row& r) {
  char buf[64];
  // The index takes four columns after two spaces, so row 5 begins "     5   ", which the tests
  // search for.
  std::snprintf(buf, sizeof buf, "  %4zu   ", i);
  return buf + r.name + "  " + r.value + " " + r.sd;
}

std::string std_text(const std::vector<Row>& rows, const std::string& eol = "\n") {
  // The header line ends with the chosen line end as well, so a CRLF case has CRLF on every line.
  std::string t = " index   name   value      std dev   " + eol;
  for (std::size_t i = 0; i < rows.size(); ++i) t += row_text(i + 1, rows[i]) + eol;
  return t;
}

// Correlation of rows i and j (from 1): 1 on the diagonal, else a value that
// tells the pair apart.
double corr(std::size_t i, std::size_t j) { return i == j ? 1.0 : 0.001 * double(10 * std::max(i, j) + std::min(i, j)); }

std::string cor_text(const std::vector<Row>& rows) {
  std::ostringstream t;
  // The determinant line comes before the header, and the header ends with the column numbers
  // 1..n.
  t << " The logarithm of the determinant of the hessian = 12.5\n index   name   value      std dev  ";
  for (std::size_t i = 1; i <= rows.size(); ++i) t << ' ' << i;
  t << '\n';
  for (std::size_t i = 1; i <= rows.size(); ++i) {
    t << row_text(i, rows[i - 1]) << ' ';
    // Only the lower triangle and the diagonal are written, one " %7.4f" field of eight characters
    // for each column up to the row's own.
    for (std::size_t j = 1; j <= i; ++j) {
      char buf[16];
      // Row 2, column 1 gives corr = 0.001 * 21, written as " 0.0210"; the diagonal gives "
      // 1.0000".
      std::snprintf(buf, sizeof buf, " %7.4f", corr(i, j));
      t << buf;
    }
    t << '\n';
  }
  return t.str();
}

std::vector<Row> rows_with_projN(int before, int ages) {
  std::vector<Row> rows;
  for (int i = 0; i < before; ++i) rows.push_back({"mean_log_rec"});
  // The standard deviation of age a reads as a.5000e+02: 150, 250 and 350 for ages 1 to 3.
  for (int a = 1; a <= ages; ++a) rows.push_back({"projN", "2.0000e+03", std::to_string(a) + ".5000e+02"});
  // A row after the projN rows checks that reading stops at the last age and ignores what follows.
  rows.push_back({"fullF"});
  return rows;
}

struct StdCase {
  const char* name;
  std::string text;
  ReadStatus status;
};

// Names each parameterised case in gtest's output by its name.
void PrintTo(const StdCase& c, std::ostream* os) { *os << c.name; }

std::vector<StdCase> std_cases() {
  std::vector<Row> nan_before = rows_with_projN(2, 3);
  // A NaN standard deviation in a row before projN's makes the whole read incomplete.
  nan_before[1].sd = "nan";
  std::vector<Row> bad_after = rows_with_projN(2, 3);
  // A row that does not parse after the projN rows is never reached, so the read still succeeds.
  bad_after.push_back({"fullF", "oops"});
  std::vector<Row> long_name = rows_with_projN(2, 3);
  long_name[0].name = std::string(200, 'x');
  std::vector<Row> apart = rows_with_projN(0, 3);
  // endN between the second and third projN rows breaks the block apart.
  apart.insert(apart.begin() + 2, Row{"endN"});
  // Four projN rows where three ages are asked for.
  std::vector<Row> too_many = rows_with_projN(1, 4);
  // A header of over a hundred characters replaces the writer's header line.
  const std::string long_header = std::string(100, ' ') + "header\n";
  std::string tabbed = std_text(rows_with_projN(2, 3));
  // Every space becomes a tab, including those inside the index column.
  std::replace(tabbed.begin(), tabbed.end(), ' ', '\t');
  return {
      {"after_other_rows", std_text(rows_with_projN(2, 3)), ReadStatus::read},
      {"crlf_line_ends", std_text(rows_with_projN(2, 3), "\r\n"), ReadStatus::read},
      {"tab_separated_fields", tabbed, ReadStatus::read},
      {"long_name_and_long_header", long_header + std_text(long_name).substr(std_text(long_name).find('\n') + 1),
       ReadStatus::read},
      {"unreadable_row_after_projN", std_text(bad_after), ReadStatus::read},
      {"not_a_number_before_projN", std_text(nan_before), ReadStatus::incomplete},
      {"no_projN_rows", std_text({{"M"}, {"meanR"}}), ReadStatus::incomplete},
      {"fewer_projN_rows_than_ages", std_text(rows_with_projN(2, 2)), ReadStatus::incomplete},
      {"more_projN_rows_than_ages", std_text(too_many), ReadStatus::incomplete},
      {"projN_rows_apart", std_text(apart), ReadStatus::incomplete},
      {"header_only", " index   name   value      std dev   \n", ReadStatus::incomplete},
      {"empty", "", ReadStatus::incomplete},
  };
}

class StdFile : public ::testing::TestWithParam<StdCase> {};

TEST_P(StdFile, ReadsProjNUntilTheFirstRowThatDoesNotParse) {
  TempFolder folder;
  const fs::path path = folder.path() / "tervane.std";
  { std::ofstream(path, std::ios::binary) << GetParam().text; }
  // Three ages are asked for; the file's projN rows start at row 3 because two rows precede them.
  const bootstrap::ProjNStdDev sd = bootstrap::read_projN_stdev(path.string(), 3);
  ASSERT_EQ(sd.status, GetParam().status);
  if (sd.status != ReadStatus::read) return;
  EXPECT_EQ(sd.first_index, 3);
  // The standard deviations are read by age from 1, whatever file row they came from.
  EXPECT_DOUBLE_EQ(sd.stdev(1), 150.0);
  EXPECT_DOUBLE_EQ(sd.stdev(2), 250.0);
  EXPECT_DOUBLE_EQ(sd.stdev(3), 350.0);
}

INSTANTIATE_TEST_SUITE_P(Files, StdFile, ::testing::ValuesIn(std_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StdFile, MissingFileIsNotOpened) {
  TempFolder folder;
  // A missing file gives not_opened for both readers, distinct from incomplete.
  EXPECT_EQ(bootstrap::read_projN_stdev((folder.path() / "tervane.std").string(), 3).status, ReadStatus::not_opened);
  EXPECT_EQ(bootstrap::read_projN_correlation((folder.path() / "tervane.cor").string(), 1, 3).status,
            ReadStatus::not_opened);
}

TEST(CorFile, LowerTriangleOfTheProjNRowsIsMirrored) {
  TempFolder folder;
  const fs::path path = folder.path() / "tervane.cor";
  { std::ofstream(path) << cor_text(rows_with_projN(2, 3)); }
  const bootstrap::ProjNCorrelation c = bootstrap::read_projN_correlation(path.string(), 3, 3);
  ASSERT_EQ(c.status, ReadStatus::read);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      EXPECT_DOUBLE_EQ(c.correlation(i, j), corr(std::size_t(i + 2), std::size_t(j + 2))) << i << "," << j;
  // The first and last ages: column 3 of file row 5, mirrored into row 1.
  EXPECT_DOUBLE_EQ(c.correlation(1, 3), 0.053);
}

TEST(CorFile, ProjNRowCutShortOrUnreadableRowBeforeItIsIncomplete) {
  TempFolder folder;
  const fs::path path = folder.path() / "tervane.cor";
  std::string text = cor_text(rows_with_projN(2, 3));
  // The end of the third projN row, file row 5.
  const std::size_t last_projN_end = text.find('\n', text.find("     5   projN"));
  { std::ofstream(path) << text.substr(0, last_projN_end - 8) + text.substr(last_projN_end); }
  EXPECT_EQ(bootstrap::read_projN_correlation(path.string(), 3, 3).status, ReadStatus::incomplete);

  std::vector<Row> rows = rows_with_projN(2, 3);
  // A value that does not read, in a row before projN's, also stops the reading.
  rows[0].value = "-nan";
  { std::ofstream(path) << cor_text(rows); }
  EXPECT_EQ(bootstrap::read_projN_correlation(path.string(), 3, 3).status, ReadStatus::incomplete);
}

// A row before projN's whose correlations are written otherwise than the
// writer writes them: a number in another form still reads, anything else
// ends the reading before projN.
TEST(CorFile, CorrelationOfAnEarlierRowMustReadAsANumber) {
  struct Case {
    const char* name;
    const char* field;
    ReadStatus status;
  };
  const Case cases[] = {
      {"exponent", "1.5e-01", ReadStatus::read},     {"no_leading_digit", "-.5", ReadStatus::read},
      {"whole_number", "1", ReadStatus::read},       {"not_a_number", "nan", ReadStatus::incomplete},
      {"two_points", "0.1.2", ReadStatus::incomplete}, {"trailing_letter", "0.1234x", ReadStatus::incomplete},
      {"bare_point", ".", ReadStatus::incomplete},    {"infinite", "-inf", ReadStatus::incomplete},
  };
  TempFolder folder;
  const fs::path path = folder.path() / "tervane.cor";
  for (const Case& c : cases) {
    std::string text = cor_text(rows_with_projN(2, 3));
    // Row 2's first correlation, " 0.0210".
    const std::size_t at = text.find(" 0.0210", text.find("     2   mean_log_rec"));
    ASSERT_NE(at, std::string::npos);
    text.replace(at + 1, 6, c.field);
    { std::ofstream(path) << text; }
    EXPECT_EQ(bootstrap::read_projN_correlation(path.string(), 3, 3).status, c.status) << c.name;
  }
}

// ---- the bootstrap draws ----------------------------------------------------------------

dvector vec(std::initializer_list<double> values) {
  // Indexed from 1 to the number of values.
  dvector v(1, int(values.size()));
  int i = 1;
  for (double x : values) v(i++) = x;
  return v;
}

dmatrix lower(std::initializer_list<std::initializer_list<double>> rows) {
  const int n = int(rows.size());
  dmatrix m(1, n, 1, n);
  // Zeroing first leaves the upper triangle 0, so L is lower triangular.
  m = 0.0;
  int i = 1;
  for (const auto& r : rows) {
    int j = 1;
    for (double x : r) m(i, j++) = x;
    ++i;
  }
  return m;
}

// mean + L * z with z from `seed`.
dvector draw_from(long seed, const dvector& mean, const dmatrix& L) {
  dvector z(mean.indexmin(), mean.indexmax());
  // Standard normals from the seed, so the expected draw is mean + L z with the seed under test.
  z.fill_randn(seed);
  return mean + L * z;
}

TEST(Bootstrap, AttemptsTakeSeedsAtGrowingStepsFromTheCasesSeed) {
  const dvector mean = vec({5000.0, 3000.0, 1000.0});
  const dmatrix L = lower({{100.0}, {20.0, 50.0}, {5.0, 10.0, 30.0}});
  std::ostringstream console;
  const bootstrap::Draws d = bootstrap::draw(mean, L, 4, 100, 1000, console);
  ASSERT_EQ(d.accepted.size(), 4u);
  EXPECT_EQ(d.attempts, 4);
  // Seeds grow by 1, 2 and 3 from 100: attempt t uses 100 + t(t - 1)/2.
  const long seeds[] = {100, 101, 103, 106};
  for (std::size_t i = 0; i < 4; ++i) {
    const dvector expected = draw_from(seeds[i], mean, L);
    for (int a = 1; a <= 3; ++a) EXPECT_DOUBLE_EQ(d.accepted[i](a), expected(a)) << "draw " << i + 1;
  }
  std::ostringstream first;
  // The first console line is the label and the accepted vector as the vector's own output writes
  // it.
  first << "Bootstrap 1 = " << d.accepted[0] << '\n';
  EXPECT_EQ(console.str().substr(0, first.str().size()), first.str());
}

TEST(Bootstrap, RejectedAttemptsUseUpSeedsButLeaveNoGapInTheNumbering) {
  // One age around 0: about half of the attempts have a negative number.
  const dvector mean = vec({0.0});
  const dmatrix L = lower({{1.0}});
  std::ostringstream console;
  const bootstrap::Draws d = bootstrap::draw(mean, L, 6, 100, 1000, console);
  std::vector<double> expected;
  long long t = 0;
  while (expected.size() < 6) {
    ++t;
    // Replays the seed rule: rejected attempts also take their seeds, so the next attempt's seed
    // moves on.
    const double x = draw_from(100 + t * (t - 1) / 2, mean, L)(1);
    if (x >= 0) expected.push_back(x);
  }
  // Without a rejection this test would not differ from the one before it.
  ASSERT_GT(t, 6) << "the case must reject some attempts";
  EXPECT_EQ(d.attempts, t);
  ASSERT_EQ(d.accepted.size(), 6u);
  std::ostringstream lines;
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_DOUBLE_EQ(d.accepted[i](1), expected[i]);
    // Accepted draws are numbered 1..6 without gaps; the two spaces match the written one-element
    // vector.
    lines << "Bootstrap " << i + 1 << " =  " << expected[i] << '\n';
  }
  EXPECT_EQ(console.str(), lines.str());
}

TEST(Bootstrap, StopsAtTheAttemptLimitWithWhatWasAccepted) {
  // The limit grows by 1000 for each draw asked for: 1000 * (3 + 1) = 4000, and 1000 with none
  // asked.
  EXPECT_EQ(bootstrap::attempt_limit(3), 4000);
  EXPECT_EQ(bootstrap::attempt_limit(0), 1000);
  std::ostringstream console;
  // A mean of -1e6 never gives a non-negative first age, so all 300 attempts are used.
  const bootstrap::Draws never = bootstrap::draw(vec({-1.0e6, 10.0}), lower({{1.0}, {0.0, 1.0}}), 2, 7, 300, console);
  EXPECT_EQ(never.attempts, 300);
  EXPECT_TRUE(never.accepted.empty());
  // A NaN mean is rejected too, not accepted.
  const bootstrap::Draws nan = bootstrap::draw(vec({NAN, 10.0}), lower({{1.0}, {0.0, 1.0}}), 2, 7, 50, console);
  EXPECT_EQ(nan.attempts, 50);
  EXPECT_TRUE(nan.accepted.empty());
  // No console lines are written when nothing is accepted.
  EXPECT_EQ(console.str(), "");
}

TEST(Bootstrap, SeedArithmeticDoesNotOverflowNearTheLargestSeed) {
  std::ostringstream console;
  const dvector mean = vec({100.0});
  const dmatrix L = lower({{1.0}});
  // The largest 32-bit signed seed; the third accepted draw's seed is it plus 0 + 1 + 2, done in
  // long arithmetic.
  const bootstrap::Draws d = bootstrap::draw(mean, L, 3, 2147483647, 10, console);
  ASSERT_EQ(d.accepted.size(), 3u);
  EXPECT_DOUBLE_EQ(d.accepted[2](1), draw_from(2147483647L + 3, mean, L)(1));
}

// ---- final_calcs of a model, in a child process ---------------------------------------

class FinalStep : public ::testing::Test {
 protected:
  FinalStep() {
    c_.data.nboot = 2;
    c_.data.seed = 100;
    // The case's files are written to a work folder and the model loaded from them.
    files_ = std::make_unique<CaseFiles>(c_.data, c_.start);
    model_ = std::make_unique<LoadedModel>(*files_);
  }
  fs::path work() const { return files_->work(); }
  void write(const std::string& name, const std::string& text) { std::ofstream(work() / name) << text; }
  report_check::ChildRun final_calcs() {
    // final_calcs ends the process, so it runs in a child whose status and output are captured.
    return report_check::run_in_child(work(), [&] { (**model_).final_calcs(); });
  }
  // The summary, naming the standard-deviation and bootstrap files as
  // holding their results or as not.
  std::string summary(bool std_there = true, bool boot_written = true) {
    // The summary's rule is 79 underscores.
    const std::string rule(79, '_');
    std::ostringstream s;
    s << rule << "\nTERVANE 1.4 is finished estimating model parameters\nModel results are in the file tervane.rep\n"
      << (std_there ? "Parameter estimates and their standard deviations are in tervane.std\n"
                    : "Parameter estimates and their standard deviations are not in tervane.std\n")
      << (boot_written ? "Bootstrap results are in tervane.boot\n" : "Bootstrap results are not in tervane.boot\n")
      << rule << "\nEstimate of stock numbers at age (000s) at start of 1995\n"
      << (**model_).projN << '\n'
      << rule << '\n';
    return s.str();
  }

  SmallCase c_ = report_check::tiny_case();
  std::unique_ptr<CaseFiles> files_;
  std::unique_ptr<LoadedModel> model_;
};

TEST_F(FinalStep, WithoutStdFile_SummaryThenExitEight) {
  // Only the correlation file exists: the summary names neither file, and the run exits with 8.
  write("tervane.cor", cor_text(rows_with_projN(2, 4)));
  const report_check::ChildRun run = final_calcs();
  EXPECT_EQ(run.status, 8);
  EXPECT_EQ(run.out, summary(false, false));
  EXPECT_EQ(run.err, "Error: Could not open tervane.std - file does not exist\n");
  EXPECT_FALSE(fs::exists(work() / "tervane.boot"));
}

TEST_F(FinalStep, WithoutCorFile_ExitEight) {
  write("tervane.std", std_text(rows_with_projN(2, 4)));
  const report_check::ChildRun run = final_calcs();
  EXPECT_EQ(run.status, 8);
  EXPECT_EQ(run.err, "Error: Could not open tervane.cor - file does not exist\n");
  EXPECT_FALSE(fs::exists(work() / "tervane.boot"));
}

TEST_F(FinalStep, StdFileWithoutProjN_ExitOneBeforeAnyDraw) {
  // A readable standard-deviation file without projN rows stops the step before any draw, with
  // exit 1.
  write("tervane.std", std_text({{"M"}, {"meanR"}}));
  write("tervane.cor", cor_text(rows_with_projN(2, 4)));
  const report_check::ChildRun run = final_calcs();
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "Error: tervane.std does not hold the 4 standard deviations of projN; no bootstrap draws\n");
  EXPECT_EQ(run.out.find("Bootstrap 1"), std::string::npos);
  EXPECT_FALSE(fs::exists(work() / "tervane.boot"));
}

TEST_F(FinalStep, CovarianceNotPositiveDefinite_SummaryWithoutBootstrapThenExitOne) {
  std::vector<Row> rows = rows_with_projN(2, 4);
  // Zero standard deviations make the covariance singular, so the Cholesky factorisation fails.
  for (Row& r : rows) r.sd = "0.0000e+00";
  write("tervane.std", std_text(rows));
  write("tervane.cor", cor_text(rows));
  const report_check::ChildRun run = final_calcs();
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, summary(true, false));
  EXPECT_EQ(run.err, "Error matrix not positive definite in choleski_decomp\n");
  EXPECT_FALSE(fs::exists(work() / "tervane.boot"));
}

TEST_F(FinalStep, NoAcceptableDraw_StopsAtTheLimitWritesWhatItHasAndExitsOne) {
  // No draw around -1e6 has non-negative numbers, so all 1000 * (2 + 1) = 3000 attempts are used.
  for (int a = 1; a <= 4; ++a) (**model_).projN(a) = -1.0e6;
  write("tervane.std", std_text(rows_with_projN(2, 4)));
  write("tervane.cor", cor_text(rows_with_projN(2, 4)));
  const report_check::ChildRun run = final_calcs();
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "Error: the bootstrap accepted 0 of 2 draws in 3000 attempts (the others had negative numbers at age); "
            "tervane.boot holds the 0 accepted draws\n");
  // After the summary one more rule closes the bootstrap part.
  EXPECT_EQ(run.out, summary() + std::string(79, '_') + '\n');
  EXPECT_TRUE(fs::exists(work() / "tervane.boot"));
  EXPECT_EQ(text_of(work() / "tervane.boot"), "");
}

TEST_F(FinalStep, BootstrapFileThatCannotBeWritten_ExitOne) {
  for (int a = 1; a <= 4; ++a) (**model_).projN(a) = 1.0e6;
  write("tervane.std", std_text(rows_with_projN(2, 4)));
  write("tervane.cor", cor_text(rows_with_projN(2, 4)));
  // A folder in the way of the bootstrap file makes it unwritable, while the draws are still
  // printed.
  fs::create_directories(work() / "tervane.boot" / "in the way");
  const report_check::ChildRun run = final_calcs();
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "Error: could not write the bootstrap file tervane.boot\n");
  EXPECT_NE(run.out.find("Bootstrap 2 = "), std::string::npos);
}

// ---- whole runs of the estimator ------------------------------------------------------------

// A case in three phases whose estimation ends with a positive definite Hessian.
SmallCase run_case(int nboot) {
  SmallCase c = small_case(15, 6, 2, true);
  c.data.nboot = nboot;
  c.data.seed = 100;
  c.data.phase_mean_log_rec = c.data.phase_avg_fmort = 1;
  c.data.phase_beta_FISH = c.data.phase_a50_FISH = c.data.phase_beta_SURVEY = c.data.phase_a50_SURVEY = 1;
  // Three phases: mean values and selectivities, then recruitment deviations, then F deviations.
  c.data.phase_rec_dev = 2;
  c.data.phase_fmort_dev = 3;
  return c;
}

// The desktop program reads the run's report; its projection agrees with the
// summary's.
void expect_report_read(const CaseFiles& files, const fs::path& report, const std::string& console) {
  LoadedModel model(files);
  std::vector<report_reading::Taken> taken;
  ASSERT_NO_THROW(taken = report_reading::read_report(text_of(report), report_check::dims_of(*model)));
  const auto projN = std::find_if(taken.begin(), taken.end(), [](const report_reading::Taken& t) {
    // The projection entry of the report.
    return t.what == "numbers at age in the year after the last";
  });
  ASSERT_NE(projN, taken.end());
  // Without console output only the report's readability is checked.
  if (console.empty()) return;
  std::string line;
  for (const std::string& w : projN->words) line += ' ' + w;
  // The summary's numbers at age follow the line naming the year after endyr, with the same words
  // as the report.
  EXPECT_NE(console.find("at start of " + std::to_string(int(model->endyr) + 1) + "\n" + line + "\n"), std::string::npos);
}

TEST(EstimatorRun, WritesEveryPhasesReportAndTheBootstrapDraws) {
  SmallCase c = run_case(3);
  CaseFiles files(c.data, c.start);
  const RunResult run = run_estimator(files);
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* name : {"tervane.r01", "tervane.r02", "tervane.rep", "tervane.std", "tervane.cor", "tervane.boot"})
    EXPECT_TRUE(fs::exists(files.work() / name)) << name;
  // Each phase but the last writes its own report, and the last writes the .rep instead.
  EXPECT_FALSE(fs::exists(files.work() / "tervane.r03"));
  const std::vector<std::string> boot = lines_of(text_of(files.work() / "tervane.boot"));
  ASSERT_EQ(boot.size(), 3u);
  for (std::size_t i = 0; i < boot.size(); ++i) {
    EXPECT_NE(run.out.find("Bootstrap " + std::to_string(i + 1) + " = " + boot[i] + "\n"), std::string::npos) << i;
    std::istringstream values(boot[i]);
    int n = 0;
    // Each line holds one non-negative number for each of the six ages.
    for (double x; values >> x; ++n) EXPECT_GE(x, 0.0);
    EXPECT_EQ(n, 6);
  }
  const std::string rule(79, '_');
  const std::size_t finished = run.out.find(rule + "\nTERVANE 1.4 is finished estimating model parameters\n");
  ASSERT_NE(finished, std::string::npos);
  // The summary comes before the first draw is printed.
  EXPECT_LT(finished, run.out.find("Bootstrap 1 = "));
  // The output ends with the closing rule and a newline, 80 characters.
  EXPECT_EQ(run.out.substr(run.out.size() - 80), rule + "\n");
  expect_report_read(files, files.work() / "tervane.rep", run.out);
  expect_report_read(files, files.work() / "tervane.r01", "");
}

TEST(EstimatorRun, WithoutHessianEndsWithExitEightAfterTheSummary) {
  SmallCase c = run_case(3);
  CaseFiles files(c.data, c.start);
  // Without the Hessian no standard-deviation file exists, so the final step exits 8 after the
  // summary.
  const RunResult run = run_estimator(files, {"-nohess"});
  EXPECT_EQ(run.status, 8);
  EXPECT_NE(run.out.find("Parameter estimates and their standard deviations are not in tervane.std\n"
                         "Bootstrap results are not in tervane.boot\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.err.find("Error: Could not open tervane.std - file does not exist\n"), std::string::npos) << run.err;
  EXPECT_TRUE(fs::exists(files.work() / "tervane.rep"));
  EXPECT_FALSE(fs::exists(files.work() / "tervane.boot"));
}

// Outputs marked read-only (no write bit, which stops the superuser too)
// are refused before anything is written and stay as they were, whatever
// the run can still do; each refusal is said on standard error, the
// summary names only the files this run wrote, and the run's status says
// that it could not write them all.
TEST(EstimatorRun, OutputsMarkedReadOnlyStayAndTheSummaryNamesOnlyWhatWasWritten) {
  const struct {
    const char* name;
    std::vector<std::string> locked;
    int status;
    std::vector<std::string> errors;  // each on standard error
    std::string summary;              // the summary's three lines on the files
  } rows[] = {
      {"every output",
       {"tervane.rep", "tervane.par", "tervane.std", "tervane.cor", "tervane.boot"},
       8,
       {"error trying to open report filetervane.rep", "Error: could not write tervane.par",
        "Error: could not write tervane.std", "Error: could not write tervane.cor",
        "Error: Could not open tervane.std - this run could not write it"},
       "Model results are not in the file tervane.rep\n"
       "Parameter estimates and their standard deviations are not in tervane.std\n"
       "Bootstrap results are not in tervane.boot\n"},
      {"the correlation file",
       {"tervane.cor"},
       8,
       {"Error: could not write tervane.cor", "Error: Could not open tervane.cor - this run could not write it"},
       "Model results are in the file tervane.rep\n"
       "Parameter estimates and their standard deviations are in tervane.std\n"
       "Bootstrap results are not in tervane.boot\n"},
      {"the bootstrap file",
       {"tervane.boot"},
       1,
       {"Error: could not write the bootstrap file tervane.boot"},
       "Model results are in the file tervane.rep\n"
       "Parameter estimates and their standard deviations are in tervane.std\n"
       "Bootstrap results are not in tervane.boot\n"},
      {"the report file",
       {"tervane.rep"},
       8,
       {"error trying to open report filetervane.rep"},
       "Model results are not in the file tervane.rep\n"
       "Parameter estimates and their standard deviations are in tervane.std\n"
       "Bootstrap results are in tervane.boot\n"},
      {"a phase's report (named as the last phase's)",
       {"tervane.r01"},
       8,
       {"error trying to open report filetervane.rep"},
       "Model results are in the file tervane.rep\n"
       "Parameter estimates and their standard deviations are in tervane.std\n"
       "Bootstrap results are in tervane.boot\n"},
      {"the output parameter file",
       {"tervane.par"},
       8,
       {"Error: could not write tervane.par"},
       "Model results are in the file tervane.rep\n"
       "Parameter estimates and their standard deviations are in tervane.std\n"
       "Bootstrap results are in tervane.boot\n"},
      {"the eigenvalue file",
       {"tervane.eva"},
       8,
       {"Error: could not write tervane.eva"},
       "Model results are in the file tervane.rep\n"
       "Parameter estimates and their standard deviations are in tervane.std\n"
       "Bootstrap results are in tervane.boot\n"},
  };
  // Each locked file holds this text before the run and must still hold it after.
  const std::string earlier = "an earlier run's file\n";
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    SmallCase c = run_case(2);
    CaseFiles files(c.data, c.start);
    for (const std::string& name : row.locked) {
      std::ofstream(files.work() / name) << earlier;
      // Read permission only, with no write bit for anyone.
      fs::permissions(files.work() / name, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    const RunResult run = run_estimator(files);
    EXPECT_EQ(run.status, row.status) << run.err;
    for (const std::string& error : row.errors) EXPECT_NE(run.err.find(error + "\n"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("TERVANE 1.4 is finished estimating model parameters\n" + row.summary), std::string::npos)
        << run.out;
    for (const std::string& name : row.locked) {
      EXPECT_EQ(text_of(files.work() / name), earlier) << name;
      // The permissions are compared masked to all, so type bits are ignored.
      EXPECT_EQ(fs::status(files.work() / name).permissions() & fs::perms::all,
                fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read)
          << name;
    }
  }
}

TEST(EstimatorRun, NoDrawsAskedWritesAnEmptyBootstrapFile) {
  SmallCase c = run_case(0);
  CaseFiles files(c.data, c.start);
  const RunResult run = run_estimator(files);
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(fs::exists(files.work() / "tervane.boot"));
  // With no draws asked the bootstrap file is still written, empty.
  EXPECT_EQ(text_of(files.work() / "tervane.boot"), "");
  EXPECT_EQ(run.out.find("Bootstrap 1"), std::string::npos);
}

TEST(EstimatorRun, UnderAnotherNameReadsTheFilesNamedAfterIt) {
  SmallCase c = run_case(2);
  CaseFiles files(c.data, c.start);
  // A copy of the program under another name names its outputs after itself, while the bootstrap
  // file keeps its fixed name.
  const fs::path program = files.console() / "assess";
  fs::copy_file(fs::path(TERVANE_BIN_DIR) / "tervane", program);
  const std::string command = "cd '" + files.work().string() + "' && '" + program.string() +
                              "' -ind case.dat -ainp case.pin < /dev/null > ../stdout.txt 2> ../stderr.txt";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << text_of(files.console() / "stderr.txt");
  EXPECT_EQ(files.work_files(), (std::vector<std::string>{"assess.cor", "assess.eva", "assess.par", "assess.r01",
                                                          "assess.r02", "assess.rep", "assess.std", "case.dat",
                                                          "case.pin", "tervane.boot"}));
  EXPECT_EQ(lines_of(text_of(files.work() / "tervane.boot")).size(), 2u);
}

TEST(EstimatorRun, ExampleCaseWritesItsReportsAndBootstrapFile) {
  const fs::path example = fs::path(TERVANE_SOURCE_DIR) / "examples" / "ns_cod";
  CaseFiles files(example / "ns_cod.dat", example / "ns_cod.pin");
  const RunResult run = run_estimator(files);
  ASSERT_EQ(run.status, 0) << run.err;
  // The number of phases comes from the example's own data.
  const int phases = report_check::last_phase(*LoadedModel(files));
  ASSERT_GE(phases, 2);
  for (int phase = 1; phase <= phases; ++phase) {
    const std::string name = "tervane.r0" + std::to_string(phase);
    // Each phase report exists for every phase before the last, and not for the last.
    EXPECT_EQ(fs::exists(files.work() / name), phase < phases) << name;
  }
  for (const char* name : {"tervane.rep", "tervane.boot"}) EXPECT_TRUE(fs::exists(files.work() / name)) << name;
  expect_report_read(files, files.work() / "tervane.rep", run.out);
}

}  // namespace
