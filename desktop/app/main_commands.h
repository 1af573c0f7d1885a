#pragma once

#include <QString>

namespace shell {

// The main window's commands that the code below it switches, each group by
// its name. The main window says which menu items a group holds, in the
// order they switch (FrmMain::itemsOf in shell/frm_main_menu.cpp).
enum class CommandGroup {
  // File > Save All Input Files, Save All With Root Name ..., Save As ... >
  // Save Control Files As...
  CaseSaves,
  // File > Save As ... > Save Input Data File As...
  DataSave,
  // File > Save As ... > Save Input Parameter File As...
  ParameterSave,
  // File > Create New ... > Create New Parameter File Only, Create New Data
  // File Only
  NewFiles,
  // Data > Plot Input Data and Parameter Values
  PlotInput,
  // Model > Run Model
  Run,
  // Model > Scan Model Results
  Scan,
  // The five result commands: Model > Scan Model Results; View > View Report
  // File, View Standard Deviations File, View Output Parameters File, Create
  // Plot Collection
  Results,
  // View > View Log File
  Log,
  // Options > Select File Viewer
  FileViewer,
  // The Window menu
  WindowList,
  // What needs the case's input data, which the input-data window's reset
  // and its close take away: CaseSaves, DataSave, Run and Results
  InputData,
  // What needs the case's parameters, which the parameter window's close
  // takes away: CaseSaves, ParameterSave, Run and Results
  Parameters,
};

// What the code below the main window does to it, reached as
// `app.commands()`: the main window implements it, so that nothing below it
// includes the main window's header. While no main window is loaded the
// commands change nothing.
class MainCommands {
 public:
  virtual ~MainCommands() = default;

  // Enables or disables every menu item of the group.
  virtual void enable(CommandGroup group, bool enabled) = 0;

  // Options > Prompt for Save on Exit: the check mark on "Enable" when `on`,
  // on "Disable" when not.
  virtual void setExitPromptChecked(bool on) = 0;
  // Whether "Enable" carries the check mark.
  virtual bool exitPromptChecked() const = 0;

  // The status bar's text of a model run (panel 2); "" clears it.
  virtual void setRunStatus(const QString& text) = 0;

  // Opens the hidden Edit menu (Copy, Select All) as a pop-up menu at the
  // mouse pointer.
  virtual void popUpEditMenu() = 0;
};

}  // namespace shell
