#pragma once

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QString>

class QMenu;

namespace platform {

// A menu item of a window's menu bar, or of a menu opened as a pop-up, with
// the original's members under their names: Caption, Checked,
// HelpContextID and the Click event; Enabled, Visible and the shortcut shown
// beside the caption are the action's own (setEnabled, setVisible,
// setShortcut). An item with items of its own opens them as its submenu; a
// separator is an item too, with a name and the caption "-". Every item
// carries its name as its object name, so a window finds it by name.
//
// Choosing an item never moves its check mark: the handler decides, as the
// original's did.
class MenuItem : public QAction {
  Q_OBJECT
 public:
  MenuItem(const QString& name, const QString& caption, QObject* parent = nullptr);
  ~MenuItem() override;

  QString Caption() const { return isSeparator() ? QStringLiteral("-") : text(); }
  void setCaption(const QString& caption) { setText(caption); }
  bool Checked() const { return isChecked(); }
  void setChecked(bool checked);

  // A new item at the end of this item's submenu.
  MenuItem& addItem(const QString& name, const QString& caption, const QKeySequence& shortcut = {});
  MenuItem& addSeparator(const QString& name);

  // The items of the submenu, in order (separators included).
  QList<MenuItem*> items() const;
  // The submenu, made when first asked for or with the first item.
  QMenu& submenu();

  // The help topic the item's F1 asks for (0: none).
  int HelpContextID() const { return helpContextId_; }
  void setHelpContextID(int id) { helpContextId_ = id; }

 signals:
  void Click();

 private:
  QMenu* menu_ = nullptr;
  int helpContextId_ = 0;
};

}  // namespace platform
