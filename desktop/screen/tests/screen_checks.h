// What the real-screen check asserts after each step, from the window
// system's own geometry: which windows show, how large, where and in what
// order; and that the texts they show are whole.
#pragma once

#include <gtest/gtest.h>

#include <QSize>
#include <QString>

class QMdiArea;
class QWidget;

namespace platform {
class ChartView;
}

namespace desktop::screen {

// The client area a window is designed with, in pixels (its twips / 15);
// an invalid size for a window the check does not know.
QSize designSize(const QWidget& window);

// A top-level window (the main window, a dialog) shows, is not minimised
// and lies wholly on its screen; a dialog is at least its design size.
::testing::AssertionResult onScreen(const QWidget& window);

// A document window shows whole: its frame shows and is not minimised, its
// client area is at least its design size, and the frame lies in the
// area's view or where the area's scroll bars reach.
::testing::AssertionResult shownWhole(const QMdiArea& area, const QWidget& window);

// A document window is the area's active window, on top of every other one
// and wholly in the area's view.
::testing::AssertionResult inFront(const QMdiArea& area, const QWidget& window);

// A document window under others is not hidden under them: a part of its
// title bar at least as wide as the bar is high shows, for the user to
// click.
::testing::AssertionResult titleInSight(const QMdiArea& area, const QWidget& window);

// Every caption of the window's shown tab controls shows whole.
::testing::AssertionResult captionsWhole(const QWidget& window);

// Every cell of the window's shown grids shows its text whole.
::testing::AssertionResult cellsWhole(const QWidget& window);

// What the screen shows of a chart, as the paints since its last drawing
// left it, is pixel for pixel what a chart built afresh from its model
// shows at the same place (on a view of its own over the chart's, taken
// away again).
::testing::AssertionResult shownAsDrawnAfresh(platform::ChartView& chart);

// Lets pending paints and layouts run, as the event loop does between two
// actions of the user.
void settle();

// Where the pictures of the screen go (the program's argument); none when
// empty.
void setPictureFolder(const QString& folder);

// A picture of the whole screen, as the X server holds it, saved as
// <picture folder>/<name>.png. False when it could not be written.
bool pictureScreen(const QString& name);

}  // namespace desktop::screen
