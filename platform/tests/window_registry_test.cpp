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

class FrmMain : public QMainWindow, public Form {
 public:
  explicit FrmMain(WindowRegistry& registry) : Form(Kind::Main), registry_(registry) {
    setObjectName("frmMain");
    setCentralWidget(area_ = new QMdiArea);
    registry_.setMdiArea(area_);
  }
  void Form_Load() override;
  bool Form_QueryUnload(CloseReason reason) override {
    journal << QString("frmMain asked %1").arg(static_cast<int>(reason));
    return true;
  }
  void Form_Unload() override { journal << "frmMain unloaded"; }
  QMdiArea* area_;

 private:
  WindowRegistry& registry_;
};

// A document window that can refuse to close.
template <int N>
class Child : public QWidget, public Form {
 public:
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
    return !refuse;
  }
  void Form_Unload() override { journal << objectName() + " unloaded"; }
  bool refuse = false;
  int value = 0;

 private:
  WindowRegistry& registry_;
};
using FrmInput = Child<1>;
using FrmPin = Child<2>;
using FrmOutput = Child<3>;

void FrmMain::Form_Load() {
  journal << "frmMain loading";
  registry_.get<FrmInput>();  // the first reference loads the input window
  journal << "frmMain loaded";
}

class Dialog : public QWidget, public Form {
 public:
  Dialog() : Form(Kind::Dialog) { setObjectName("frmEditGP"); }
  void Form_Load() override { journal << "frmEditGP loading"; }
};

class Fixture : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }
  void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
  ScriptedServices services;
  WindowRegistry registry{services};
};

}  // namespace

TEST_F(Fixture, WindowsLoadOnFirstUseAndHandOutTheOneStillLoading) {
  FrmMain& main = registry.get<FrmMain>();
  EXPECT_EQ(journal, QStringList({"frmMain loading", "child1 loading", "main seen: frmMain", "frmMain loaded"}));
  main.show();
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
  EXPECT_EQ(registry.get<FrmInput>().value, 0);
  EXPECT_TRUE(registry.unload<FrmPin>());  // not loaded: nothing to do
}

TEST_F(Fixture, ACloseCanBeRefusedAndTheUsersCloseCarriesItsReason) {
  registry.get<FrmMain>();
  FrmInput& input = registry.get<FrmInput>();
  input.refuse = true;
  journal.clear();
  EXPECT_FALSE(input.close());  // the user's close box
  EXPECT_TRUE(registry.isLoaded<FrmInput>());
  EXPECT_EQ(journal, QStringList({"child1 asked 0"}));
  input.refuse = false;
  registry.get<FrmMain>().area_->subWindowList()[0]->close();  // the document frame's close box
  EXPECT_FALSE(registry.isLoaded<FrmInput>());
  EXPECT_EQ(journal, QStringList({"child1 asked 0", "child1 asked 0", "child1 unloaded"}));
}

TEST_F(Fixture, ProgramExitAsksEveryWindowInTheFixedOrderAndOneRefusalStopsIt) {
  registry.setExitOrder({"child1", "child2"});
  FrmMain& main = registry.get<FrmMain>();
  registry.get<FrmOutput>();
  registry.get<FrmPin>().refuse = true;
  journal.clear();
  EXPECT_FALSE(main.close());
  EXPECT_EQ(journal, QStringList({"frmMain asked 0", "child1 asked 2", "child2 asked 2"}));
  EXPECT_TRUE(registry.isLoaded<FrmInput>());
  EXPECT_TRUE(registry.isLoaded<FrmMain>());

  registry.get<FrmPin>().refuse = false;
  journal.clear();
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
  services.onModal([&](QWidget& w) {
    EXPECT_EQ(w.objectName(), "frmEditGP");
    registry.unload(w);
  });
  services.showModal(registry.get<Dialog>());
  EXPECT_EQ(services.modalWindows(), QStringList({"frmEditGP"}));
  EXPECT_FALSE(registry.isLoaded<Dialog>());
  EXPECT_TRUE(journal.contains("frmEditGP loading"));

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
  EXPECT_TRUE(registry.unload<Partner<1>>());
  EXPECT_EQ(journal, QStringList({"partner1 unloaded", "partner2 unloaded"}));
  EXPECT_FALSE(registry.isLoaded<Partner<1>>());
  EXPECT_FALSE(registry.isLoaded<Partner<2>>());

  registry.get<Partner<1>>();
  Partner<2>& second = registry.get<Partner<2>>();
  journal.clear();
  registry.get<FrmMain>().area_->subWindowList().last()->close();  // the user closes the second
  EXPECT_EQ(journal, QStringList({"partner2 unloaded", "partner1 unloaded"}));
  EXPECT_FALSE(registry.isLoaded<Partner<1>>());
  (void)second;
}
