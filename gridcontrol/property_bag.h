#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>
#include <QVariant>

namespace cellworks {

// The container's store of a control's design settings: values by property
// name, each read with a default. A value written equal to its default is
// not stored (and drops an earlier stored value), so a bag holds only what
// differs from the defaults. Names keep the order of their first writing.
class PropertyBag {
 public:
  PropertyBag() = default;
  PropertyBag(std::initializer_list<std::pair<QString, QVariant>> entries);

  // The stored value, or `defaultValue` when none is stored.
  QVariant ReadProperty(const QString& name, const QVariant& defaultValue = QVariant()) const;
  void WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue = QVariant());

  bool contains(const QString& name) const;
  QStringList names() const;

 private:
  std::vector<std::pair<QString, QVariant>> entries_;
};

}  // namespace cellworks
