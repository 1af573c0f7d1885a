#pragma once

#include <QAbstractItemView>
#include <QTest>

#include "platform/list_controls.h"

namespace platform {

// The user opens the drop-down list of `combo` and picks entry `index` with
// Enter, as a pick with the mouse or the keys ends. The test links Qt6::Test.
inline void pickFromList(ComboBox& combo, int index) {
  combo.showPopup();
  QAbstractItemView& view = *combo.view();
  view.setCurrentIndex(view.model()->index(index, 0));
  QTest::keyClick(&view, Qt::Key_Return);
}

}  // namespace platform
