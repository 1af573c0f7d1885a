/*
 * Builds the fixed About box: a drawn logo, five captions placed in twips on a dialog of fixed
 * pixel size, and an OK button whose click asks the App to close the box. Nothing in it reads the
 * case, so it has no load step.
 */
#include "desktop/shell/frm_about.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "desktop/app/app.h"
#include "platform/control_geometry.h"
#include "platform/handler_guard.h"
#include "platform/twips.h"

namespace shell {

namespace {

// The program's picture: a fish over a sea-blue disc.
QPixmap logo(int size) {
  QPixmap picture(size, size);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x1f, 0x5f, 0x9f));
  p.drawEllipse(QRectF(0, 0, size, size));
  // The fish is drawn on a 64-unit grid scaled to the picture. For a 96-pixel picture s is 1.5, so
  // the body spans x from 18 to 69.
  const double s = size / 64.0;
  QPainterPath fish;
  fish.moveTo(12 * s, 32 * s);
  fish.cubicTo(20 * s, 18 * s, 38 * s, 18 * s, 46 * s, 32 * s);
  fish.cubicTo(38 * s, 46 * s, 20 * s, 46 * s, 12 * s, 32 * s);
  // A second subpath, starting inside the body, draws the tail and is closed back to its start at
  // 44,32.
  fish.moveTo(44 * s, 32 * s);
  fish.lineTo(56 * s, 22 * s);
  fish.lineTo(54 * s, 32 * s);
  fish.lineTo(56 * s, 42 * s);
  fish.closeSubpath();
  p.setBrush(QColor(0xe8, 0xf0, 0xf8));
  p.drawPath(fish);
  // The eye is drawn last, in the disc's blue, so it shows over the pale body.
  p.setBrush(QColor(0x1f, 0x5f, 0x9f));
  p.drawEllipse(QPointF(20 * s, 30 * s), 2 * s, 2 * s);
  return picture;
}

// A caption in the given size.
platform::Label* label(QWidget* parent, const QString& caption, int pointSize, bool bold) {
  auto* label = new platform::Label(caption, parent);
  QFont font = label->font();
  font.setPointSize(pointSize);
  font.setBold(bold);
  label->setFont(font);
  return label;
}

}  // namespace

// App::of raises when the registry's parent is not an App, so the box can only be built through
// the program's registry.
FrmAboutTERVANE::FrmAboutTERVANE(platform::WindowRegistry& registry) : Form(Kind::Dialog), app(App::of(registry)) {
  buildLayout();
  platform::connectGuarded(cmdOK, &platform::CommandButton::Click, this,
                           &FrmAboutTERVANE::cmdOK_Click);
}

void FrmAboutTERVANE::buildLayout() {
  using namespace platform;
  setObjectName(QStringLiteral("frmAboutTERVANE"));
  setWindowTitle(QStringLiteral("About Tervane"));
  setFixedSize(390, 220);

  imgLogo = placed(new QLabel(this), QStringLiteral("imgLogo"), 240, 360, 1440, 1440);
  // The picture is sized from the same 1440 twips as the label's width and height, so it fills the
  // label.
  imgLogo->setPixmap(logo(twipsToPixels(1440)));
  lblHeading = placed(label(this, QStringLiteral("Fish Stock Assessment"), 9, false), QStringLiteral("lblHeading"),
                      1920, 240, 3800, 300);
  lblTitle = placed(label(this, QStringLiteral("Tervane Model"), 16, true), QStringLiteral("lblTitle"), 1920, 600, 3800,
                    480);
  lblProduct =
      placed(label(this, QStringLiteral("(Tervane)"), 10, false), QStringLiteral("lblProduct"), 1920, 1100, 3800, 300);
  lblVersion = placed(label(this, QStringLiteral("Version 1.4.1"), 10, false), QStringLiteral("lblVersion"), 1920, 1460,
                      3800, 300);
  lblDate =
      placed(label(this, QStringLiteral("May 2008"), 10, false), QStringLiteral("lblDate"), 1920, 1820, 3800, 300);
  cmdOK = placed(new CommandButton(QStringLiteral("OK"), this), QStringLiteral("cmdOK"), 4440, 2640, 1200, 375);
}

// --- Case state to controls
// The box shows nothing of the case: its texts and picture are fixed by the
// layout.

// --- Controls to the case

void FrmAboutTERVANE::cmdOK_Click() { app.unload(*this); }

}  // namespace shell
