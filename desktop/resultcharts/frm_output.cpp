/*
 * Builds the "Output Data Plots" child window. It has a 22-page tab control and a
 * standard-deviation frame on seven tabs, each with plus and minus level boxes and an Update Plot
 * button. The constructor builds the layout and then connects the handlers. showFindings carries
 * case results into the controls: it renames and enables the CPUE tab, and it disables the level
 * boxes and buttons when standard deviations are missing. Load and unload set ResultsLoaded, and
 * unloading also unloads the result tables window.
 */
#include "desktop/resultcharts/frm_output.h"

#include "desktop/app/app.h"
#include "desktop/results/frm_output_data.h"
#include "desktop/results/par_reader.h"
#include "platform/chart/chart_view.h"
#include "platform/control_geometry.h"
#include "platform/twips.h"

namespace resultcharts {

namespace {

using platform::indexed;
using platform::placed;

}  // namespace

FrmOutput::FrmOutput(platform::WindowRegistry& registry)
    : Form(Kind::MdiChild), CaseDocument(shell::DocumentWindow::ResultCharts), app(shell::App::of(registry)) {
  // The layout is built before any handler group is connected.
  buildLayout();
  connectFitHandlers();
  connectStockHandlers();
  connectStatusHandlers();
}

void FrmOutput::buildLayout() {
  using platform::CommandButton;
  using platform::Frame;
  using platform::Label;
  setObjectName(QStringLiteral("frmOutput"));
  setWindowTitle(QStringLiteral("Output Data Plots"));
  resize(platform::twipsToPixels(WindowWidth), platform::twipsToPixels(WindowHeight));
  SSTab1 = placed(new platform::TabControl(this), QStringLiteral("SSTab1"), 60, 60, 18630, 8400);
  // With 22 pages, that gives three rows of at most eight tabs.
  SSTab1->setTabsPerRow(8);

  // A caption's position is its page index. For example, tab 11 is "Biomass Totals" and tab 1 is
  // "End, Proj. Numbers".
  const char* const captions[] = {" Numbers at  Age ",
                                  "End, Proj. Numbers",
                                  "CPUE Biomass Index",
                                  " Survey  Biomass Index ",
                                  " Fishery Prop.  at Age ",
                                  "  Survey Prop.  at Age  ",
                                  " Fishery  Sample Size ",
                                  "  Survey   Sample Size  ",
                                  "Recruits",
                                  "Surplus Production",
                                  "Total Catch Biomass",
                                  "Biomass Totals",
                                  "Biomass at Age",
                                  "Biomass Target / Limit Ratios",
                                  "Unfished Biomass",
                                  "Age Specific F",
                                  "Avg. Annual F",
                                  "F Target and Limit Ratios",
                                  "F vs. SSB",
                                  "Fishery Selectivity",
                                  "Survey Selectivity",
                                  "Likelihood Components"};
  // Kept so that the band frames and buildTabs can reach each page by its tab index.
  QList<QWidget*> pages;
  for (const char* caption : captions) {
    pages << new QWidget;
    SSTab1->addPage(pages.last(), QString::fromLatin1(caption));
  }

  // The band levels and Update Plot buttons, on their charts' tabs.
  const struct {
    // The control-array index shared by the frame, both boxes and the object names. Level 0 is the
    // set PlotBiomassTotals reads.
    int levels;
    // The page, by position in captions, that holds this frame.
    int tab;
    // Filled with the new Update Plot button.
    CommandButton** button;
    const char* name;
  } bands[] = {{8, 1, &cmdPlot23, "cmdPlot23"}, {3, 8, &cmdPlot9, "cmdPlot9"},    {4, 9, &cmdPlot11, "cmdPlot11"},
               {0, 11, &cmdPlot6, "cmdPlot6"},  {7, 13, &cmdPlot26, "cmdPlot26"}, {5, 16, &cmdPlot12, "cmdPlot12"},
               {6, 17, &cmdPlot25, "cmdPlot25"}};
  for (const auto& band : bands) {
    FrameSTD.add(band.levels, placed(new Frame(QStringLiteral("Select Standard Deviation"), pages[band.tab]),
                                     indexed("FrameSTD", band.levels), 120, 2400, 3000, 2280));
    // Looked up by level index, not by position in bands, since the indexes are not contiguous in
    // table order.
    Frame& frame = FrameSTD(band.levels);
    placed(new Label(QStringLiteral("Levels to Plot"), &frame), indexed("LabelLevels", band.levels), 120, 360, 2400,
           285);
    placed(new Label(QStringLiteral("+ Std Dev:"), &frame), indexed("LabelPlus", band.levels), 120, 780, 1080, 285);
    txtSTDplus.add(band.levels,
                   placed(new platform::TextBox(&frame), indexed("txtSTDplus", band.levels), 1260, 720, 840, 330));
    placed(new Label(QStringLiteral("- Std Dev:"), &frame), indexed("LabelMinus", band.levels), 120, 1260, 1080, 285);
    txtSTDminus.add(band.levels,
                    placed(new platform::TextBox(&frame), indexed("txtSTDminus", band.levels), 1260, 1200, 840, 330));
    // Both boxes start at "2". Bands then reads plus 2 and minus 2, giving three series.
    txtSTDplus(band.levels).setText(QStringLiteral("2"));
    txtSTDminus(band.levels).setText(QStringLiteral("2"));
    *band.button = placed(new CommandButton(QStringLiteral("Update Plot"), &frame), QString::fromLatin1(band.name),
                          600, 1740, 1680, 375);
  }
  buildTabs(pages);
}

// --- Case state to controls

void FrmOutput::Form_Load() {
  app.state.ResultsLoaded = true;
  SSTab1->setTab(0);
}

void FrmOutput::showFindings() {
  const shell::CaseState& s = app.state;
  // An empty kind keeps the designed captions.
  if (!s.CpueIndexKind.isEmpty()) {
    const QString name = QStringLiteral("CPUE %1 Index").arg(s.CpueIndexKind);
    SSTab1->setTabCaption(CpueTab, name);
    Option27(0).setCaption(name + QStringLiteral(" -- Observed and Predicted"));
  }
  // Worked out before the enable state changes. It is true only when the tab goes from disabled to
  // enabled, so only then is the first view chosen, and a later call keeps the user's choice.
  const bool cpueComesIn = s.CpueIndexRead && !SSTab1->TabEnabled(CpueTab);
  SSTab1->setTabEnabled(CpueTab, s.CpueIndexRead);
  if (cpueComesIn) Option27(0).setValue(true);

  if (s.StdDevsMissing) {
    // Each plus box before its minus box, then the buttons.
    for (int i : txtSTDplus.indexes()) {
      // Switched off in index order, with each plus box before its minus box.
      results::switchOffLevelBox(txtSTDplus(i));
      results::switchOffLevelBox(txtSTDminus(i));
    }
    // These are the seven buttons created by the bands table.
    for (platform::CommandButton* button : {cmdPlot6, cmdPlot9, cmdPlot11, cmdPlot12, cmdPlot23, cmdPlot25, cmdPlot26})
      button->setEnabled(false);
  }
}

// --- Controls to the case

void FrmOutput::Form_Unload() {
  app.state.ResultsLoaded = false;
  // Closing the charts also unloads the result tables window.
  app.unload({shell::DocumentWindow::ResultTables});
}

}  // namespace resultcharts
