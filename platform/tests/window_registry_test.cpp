/*
 * Exercises WindowRegistry with small Form subclasses that log each event to the shared journal
 * list, so each test can compare the exact order of loads, activations, close questions and
 * unloads. The registry builds a form on its first get and runs Form_Load. It places document
 * windows into the main window's MDI area, and it forgets a form once the form unloads, so the
 * next get builds a new one. A close through the registry, through a window's own close box, or
 * through exitProgram calls Form_QueryUnload with an integer reason, and any refusal keeps the
 * windows loaded. Fixture clears the journal before each test and delivers deferred deletions
 * afterwards.
 */
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "platform/runtime_error.h"
#include "platform/testing/scripted_services.h"
#include "platform/window_registry.h"

using namespace platform;

namespace {

// What the windows of these tests did, in order.
QStringList journal;

// The main window: its constructor hands the registry the MDI area that document windows go into,
// and its load pulls in the input window.
class FrmMain : public QMainWindow, public Form {
 public:
  explicit FrmMain(WindowRegistry& registry) : Form(Kind::Main), registry_(registry) {
    setObjectName("frmMain");
    setCentralWidget(area_ = new QMdiArea);
    // The area is handed over in the constructor, before Form_Load runs, so the child loaded from
    // Form_Load already has an area to go into.
    registry_.setMdiArea(area_);
  }
  void Form_Load() override;
  // The reason is logged as its integer value; returning true lets the close go ahead.
  bool Form_QueryUnload(CloseReason reason) override {
    journal << QString("frmMain asked %1").arg(static_cast<int>(reason));
    return true;
  }
  void Form_Unload() override { journal << "frmMain unloaded"; }
  // Public, so tests can reach the document frames directly.
  QMdiArea* area_;

 private:
  WindowRegistry& registry_;
};

// A document window that can refuse to close.
template <int N>
class Child : public QWidget, public Form {
 public:
  // Each N gives a distinct type, so the registry keeps one instance of each, and the name
  // "child<N>" shows in the journal which one acted.
  explicit Child(WindowRegistry& registry) : Form(Kind::MdiChild), registry_(registry) {
    setObjectName(QString("child%1").arg(N));
  }
  void Form_Load() override {
    journal << objectName() + " loading";
    // Asking for the main window while it loads hands out the one loading.
    journal << "main seen: " + registry_.get<FrmMain>().objectName();
  }
  void Form_Activate() override { journal << objectName() + " activated"; }
  bool Form_QueryUnload(CloseReason reason) override {
    journal << QString("%1 asked %2").arg(objectName()).arg(static_cast<int>(reason));
    // refuse makes the window say no to any close, whatever the reason.
    return !refuse;
  }
  void Form_Unload() override { journal << objectName() + " unloaded"; }
  bool refuse = false;
  // A new window starts at 0, which lets a test tell a fresh instance from the one it changed.
  int value = 0;

 private:
  WindowRegistry& registry_;
};
using FrmInput = Child<1>;
using FrmPin = Child<2>;
using FrmOutput = Child<3>;

void FrmMain::Form_Load() {
  journal << "frmMain loading";
  // The returned reference is unused; the call is made only for the load it causes.
  registry_.get<FrmInput>();  // the first reference loads the input window
  journal << "frmMain loaded";
}

class Dialog : public QWidget, public Form {
 public:
  // The Dialog kind stays out of the MDI area and is shown either modally through the services or
  // on its own.
  Dialog() : Form(Kind::Dialog) { setObjectName("frmEditGP"); }
  void Form_Load() override { journal << "frmEditGP loading"; }
};

class Fixture : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }
  // Delivering deferred deletions here frees windows scheduled with deleteLater before the
  // fixture's registry and services are destroyed.
  void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
  ScriptedServices services;
  // Declared after services, so it is built with a services object that already exists and is
  // destroyed before it.
  WindowRegistry registry{services};
};

}  // namespace

TEST_F(Fixture, WindowsLoadOnFirstUseAndHandOutTheOneStillLoading) {
  FrmMain& main = registry.get<FrmMain>();
  // The nesting shows in the journal. frmMain's load gets child1, whose load asks for frmMain and
  // receives the one still loading instead of starting a second load. Only then does frmMain's
  // load finish.
  EXPECT_EQ(journal, QStringList({"frmMain loading", "child1 loading", "main seen: frmMain", "frmMain loaded"}));
  main.show();
  // Showing the main window makes the input window the active document, and its Form_Activate runs
  // then.
  EXPECT_EQ(journal.last(), "child1 activated");
  EXPECT_EQ(&registry.get<FrmMain>(), &main);
  EXPECT_TRUE(registry.isLoaded<FrmInput>());
  EXPECT_FALSE(registry.isLoaded<FrmPin>());
  EXPECT_EQ(main.area_->subWindowList().size(), 1);
}

TEST_F(Fixture, AClosedWindowComesBackFreshOnItsNextUse) {
  registry.get<FrmMain>();
  registry.get<FrmInput>().value = 7;
  EXPECT_TRUE(registry.unload<FrmInput>());
  EXPECT_FALSE(registry.isLoaded<FrmInput>());
  EXPECT_TRUE(journal.contains("child1 asked 1"));  // reason: code
  // The next get builds a new window, so the 7 set before the unload is gone.
  EXPECT_EQ(registry.get<FrmInput>().value, 0);
  EXPECT_TRUE(registry.unload<FrmPin>());  // not loaded: nothing to do
}

TEST_F(Fixture, ACloseCanBeRefusedAndTheUsersCloseCarriesItsReason) {
  registry.get<FrmMain>();
  FrmInput& input = registry.get<FrmInput>();
  input.refuse = true;
  journal.clear();
  // The refusal makes close() return false and leaves the window registered; the journal records
  // reason 0 for this path.
  EXPECT_FALSE(input.close());  // the user's close box
  EXPECT_TRUE(registry.isLoaded<FrmInput>());
  EXPECT_EQ(journal, QStringList({"child1 asked 0"}));
  input.refuse = false;
  // Closing the MDI frame instead of the window itself asks the same question with the same
  // reason, and this time the unload follows.
  registry.get<FrmMain>().area_->subWindowList()[0]->close();  // the document frame's close box
  EXPECT_FALSE(registry.isLoaded<FrmInput>());
  EXPECT_EQ(journal, QStringList({"child1 asked 0", "child1 asked 0", "child1 unloaded"}));
}

TEST_F(Fixture, ProgramExitAsksEveryWindowInTheFixedOrderAndOneRefusalStopsIt) {
  // setExitOrder fixes that input and then pin are asked first on exit; any other loaded document,
  // here child3, follows them.
  registry.setExitOrder<FrmInput, FrmPin>();
  FrmMain& main = registry.get<FrmMain>();
  registry.get<FrmOutput>();
  registry.get<FrmPin>().refuse = true;
  journal.clear();
  // Closing the main window asks it first with reason 0, then each child with 2 in exit order.
  // child2 refuses, so child3 is never asked and nothing unloads.
  EXPECT_FALSE(main.close());
  EXPECT_EQ(journal, QStringList({"frmMain asked 0", "child1 asked 2", "child2 asked 2"}));
  EXPECT_TRUE(registry.isLoaded<FrmInput>());
  EXPECT_TRUE(registry.isLoaded<FrmMain>());

  registry.get<FrmPin>().refuse = false;
  journal.clear();
  // exitProgram asks the main window with reason 1 and then every child. Once all agree, the
  // children unload in the same order and the main window goes last, leaving the registry empty.
  EXPECT_TRUE(registry.exitProgram());
  EXPECT_EQ(journal, QStringList({"frmMain asked 1", "child1 asked 2", "child2 asked 2", "child3 asked 2",
                                  "child1 unloaded", "child2 unloaded", "child3 unloaded", "frmMain unloaded"}));
  EXPECT_TRUE(registry.windows().empty());
}

TEST_F(Fixture, ActivateRunsOncePerRealChangeOfTheActiveDocumentWindow) {
  FrmMain& main = registry.get<FrmMain>();
  main.show();
  registry.get<FrmPin>();
  EXPECT_EQ(journal.filter("activated"), QStringList({"child1 activated", "child2 activated"}));
  journal.clear();
  QMdiSubWindow* inputFrame = main.area_->subWindowList()[0];
  QMdiSubWindow* pinFrame = main.area_->subWindowList()[1];
  // Of the six steps below, only two change the active document: to input, since pin was active,
  // and back to pin. Activating input again, showing the already active input, and the focus
  // leaving and returning to pin are not changes, so each Form_Activate runs once.
  main.area_->setActiveSubWindow(inputFrame);
  main.area_->setActiveSubWindow(inputFrame);
  registry.show<FrmInput>();
  main.area_->setActiveSubWindow(pinFrame);
  emit main.area_->subWindowActivated(nullptr);  // the program loses the focus ...
  main.area_->setActiveSubWindow(pinFrame);      // ... and gets it back
  EXPECT_EQ(journal, QStringList({"child1 activated", "child2 activated"}));
}

TEST_F(Fixture, DialogsAreRegistryWindowsShownModallyThroughTheServices) {
  registry.get<FrmMain>();
  // The handler acts as the user closing the dialog by unloading it through the registry, so
  // showModal returns with the dialog already gone.
  services.onModal([&](QWidget& w) {
    EXPECT_EQ(w.objectName(), "frmEditGP");
    registry.unload(w);
  });
  services.showModal(registry.get<Dialog>());
  EXPECT_EQ(services.modalWindows(), QStringList({"frmEditGP"}));
  EXPECT_FALSE(registry.isLoaded<Dialog>());
  EXPECT_TRUE(journal.contains("frmEditGP loading"));

  // show gives a Dialog form its own non-modal top-level window, and closing it there unloads it.
  Dialog& beside = registry.show<Dialog>();  // modeless: shown beside the others
  EXPECT_TRUE(beside.isVisible());
  EXPECT_TRUE(beside.isWindow());
  EXPECT_EQ(beside.windowModality(), Qt::NonModal);
  EXPECT_TRUE(beside.close());
  EXPECT_FALSE(registry.isLoaded<Dialog>());
}

TEST_F(Fixture, AnErrorInAWindowEventIsReportedAndTheWindowStillLoads) {
  class Faulty : public QWidget, public Form {
   public:
    Faulty() : Form(Kind::Dialog) {}
    void Form_Load() override { raiseError(err::SubscriptOutOfRange); }
  };
  // raiseError inside the load is reported as a box with the error's text, which this scripted
  // answer matches, and the window is still loaded.
  services.answerNext("Subscript out of range", answer::OK);
  registry.get<Faulty>();
  EXPECT_TRUE(registry.isLoaded<Faulty>());
}

// Two windows that close together: each one's unload closes the other.
template <int N>
class Partner : public QWidget, public Form {
 public:
  explicit Partner(WindowRegistry& registry) : Form(Kind::MdiChild), registry_(registry) {
    setObjectName(QString("partner%1").arg(N));
  }
  // Each partner's unload asks the registry to unload the other; 3 - N turns 1 into 2 and 2 into
  // 1.
  void Form_Unload() override {
    journal << objectName() + " unloaded";
    registry_.unload<Partner<3 - N>>();
  }

 private:
  WindowRegistry& registry_;
};

TEST_F(Fixture, WindowsThatCloseEachOtherInTheirUnloadsCloseOnceEach) {
  registry.get<FrmMain>();
  registry.get<Partner<1>>();
  registry.get<Partner<2>>();
  journal.clear();
  // Unloading partner1 unloads partner2 from within partner1's unload. partner2's request for
  // partner1, which is already closing, runs nothing a second time, so there is one "unloaded"
  // line each.
  EXPECT_TRUE(registry.unload<Partner<1>>());
  EXPECT_EQ(journal, QStringList({"partner1 unloaded", "partner2 unloaded"}));
  EXPECT_FALSE(registry.isLoaded<Partner<1>>());
  EXPECT_FALSE(registry.isLoaded<Partner<2>>());

  registry.get<Partner<1>>();
  Partner<2>& second = registry.get<Partner<2>>();
  journal.clear();
  // The user closing partner2's frame runs the same chain in the other order.
  registry.get<FrmMain>().area_->subWindowList().last()->close();  // the user closes the second
  EXPECT_EQ(journal, QStringList({"partner2 unloaded", "partner1 unloaded"}));
  EXPECT_FALSE(registry.isLoaded<Partner<1>>());
  (void)second;
}

namespace {

// A document window that gives itself a size when it is built, as the
// program's windows do, and lays nothing out.
template <int N>
class Sized : public QWidget, public Form {
 public:
  // Sized sets no layout, so its size comes only from the resize in its factory.
  Sized() : Form(Kind::MdiChild) { setObjectName(QString("sized%1").arg(N)); }
};

template <int N>
void defineSized(WindowRegistry& registry, QSize size) {
  // define registers a factory that the registry calls to build this type on its first get; the
  // size is captured by value.
  registry.define<Sized<N>>([size] {
    auto* window = new Sized<N>;
    window->resize(size);
    return window;
  });
}

// A document window's parent is its QMdiSubWindow frame; qobject_cast gives nullptr for any other
// parent.
QMdiSubWindow* frameOf(QWidget& window) { return qobject_cast<QMdiSubWindow*>(window.parentWidget()); }

}  // namespace

TEST_F(Fixture, ADocumentWindowShowsItsDesignSizeWhateverTheAreaAndComesBackToIt) {
  FrmMain& main = registry.get<FrmMain>();
  main.resize(640, 480);
  main.show();
  defineSized<1>(registry, {900, 300});  // wider than the area
  defineSized<2>(registry, {200, 150});
  Sized<1>& wide = registry.get<Sized<1>>();
  Sized<2>& small = registry.get<Sized<2>>();
  // Delivering posted events lets the frames finish their layout before sizes are read.
  QCoreApplication::sendPostedEvents();
  // At 900 by 300, the window is wider than the 640-wide main window yet keeps its design size
  // instead of being shrunk to fit.
  EXPECT_EQ(wide.size(), QSize(900, 300));
  EXPECT_EQ(small.size(), QSize(200, 150));

  QMdiSubWindow* frame = frameOf(small);
  // Maximising changes the window's size; restoring must give back exactly 200 by 150.
  frame->showMaximized();
  QCoreApplication::sendPostedEvents();
  EXPECT_NE(small.size(), QSize(200, 150));
  frame->showNormal();
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(small.size(), QSize(200, 150));

  // Shown again (the program brings it to the front), a minimised window
  // comes back at its size, active.
  registry.show<Sized<1>>();
  // small's frame is minimised after wide was brought forward. Showing small again must restore
  // it, make it active and keep its size.
  frame->showMinimized();
  registry.show<Sized<2>>();
  QCoreApplication::sendPostedEvents();
  EXPECT_FALSE(frame->isMinimized());
  EXPECT_EQ(main.area_->activeSubWindow(), frame);
  EXPECT_EQ(small.size(), QSize(200, 150));
}

TEST_F(Fixture, DocumentWindowsOpenInACascadeThatLeavesEveryTitleBarInSight) {
  FrmMain& main = registry.get<FrmMain>();  // its load opens child1 before the area shows
  main.resize(800, 600);
  main.show();
  // cascadeStep is the offset between one cascaded frame and the next, and must exceed 10 pixels
  // so each title bar stays visible.
  const int step = registry.cascadeStep();
  EXPECT_GT(step, 10);  // a title bar
  defineSized<1>(registry, {300, 200});
  defineSized<2>(registry, {300, 200});
  defineSized<3>(registry, {300, 200});
  const auto at = [](QWidget& window) { return frameOf(window)->pos(); };
  // child1, opened during the main window's load, sits at the origin; each later window moves one
  // step right and down.
  EXPECT_EQ(at(registry.get<FrmInput>()), QPoint(0, 0));
  EXPECT_EQ(at(registry.get<Sized<1>>()), QPoint(step, step));
  EXPECT_EQ(at(registry.get<Sized<2>>()), QPoint(2 * step, 2 * step));
  // A closed window's place would hide the title bar of the one below and
  // right of it: the next window goes further.
  registry.unload<Sized<1>>();
  // Sized<1> had 1 step and Sized<2> 2 steps; Sized<3> takes 3 steps rather than the freed 1.
  EXPECT_EQ(at(registry.get<Sized<3>>()), QPoint(3 * step, 3 * step));

  // A window as tall as the area moves up to show whole, right of the
  // others' title bars.
  const QRect view = main.area_->viewport()->rect();
  // The height is the viewport's height less the frame's extra height, so the framed window
  // exactly fills the area's height. frameSize({0, 0}) gives that extra size for empty content.
  defineSized<4>(registry, {300, view.height() - registry.frameSize({0, 0}).height()});
  QMdiSubWindow* tall = frameOf(registry.get<Sized<4>>());
  EXPECT_TRUE(view.contains(tall->geometry()));
  // At the next cascade step, 4 steps down, it would run below the view, so only its vertical
  // position moves up to 0 while it keeps the horizontal 4 steps.
  EXPECT_EQ(tall->pos(), QPoint(4 * step, 0));
}
