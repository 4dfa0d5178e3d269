// SPDX-License-Identifier: MIT
#include "platform/resources.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include "platform/widgets.h"

namespace {
// The program's clips, read once: Qt keeps compiled-in resources compressed, so each is
// unpacked into memory that stays for the life of the program.
const QHash<QString, QByteArray>& Clips() {
  static const QHash<QString, QByteArray> clips = [] {
    QHash<QString, QByteArray> all;
    QDir dir(QStringLiteral(":/wave"));
    for (const QString& file : dir.entryList(QDir::Files)) {
      QFile f(dir.filePath(file));
      if (f.open(QIODevice::ReadOnly)) all.insert(file, f.readAll());
    }
    return all;
  }();
  return clips;
}
}  // namespace

EmbeddedResource FindEmbeddedResource(const std::string& name) {
  const QString wanted = ToQt(name);
  const auto& clips = Clips();
  for (auto it = clips.begin(); it != clips.end(); ++it) {
    if (it.key().compare(wanted, Qt::CaseInsensitive) == 0) {
      return {FromQt(it.key()), reinterpret_cast<const unsigned char*>(it.value().constData()),
              static_cast<size_t>(it.value().size())};
    }
  }
  return {};
}

EmbeddedResource EmbeddedPicture(const std::string& name) {
  // Read once and kept, like the clips.
  static QHash<QString, QByteArray> pictures;
  const QString key = ToQt(name);
  auto it = pictures.find(key);
  if (it == pictures.end()) {
    QFile f(QStringLiteral(":/picture/") + key);
    if (!f.open(QIODevice::ReadOnly)) return {};
    it = pictures.insert(key, f.readAll());
  }
  return {name, reinterpret_cast<const unsigned char*>(it.value().constData()),
          static_cast<size_t>(it.value().size())};
}
