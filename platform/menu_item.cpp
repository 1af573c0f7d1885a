#include "platform/menu_item.h"

#include <QMenu>
#include <QSignalBlocker>

namespace platform {

MenuItem::MenuItem(const QString& name, const QString& caption, QObject* parent) : QAction(caption, parent) {
  setObjectName(name);
  connect(this, &QAction::triggered, this, [this] {
    // Qt ticks or clears a checkable action when it is chosen; the check
    // mark belongs to the program, so it goes back before Click runs.
    if (isCheckable()) {
      const QSignalBlocker quiet(this);
      QAction::setChecked(!isChecked());
    }
    emit Click();
  });
}

MenuItem::~MenuItem() { delete menu_; }

void MenuItem::setChecked(bool checked) {
  // Only a ticked item reserves room for its mark, as the original's menus show.
  if (checked) setCheckable(true);
  QAction::setChecked(checked);
  if (!checked) setCheckable(false);
}

MenuItem& MenuItem::addItem(const QString& name, const QString& caption, const QKeySequence& shortcut) {
  auto* item = new MenuItem(name, caption, this);
  if (!shortcut.isEmpty()) {
    item->setShortcut(shortcut);
    // Shown in the menu, active only while the menu itself has the focus: a
    // key typed into a grid or text box stays that control's own.
    item->setShortcutContext(Qt::WidgetShortcut);
  }
  submenu().addAction(item);
  return *item;
}

QMenu& MenuItem::submenu() {
  if (!menu_) {
    menu_ = new QMenu;
    menu_->setObjectName(objectName());
    setMenu(menu_);
  }
  return *menu_;
}

MenuItem& MenuItem::addSeparator(const QString& name) {
  MenuItem& item = addItem(name, QString());
  item.setSeparator(true);  // its caption reads "-", as designed
  return item;
}

QList<MenuItem*> MenuItem::items() const {
  QList<MenuItem*> result;
  if (!menu_) return result;
  for (QAction* action : menu_->actions()) {
    if (auto* item = qobject_cast<MenuItem*>(action)) result << item;
  }
  return result;
}

}  // namespace platform
