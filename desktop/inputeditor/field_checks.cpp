/*
 * Reads field texts for the input windows' checks and reports their faults. readNumber and
 * readFlag each test for a blank text first, so a blank text is Missing and never Invalid.
 * yesNoFlag judges only the first character left after trimming, and showFieldMessage brings the
 * window and tab forward before the message box.
 */
#include "desktop/inputeditor/field_checks.h"

#include "desktop/app/app.h"
#include "platform/controls.h"
#include "platform/numbers.h"
#include "platform/services.h"

namespace inputeditor {

bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }

std::optional<bool> yesNoFlag(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  const QChar first = t.front();
  if (first == u'y' || first == u'Y') return true;
  if (first == u'n' || first == u'N') return false;
  return std::nullopt;
}

Reading readNumber(const QString& text, NumberRule rule) {
  if (isBlank(text)) return Reading::Missing;
  std::optional<double> value;
  // A whole-number rule parses with fileInteger, so "2.5" leaves no value and is Invalid even
  // though it lies in range.
  if (rule.whole) {
    if (const auto whole = platform::fileInteger(text)) value = *whole;
  } else {
    value = platform::fileNumber(text);
  }
  // An empty value means the parse failed. Under WholeNotNegative, "-1" parses but -1 is below 0,
  // so it is Invalid too.
  if (!value || *value < rule.low || *value > rule.high) return Reading::Invalid;
  return Reading::Valid;
}

Reading readFlag(const QString& text) {
  if (isBlank(text)) return Reading::Missing;
  return yesNoFlag(text) ? Reading::Valid : Reading::Invalid;
}

QString readingWord(Reading reading) {
  return reading == Reading::Missing ? QStringLiteral("Missing") : QStringLiteral("Invalid");
}

// The window is shown and the tab chosen before the box opens, so the message appears over the tab
// that holds the fault.
void showFieldMessage(shell::App& app, QWidget& window, platform::TabControl& tabs, int tab, const QString& message) {
  app.showWindow(window);
  tabs.setTab(tab);
  app.services().msgBox(message, platform::mb::Exclamation);
}

}  // namespace inputeditor
