// Builds the North Sea cod example case from the working group's Lowestoft VPA
// files: ages 1 to 6+, years 1963-2015, the two IBTS survey indices. Every
// choice made here is explained in README.md beside this file.
//
//   ns_cod_case <folder with cn.dat, cw.dat, ...> <output folder>
#include "estimator/tests/casegen/case_writer.h"
#include "textio/text_file.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Vec = std::vector<double>;
using Mat = std::vector<Vec>;

constexpr int kFirstYear = 1963;
constexpr int kLastYear = 2015;   // last year with catch data
constexpr int kPlusAge = 6;       // 6+ as in the 2016 assessment
constexpr double kM = 0.2;        // natural mortality scalar; ages scale it by mult_M

std::vector<std::string> lines_of(const std::string& path) { return textio::readLines(path); }

Vec numbers_in(const std::string& line) {
  std::istringstream in(line);
  Vec values;
  for (double v; in >> v;) values.push_back(v);
  return values;
}

// A Lowestoft file of one quantity by year and age (layout 1: a row a year).
struct YearAgeTable {
  int first_year = 0, last_year = 0, first_age = 0, last_age = 0;
  Mat rows;  // [year][age]
  const Vec& year(int y) const { return rows.at(y - first_year); }
};

YearAgeTable read_year_age(const std::string& path) {
  const auto lines = lines_of(path);
  YearAgeTable t;
  const Vec years = numbers_in(lines.at(2));
  const Vec ages = numbers_in(lines.at(3));
  t.first_year = static_cast<int>(years.at(0));
  t.last_year = static_cast<int>(years.at(1));
  t.first_age = static_cast<int>(ages.at(0));
  t.last_age = static_cast<int>(ages.at(1));
  if (numbers_in(lines.at(4)).at(0) != 1) throw std::runtime_error(path + ": not a year-by-age table");
  for (std::size_t i = 5; i < lines.size(); ++i) {
    Vec row = numbers_in(lines[i]);
    if (row.empty()) continue;
    row.resize(t.last_age - t.first_age + 1);
    t.rows.push_back(row);
  }
  if (static_cast<int>(t.rows.size()) != t.last_year - t.first_year + 1)
    throw std::runtime_error(path + ": wrong number of years");
  return t;
}

struct SurveyFleet {
  std::string name;
  int first_year = 0, first_age = 0, last_age = 0;
  double alpha = 0, beta = 0;  // fraction of the year when the survey starts and ends
  Mat index;                   // [year][age] over the declared ages
};

// The survey file: a header, then each fleet's name, years, timing, ages and a
// row a year of effort followed by the index at age. Rows may carry more values
// than the declared ages; only the declared ones are taken.
std::vector<SurveyFleet> read_surveys(const std::string& path) {
  const auto lines = lines_of(path);
  const int nfleet = static_cast<int>(numbers_in(lines.at(1)).at(0)) - 100;
  std::vector<SurveyFleet> fleets;
  std::size_t i = 2;
  for (int f = 0; f < nfleet; ++f) {
    SurveyFleet s;
    s.name = lines.at(i++);
    while (!s.name.empty() && std::isspace(static_cast<unsigned char>(s.name.back()))) s.name.pop_back();
    const Vec years = numbers_in(lines.at(i++));
    const Vec timing = numbers_in(lines.at(i++));
    const Vec ages = numbers_in(lines.at(i++));
    s.first_year = static_cast<int>(years.at(0));
    s.alpha = timing.at(2);
    s.beta = timing.at(3);
    s.first_age = static_cast<int>(ages.at(0));
    s.last_age = static_cast<int>(ages.at(1));
    const int n = static_cast<int>(years.at(1)) - s.first_year + 1;
    for (int r = 0; r < n; ++r) {
      const Vec row = numbers_in(lines.at(i++));
      s.index.emplace_back(row.begin() + 1, row.begin() + 1 + (s.last_age - s.first_age + 1));
    }
    fleets.push_back(s);
  }
  return fleets;
}

// Ages 1..kPlusAge of one year: the plus group is the catch-weighted mean of
// the older ages (the plain value of age kPlusAge when no older fish were caught).
Vec fold_weighted(const Vec& values, const Vec& catch_numbers) {
  Vec out(values.begin(), values.begin() + kPlusAge);
  double weight = 0.0, total = 0.0;
  for (std::size_t a = kPlusAge - 1; a < values.size(); ++a) {
    weight += catch_numbers[a];
    total += catch_numbers[a] * values[a];
  }
  if (weight > 0.0) out[kPlusAge - 1] = total / weight;
  return out;
}

Vec fold_sum(const Vec& values) {
  Vec out(values.begin(), values.begin() + kPlusAge);
  for (std::size_t a = kPlusAge; a < values.size(); ++a) out[kPlusAge - 1] += values[a];
  return out;
}

double round_to(double value, int digits) {
  const double scale = std::pow(10.0, digits);
  return std::round(value * scale) / scale;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: ns_cod_case <folder with the Lowestoft files> <output folder>\n";
    return 2;
  }
  try {
    const std::string in = std::string(argv[1]) + "/";
    const YearAgeTable cn = read_year_age(in + "cn.dat");
    const YearAgeTable cw = read_year_age(in + "cw.dat");
    const YearAgeTable sw = read_year_age(in + "sw.dat");
    const YearAgeTable mo = read_year_age(in + "mo_raw.dat");
    const YearAgeTable nm = read_year_age(in + "nm.dat");
    const std::vector<SurveyFleet> fleets = read_surveys(in + "survey.dat");

    casegen::CaseData d;
    d.styr = kFirstYear;
    d.endyr = kLastYear;
    d.recyr = kFirstYear;  // deviations reach back to the cohorts of the first year
    d.depyr = 1990;
    d.nages = kPlusAge;
    const int Y = d.nyears();

    // Fishery selectivity: nonparametric, one curve for each of three periods;
    // age 1 has its own value, ages 2 and older are fully selected.
    d.start_FISH = {1963, 1980, 2000};
    d.nselages_FISH = {2, 2, 2};
    d.use_parametric_sel_FISH = 0;
    d.use_flattopped_fishery_sel = 1;
    d.estimate_sel_annual_FISH = 0;
    d.use_sel_smooth_FISH = {0, 0, 0};
    d.lambda_Fishery_sel = 1.0;
    // The catch likelihood's spread is that of the log catch over the years
    // (0.83 here); the emphasis brings it to a tenth of that.
    d.lambda_catch_biomass = 10.0;

    for (int y = kFirstYear; y <= kLastYear; ++y) {
      const Vec& n = cn.year(y);
      double biomass = 0.0;
      for (std::size_t a = 0; a < n.size(); ++a) biomass += n[a] * cw.year(y)[a];
      d.catch_biomass.push_back(round_to(biomass, 0));
      d.year_labels_FISH.push_back(y);
      d.fit_agecomp_FISH.push_back(1);
      d.nsamples_FISH.push_back(100);
      Vec p = fold_sum(n);
      for (double& x : p) x = round_to(x, 1);
      d.obs_p_FISH.push_back(p);
      Vec c = fold_weighted(cw.year(y), n), s = fold_weighted(sw.year(y), n),
          m = fold_weighted(mo.year(y), n);
      for (double& x : c) x = round_to(x, 3);
      for (double& x : s) x = round_to(x, 3);
      for (double& x : m) x = round_to(x, 3);
      d.catch_wt.push_back(c);
      d.stock_wt.push_back(s);
      d.spawn_wt.push_back(s);
      d.maturity.push_back(m);
    }

    // No commercial CPUE series: every year carries the no-data value, unfitted.
    d.fit_fishery_cpue = 0;
    d.ages_in_CPUE.assign(kPlusAge, 1);
    for (int y = kFirstYear; y <= kLastYear; ++y) {
      d.year_labels_CPUE.push_back(y);
      d.fit_year_CPUE.push_back(0);
      d.obs_CPUE.push_back(-99);
    }

    // Natural mortality: 0.2 times an age multiplier, the multispecies values
    // of 1963-2015 averaged by age (ages 4 and older are 0.2 throughout).
    d.mult_M.assign(kPlusAge, 0.0);
    for (int a = 0; a < kPlusAge; ++a) {
      double total = 0.0;
      for (int y = kFirstYear; y <= kLastYear; ++y) total += nm.year(y)[a];
      d.mult_M[a] = round_to(total / Y / kM, 3);
    }
    d.mult_M[kPlusAge - 1] = 1.0;
    d.zfrac_spawn = 0.0;

    // Survey: the IBTS first-quarter index (the third-quarter one is left out,
    // see README.md): the total over the ages it covers and its proportions at
    // age; 2016, after the last catch year, is left out.
    d.use_parametric_sel_SURVEY = 1;
    d.use_flattopped_survey_sel = 1;
    const std::map<std::string, std::string> titles = {{"IBTS_Q1_gam", "IBTS_Q1"},
                                                       {"IBTS_Q3_gam", "IBTS_Q3"}};
    for (const SurveyFleet& f : fleets) {
      if (f.name != "IBTS_Q1_gam") continue;
      casegen::SurveyData s;
      s.title = titles.count(f.name) ? titles.at(f.name) : f.name;
      s.nselages = f.last_age;
      s.ages_in.assign(kPlusAge, 0);
      for (int a = f.first_age; a <= f.last_age; ++a) s.ages_in[a - 1] = 1;
      s.zfrac = 0.5 * (f.alpha + f.beta);
      s.estimate_effective_sample_size = 1;
      for (std::size_t r = 0; r < f.index.size(); ++r) {
        const int year = f.first_year + static_cast<int>(r);
        if (year > kLastYear) break;
        Vec p(kPlusAge, 0.0);
        double total = 0.0;
        for (int a = f.first_age; a <= f.last_age; ++a) {
          p[a - 1] = f.index[r][a - f.first_age];
          total += p[a - 1];
        }
        s.year_labels.push_back(year);
        s.fit_year.push_back(1);
        s.fit_agecomp.push_back(1);
        s.obs.push_back(round_to(total, 2));
        s.nsamples.push_back(50);
        s.obs_p.push_back(p);
      }
      d.surveys.push_back(s);
    }

    d.cv_M = 0.0;
    d.cv_recruitment = 0.6;
    d.cv_catch_biomass = 0.1;
    d.cv_F = 1.0;
    d.epsilon = 1.0e-6;
    d.nboot = 200;
    d.seed = 123456;
    d.estimate_M = 0;
    d.estimate_effective_sample_size_FISH = 1;
    // Selectivity with the means first, then the yearly deviations; the
    // effective sample sizes are iterated in the last phase.
    d.phase_mean_log_rec = 1;
    d.phase_avg_fmort = 1;
    d.phase_sel_period_FISH = 1;
    // The fishery curve is nonparametric: its parametric phases stay off,
    // as the desktop program writes them.
    d.phase_beta_FISH = d.phase_a50_FISH = -1;
    d.phase_gamma_FISH = -1;
    d.phase_beta_SURVEY = 1;
    d.phase_a50_SURVEY = 1;
    d.phase_rec_dev = 2;
    d.phase_fmort_dev = 2;
    d.phase_effective_sample_size_FISH = 2;
    d.phase_effective_sample_size_SURVEY = 2;

    casegen::CaseParams p;
    p.M = kM;
    p.mean_log_rec = 13.0;
    p.rec_dev.assign(d.endyr - d.styr_rec() + 1, 0.0);
    p.log_avg_fmort = -0.5;
    p.fmort_dev.assign(Y, 0.0);
    p.qCPUE = 1.0;
    p.exp_CPUE = 1.0;
    // The blocks of the parameters the model choices leave unused (the
    // parametric fishery curve, gamma of the flat-topped survey curve, the
    // survey and annual matrices) hold what the desktop program writes
    // there, so that opening and saving the case keeps its file.
    p.log_sel_period_FISH.assign(d.nperiod_FISH(), Vec{-2.0, -1.0});
    for (std::size_t k = 0; k < d.surveys.size(); ++k) {
      p.qSURVEY.push_back(1.0);
      p.exp_SURVEY.push_back(1.0);
      p.log_beta_SURVEY.push_back(0.0);
      p.log_a50_SURVEY.push_back(0.0);
    }

    casegen::write_case(argv[2], "ns_cod", d, p,
                        "North Sea cod 1963-2015, ages 1-6+, WGNSSK 2016 data",
                        casegen::UnusedBlocks::AsDesktopWrites);
  } catch (const std::exception& e) {
    std::cerr << "ns_cod_case: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
