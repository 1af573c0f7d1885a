/*
 * Keeps design settings as name/value pairs in a vector that is searched front to back by exact
 * name. The constructor writes each listed pair in turn, so a repeated name keeps the position of
 * its first writing and takes its last value.
 */
#include "gridcontrol/property_bag.h"

#include <algorithm>

namespace cellworks {

PropertyBag::PropertyBag(std::initializer_list<std::pair<QString, QVariant>> entries) {
  for (const auto& [name, value] : entries) WriteProperty(name, value);
}

QVariant PropertyBag::ReadProperty(const QString& name, const QVariant& defaultValue) const {
  const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == name; });
  return it == entries_.end() ? defaultValue : it->second;
}

void PropertyBag::WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue) {
  const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == name; });
  // A value equal to a valid default erases any stored entry and stores nothing. The constructor
  // passes no default, so its entries are always stored.
  if (defaultValue.isValid() && value == defaultValue) {
    if (it != entries_.end()) entries_.erase(it);
    return;
  }
  if (it != entries_.end()) it->second = value;
  else entries_.emplace_back(name, value);
}

bool PropertyBag::contains(const QString& name) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == name; });
}

QStringList PropertyBag::names() const {
  QStringList out;
  for (const auto& e : entries_) out << e.first;
  return out;
}

}  // namespace cellworks
